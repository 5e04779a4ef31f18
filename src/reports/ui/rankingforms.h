#pragma once
// "商品销售排行榜" (products by quantity or amount) and "销售业绩表" (sales
// per salesperson or cashier) over a period, each with its printout.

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

class Txspxbform : public ChoiceStatsWindow {
    Q_OBJECT
public:
    explicit Txspxbform(AppWindows& app, QWidget* parent = nullptr);
    bool RunSalesRanking() { return runQuery(); }
    print::Report report() override;

protected:
    reports::ResultRows query(Store& store, const reports::Period& period, int choice) override;
};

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
