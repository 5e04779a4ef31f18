#pragma once
// "员工登录系统查询": the login log.

#include "reports/ui/namequerywindow.h"

namespace xmpos {

class TDlLocForm : public NameQueryWindow {
    Q_OBJECT
public:
    explicit TDlLocForm(AppWindows& app, QWidget* parent = nullptr);
    bool QueryLogins() { return runQuery(); }

protected:
    QList<QVariantMap> query(const QString& name) override;
    // The first opening lists every login, newest first, as the log stood
    // at this operator's login.
    void showEvent(QShowEvent* event) override;

private:
    bool m_listed = false;
};

} // namespace xmpos
