/*
 * Totals sales over a period per salesperson or per cashier on the ChoiceStatsWindow frame; the
 * same choice picks the grouping in query() and the wording of the printout.
 */
#include "reports/ui/xsyjform.h"

#include "widgets/sumgrid.h"

#include <QLineEdit>

namespace xmpos {

Txsyjform::Txsyjform(AppWindows& app, QWidget* parent)
    : ChoiceStatsWindow(app, QStringLiteral("销售业绩表"), "syj", QStringLiteral("业务员"), QStringLiteral("收银员"),
                        parent)
{
    m_grid->setColumns({GridColumn::text("姓名", 120).withFooter(QStringLiteral("合计：")),
                        GridColumn::plain("数量", 120).withSum(), GridColumn::money("金额", 120).withSum()});
}

reports::ResultRows Txsyjform::query(Store& s, const reports::Period& period, int choice)
{
    // The maps become result rows under the three names the grid's columns carry.
    return reports::ResultRows::fromMaps(
        {"姓名", "数量", "金额"},
        reports::runSalesPerformance(s, period, choice == 0 ? reports::SoldBy::Salesperson : reports::SoldBy::Cashier));
}

print::Report Txsyjform::report()
{
    // Read from the choice as it stands when printing; the same text fills both memo13 and fl.
    const QString by = reports::soldByText(chosen() == 0 ? reports::SoldBy::Salesperson : reports::SoldBy::Cashier);
    print::Report r = loadLayout(reports::kPerformanceLayout);
    r.setTexts({{"zdr", ctx().session().operatorId},
                {"fd", fromEdit()->text()},
                {"td", toEdit()->text()},
                {"memo13", by},
                {"fl", by}});
    const QList<QVariantMap> all = rows();
    r.setRows(reports::kPerformanceDataset, all);
    // yjbdst is the older dataset name, filled as well, as in the ranking printout.
    r.setRows("yjbdst", all);
    return r;
}

} // namespace xmpos
