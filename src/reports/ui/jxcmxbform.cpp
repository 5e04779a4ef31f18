/*
 * Builds the per-product stock ledger window from a warehouse edit, two period edits and one
 * summed grid. The grid's columns pair a quantity and an amount for each of six kinds of movement.
 * Running reads the period, computes the ledger off the window thread and fills the grid a page at
 * a time. Printing opens the separate print-style window instead of printing this grid.
 */
#include "reports/ui/jxcmxbform.h"

#include "reports/ledger.h"
#include "reports/ui/dyjxcmxbform.h"
#include "widgets/sumgrid.h"

#include <QVBoxLayout>

namespace xmpos {

TjxcmxbForm::TjxcmxbForm(AppWindows& app, QWidget* parent)
    : StatsWindow(app, QStringLiteral("商品进销存统计明细表"), true, parent)
{
    addWarehouseInput();
    addPeriodInputs();
    addButtons();
    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    QList<GridColumn> columns = {GridColumn::text("编号", 100),
                                 GridColumn::text("名称", 110).withFooter(QStringLiteral("合计："))};
    for (const char* k : {"进货", "进货退货", "销售", "销售退货", "报废", "库存"}) {
        const QString kind = QString::fromUtf8(k);
        // As wide as the title: the fourteen columns fit a 1366 pixel wide screen.
        const int width = kind.size() > 2 ? 78 : 58;
        // For example, "进货退货" has four characters, so its two columns are 78 wide, while "进货" has
        // two, so its columns are 58.
        columns << GridColumn::plain(kind + "数量", width).withSum();
        columns << GridColumn::money(kind + "金额", width).withSum();
    }
    m_grid->setColumns(columns);
    body()->addWidget(m_grid);
}

bool TjxcmxbForm::RunStockLedger()
{
    reports::Period period;
    if (!readPeriod(period))
        return false;
    const QString ck = warehouse();
    // Returns false both when the period is refused and when computeRows gives back a null result
    // because the computation failed.
    return computeRows(m_grid, [&](Store& s) { return reports::computeStockLedger(s, period, ck); }) != nullptr;
}

void TjxcmxbForm::print() { app().get<TdyjxcmxbForm>().exec(); }

} // namespace xmpos
