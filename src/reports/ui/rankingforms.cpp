/*
 * Provides a statistics window with a period and a two-button choice, plus two reports built on
 * it: the product sales ranking, and sales per salesperson or cashier. runQuery reads the period
 * and the chosen button, then runs the subclass's query off the window thread. It keeps the shared
 * result, so rows() and report() see every row of the last successful run, not just the page the
 * grid shows. Printing reruns the query first, then previews the report.
 */
#include "reports/ui/rankingforms.h"

#include "widgets/sumgrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xmpos {

ChoiceStatsWindow::ChoiceStatsWindow(AppWindows& app, const QString& caption, const QString& choiceName,
                                     const QString& first, const QString& second, QWidget* parent)
    : StatsWindow(app, caption, true, parent)
{
    addPeriodInputs();
    m_box = new QGroupBox(this);
    m_box->setObjectName(choiceName);
    m_group = new QButtonGroup(this);
    auto* row = new QHBoxLayout(m_box);
    int id = 0;
    // Button ids follow the order given: the first text gets id 0, the second id 1. Object names
    // are choiceName plus the id, for example "spx0" and "spx1".
    for (const QString& text : {first, second}) {
        auto* b = new QRadioButton(text, m_box);
        b->setObjectName(QString("%1%2").arg(choiceName).arg(id));
        m_group->addButton(b, id++);
        row->addWidget(b);
    }
    // Button 0 starts checked, so a run made before any click uses the first choice.
    m_group->button(0)->setChecked(true);
    inputRow()->addWidget(m_box);
    addButtons();
    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    body()->addWidget(m_grid);
    // Choosing reruns at once with the dates as they stand.
    connect(m_group, &QButtonGroup::idClicked, this, [this] { runQuery(); });
}

// Any id other than 1, including -1 when nothing is checked, counts as the first choice.
int ChoiceStatsWindow::chosen() const { return m_group->checkedId() == 1 ? 1 : 0; }

bool ChoiceStatsWindow::runQuery()
{
    reports::Period period;
    if (!readPeriod(period))
        return false;
    const int choice = chosen();
    auto rows = computeRows(m_grid, [&](Store& s) { return query(s, period, choice); });
    if (!rows)
        return false;
    // Only a successful run replaces m_result. After a failure, rows() and the printout still show
    // the previous run.
    m_result = rows;
    return true;
}

QList<QVariantMap> ChoiceStatsWindow::rows() const { return m_result ? m_result->all() : QList<QVariantMap>(); }

void ChoiceStatsWindow::print()
{
    // The printout follows only a successful rerun, using the period and choice as they stand at
    // that moment.
    if (runQuery())
        preview([this] { return report(); });
}

Txspxbform::Txspxbform(AppWindows& app, QWidget* parent)
    : ChoiceStatsWindow(app, QStringLiteral("商品销售排行榜"), "spx", QStringLiteral("按 销售数量"),
                        QStringLiteral("按 销售金额"), parent)
{
    m_grid->setColumns({GridColumn::text("编号", 100), GridColumn::text("名称", 200).withFooter(QStringLiteral("合计：")),
                        GridColumn::plain("数量", 150).withSum(), GridColumn::money("金额", 150).withSum()});
}

reports::ResultRows Txspxbform::query(Store& s, const reports::Period& period, int choice)
{
    // Choice 0 ranks by quantity and choice 1 by amount, matching the button order passed to the
    // base.
    return reports::computeSalesRanking(s, period, choice == 0 ? reports::RankBy::Quantity : reports::RankBy::Amount);
}

print::Report Txspxbform::report()
{
    print::Report r = loadLayout(reports::kRankingLayout);
    // zdr carries the operator id, and fd and td carry the period edits' raw text, which may be
    // empty.
    r.setTexts({{"zdr", ctx().session().operatorId}, {"fd", fromEdit()->text()}, {"td", toEdit()->text()}});
    const QList<QVariantMap> all = rows();
    r.setRows(reports::kRankingDataset, all);
    // The name the report dataset had in earlier layouts, for a shop's own copy.
    r.setRows("pxbbdst", all);
    return r;
}

Txsyjform::Txsyjform(AppWindows& app, QWidget* parent)
    : ChoiceStatsWindow(app, QStringLiteral("销售业绩表"), "syj", QStringLiteral("业务员"), QStringLiteral("收银员"),
                        parent)
{
    m_grid->setColumns({GridColumn::text("姓名", 120).withFooter(QStringLiteral("合计：")),
                        GridColumn::plain("数量", 120).withSum(), GridColumn::money("金额", 120).withSum()});
}

reports::ResultRows Txsyjform::query(Store& s, const reports::Period& period, int choice)
{
    // The performance maps are turned into rows with the three fields 姓名, 数量 and 金额, matching the
    // grid's columns.
    return reports::ResultRows::fromMaps(
        {"姓名", "数量", "金额"},
        reports::runSalesPerformance(s, period, choice == 0 ? reports::SoldBy::Salesperson : reports::SoldBy::Cashier));
}

print::Report Txsyjform::report()
{
    // One text names the choice in two places of the layout, memo13 and fl.
    const QString by = reports::soldByText(chosen() == 0 ? reports::SoldBy::Salesperson : reports::SoldBy::Cashier);
    print::Report r = loadLayout(reports::kPerformanceLayout);
    r.setTexts({{"zdr", ctx().session().operatorId},
                {"fd", fromEdit()->text()},
                {"td", toEdit()->text()},
                {"memo13", by},
                {"fl", by}});
    const QList<QVariantMap> all = rows();
    r.setRows(reports::kPerformanceDataset, all);
    // The rows are filled under a second dataset name as well, just as the ranking printout does.
    r.setRows("yjbdst", all);
    return r;
}

} // namespace xmpos
