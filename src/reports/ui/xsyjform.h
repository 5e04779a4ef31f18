#pragma once
// "销售业绩表": sales over a period per salesperson or cashier, with its printout.

#include "reports/ui/choicestatswindow.h"

namespace xmpos {

class Txsyjform : public ChoiceStatsWindow {
    Q_OBJECT
public:
    explicit Txsyjform(AppWindows& app, QWidget* parent = nullptr);
    bool RunSalesPerformance() { return runQuery(); }
    print::Report report() override;

protected:
    reports::ResultRows query(Store& store, const reports::Period& period, int choice) override;
};

} // namespace xmpos
