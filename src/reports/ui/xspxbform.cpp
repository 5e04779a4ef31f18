/*
 * Ranks products over a period by quantity or by amount on the ChoiceStatsWindow frame, which
 * holds the period, the two-way choice and the grid; query() turns the chosen index into a
 * ranking.
 */
#include "reports/ui/xspxbform.h"

#include "widgets/sumgrid.h"

#include <QLineEdit>

namespace xmpos {

Txspxbform::Txspxbform(AppWindows& app, QWidget* parent)
    : ChoiceStatsWindow(app, QStringLiteral("商品销售排行榜"), "spx", QStringLiteral("按 销售数量"),
                        QStringLiteral("按 销售金额"), parent)
{
    m_grid->setColumns({GridColumn::text("编号", 100), GridColumn::text("名称", 200).withFooter(QStringLiteral("合计：")),
                        GridColumn::plain("数量", 150).withSum(), GridColumn::money("金额", 150).withSum()});
}

reports::ResultRows Txspxbform::query(Store& s, const reports::Period& period, int choice)
{
    // Choice 0 ranks by quantity; any other index ranks by amount.
    return reports::computeSalesRanking(s, period, choice == 0 ? reports::RankBy::Quantity : reports::RankBy::Amount);
}

print::Report Txspxbform::report()
{
    print::Report r = loadLayout(reports::kRankingLayout);
    r.setTexts({{"zdr", ctx().session().operatorId}, {"fd", fromEdit()->text()}, {"td", toEdit()->text()}});
    // One copy of all the rows feeds both dataset names, so either layout gets the same rows.
    const QList<QVariantMap> all = rows();
    r.setRows(reports::kRankingDataset, all);
    // The name the report dataset had in earlier layouts, for a shop's own copy.
    r.setRows("pxbbdst", all);
    return r;
}

} // namespace xmpos
