#pragma once
// "经营情况和合计利润统计": one row of totals per kind of document for a
// period and a warehouse, the present stock, and the overall profit.

#include "reports/overview.h"
#include "reports/ui/statswindow.h"

class QLabel;

namespace xmpos {

class SumGrid;

class TJytjForm : public StatsWindow {
    Q_OBJECT
public:
    explicit TJytjForm(AppWindows& app, QWidget* parent = nullptr);

    bool BitBtn1Click();

protected:
    void run() override { BitBtn1Click(); }

private:
    QMap<QString, SumGrid*> m_grids;
    QLineEdit* m_hjedit;
    QLabel* m_note;
};

} // namespace xmpos
