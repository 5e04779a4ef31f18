#pragma once
// "销售利润统计表": sales profit per date of a period, with totals, and its printout.

#include "reports/ui/statswindow.h"

namespace xmpos {

class SumGrid;

class TxslrtjForm : public StatsWindow {
    Q_OBJECT
public:
    explicit TxslrtjForm(AppWindows& app, QWidget* parent = nullptr);

    // Runs the statistics into the grid; false when the dates were refused
    // or the Store failed.
    bool RunProfitStatistics();
    // The printout of the rows in the grid; throws PrintError.
    print::Report report();

protected:
    void run() override { RunProfitStatistics(); }
    void print() override;

private:
    SumGrid* m_grid;
};

} // namespace xmpos
