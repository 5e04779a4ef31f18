#pragma once
// "商品进销存统计明细表": per product, what was purchased, returned, sold,
// taken back and written off in a period and warehouse, beside its stock.
// F3 shows the print style of the ledger.

#include "reports/ui/statswindow.h"

namespace xmpos {

class SumGrid;

class TjxcmxbForm : public StatsWindow {
    Q_OBJECT
public:
    explicit TjxcmxbForm(AppWindows& app, QWidget* parent = nullptr);

    bool RunStockLedger();

protected:
    void run() override { RunStockLedger(); }
    void print() override;

private:
    SumGrid* m_grid;
};

} // namespace xmpos
