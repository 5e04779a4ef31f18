#pragma once
// "商品进销存统计明细表": per product, what was purchased, returned, sold,
// taken back and written off in a period and warehouse, beside its stock.
// F3 shows the print style of the ledger.

#include "reports/ui/statswindow.h"
#include "widgets/samplewindow.h"

namespace xmpos {

class SumGrid;

// "打印商品进销存明细表--样式": a picture of the printed ledger.
class TdyjxcmxbForm : public SampleWindow {
    Q_OBJECT
public:
    explicit TdyjxcmxbForm(AppWindows& app, QWidget* parent = nullptr);
};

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
