#pragma once
// What the sales ranking and the sales performance windows share: a period,
// a two-way choice of what to rank by, and a printout of the rows shown.

#include "reports/ranking.h"
#include "reports/ui/statswindow.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace xmpos {

class SumGrid;

// A statistics window with a two-way choice that reruns the query when clicked.
class ChoiceStatsWindow : public StatsWindow {
    Q_OBJECT
public:
    ChoiceStatsWindow(AppWindows& app, const QString& caption, const QString& choiceName, const QString& first,
                      const QString& second, QWidget* parent = nullptr);

    // 0 or 1: the item selected.
    int chosen() const;
    bool runQuery();
    // Every row of the last run (the grid loads them a page at a time).
    QList<QVariantMap> rows() const;
    // The printout of every row of the last run; throws PrintError.
    virtual print::Report report() = 0;

protected:
    // Runs off the window thread on its own connection; choice is chosen() as read before.
    virtual reports::ResultRows query(Store& store, const reports::Period& period, int choice) = 0;
    void run() override { runQuery(); }
    void print() override;

    SumGrid* m_grid;

private:
    std::shared_ptr<const reports::ResultRows> m_result;
    QGroupBox* m_box;
    QButtonGroup* m_group;
};

} // namespace xmpos
