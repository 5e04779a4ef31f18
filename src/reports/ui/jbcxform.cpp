/*
 * The handover history window: queryShifts rows for one cashier or for all, with a footer that
 * sums the seven money columns.
 */
#include "reports/ui/jbcxform.h"

#include "reports/shiftqueries.h"
#include "widgets/sumgrid.h"

namespace xmpos {

TjbcxForm::TjbcxForm(AppWindows& app, QWidget* parent)
    : NameQueryWindow(app, QStringLiteral("交班情况查询"), QStringLiteral("收银员："), parent)
{
    // The "合计：" label sits in the 下班时间 footer, just left of the first summed column. The summed
    // fields are the money fields that handoverRow writes.
    QList<GridColumn> columns = {GridColumn::text("工号", 100), GridColumn::text("姓名", 100),
                                 GridColumn::text("日期", 100), GridColumn::text("上班时间", 80),
                                 GridColumn::text("下班时间", 80).withFooter(QStringLiteral("合计："))};
    for (const char* f : {"销售金额", "来款现金", "销售找零", "客户欠款", "退货金额", "退货欠款", "交班现金"})
        columns << GridColumn::money(f, 80).withSum();
    m_grid->setColumns(columns);
}

QList<QVariantMap> TjbcxForm::query(const QString& name) { return reports::queryShifts(store(), name); }

} // namespace xmpos
