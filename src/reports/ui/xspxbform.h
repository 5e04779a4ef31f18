#pragma once
// "商品销售排行榜": products over a period by quantity or amount, with its printout.

#include "reports/ui/choicestatswindow.h"

namespace xmpos {

class Txspxbform : public ChoiceStatsWindow {
    Q_OBJECT
public:
    explicit Txspxbform(AppWindows& app, QWidget* parent = nullptr);
    bool RunSalesRanking() { return runQuery(); }
    print::Report report() override;

protected:
    reports::ResultRows query(Store& store, const reports::Period& period, int choice) override;
};

} // namespace xmpos
