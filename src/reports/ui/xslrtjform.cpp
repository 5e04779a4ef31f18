/*
 * Shows sales profit per date of a typed period in a summing grid and prints it; the period comes
 * from the inherited date edits, the statistic runs through compute(), and the printout takes the
 * rows the grid then holds.
 */
#include "reports/ui/xslrtjform.h"

#include "reports/profit.h"
#include "widgets/sumgrid.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace xmpos {

TxslrtjForm::TxslrtjForm(AppWindows& app, QWidget* parent)
    : StatsWindow(app, QStringLiteral("销售利润统计表"), true, parent)
{
    addPeriodInputs();
    addButtons();
    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    m_grid->setColumns({GridColumn::text("日期", 100).withFooter(QStringLiteral("合计：")),
                        GridColumn::plain("销售数量", 100).withSum(), GridColumn::money("销售利润", 110).withSum(),
                        GridColumn::plain("退货数量", 100).withSum(), GridColumn::money("退货利润", 110).withSum(),
                        GridColumn::money("实际利润", 110).withSum()});
    body()->addWidget(m_grid);
}

bool TxslrtjForm::RunProfitStatistics()
{
    reports::Period period;
    if (!readPeriod(period))
        return false;
    QList<QVariantMap> rows;
    // rows is filled on the worker thread and read only after compute() has returned true.
    if (!compute([&](Store& s) { rows = reports::runProfitStatistics(s, period); }))
        return false;
    m_grid->setRows(rows);
    return true;
}

print::Report TxslrtjForm::report()
{
    print::Report r = loadLayout(reports::kProfitLayout);
    r.setTexts({{"zdr", ctx().session().operatorId}, {"fd", fromEdit()->text()}, {"td", toEdit()->text()}});
    r.setRows(reports::kProfitDataset, m_grid->model()->rows());
    return r;
}

void TxslrtjForm::print()
{
    // The statistic runs again first, so the printout shows the current period; a refused date or
    // a Store failure prints nothing.
    if (RunProfitStatistics())
        preview([this] { return report(); });
}

} // namespace xmpos
