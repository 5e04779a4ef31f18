/*
 * The login-log window: a name filter over queryLogins, shown as 工号, 姓名 and 登录时间.
 */
#include "reports/ui/dllocform.h"

#include "reports/shiftqueries.h"
#include "widgets/sumgrid.h"

namespace xmpos {

TDlLocForm::TDlLocForm(AppWindows& app, QWidget* parent)
    : NameQueryWindow(app, QStringLiteral("员工登录系统查询"), QStringLiteral("员工："), parent)
{
    m_grid->setColumns(
        {GridColumn::text("工号", 100), GridColumn::text("姓名", 100), GridColumn::text("登录时间", 200)});
}

QList<QVariantMap> TDlLocForm::query(const QString& name) { return reports::queryLogins(store(), name); }

void TDlLocForm::showEvent(QShowEvent* event)
{
    NameQueryWindow::showEvent(event);
    // Only a successful run marks the list as done, so a failed first run is tried again at the
    // next showing.
    if (!m_listed)
        m_listed = runQuery();
}

} // namespace xmpos
