#pragma once
// "交班情况查询" (the recorded shift handovers) and "员工登录系统查询" (the
// login log), for everybody or for one employee's exact name, newest first.

#include "reports/ui/statswindow.h"

namespace xmpos {

class SumGrid;

// A list with a name edit and an employee picker; changing the name reruns the query.
class NameQueryWindow : public StatsWindow {
    Q_OBJECT
public:
    NameQueryWindow(AppWindows& app, const QString& caption, const QString& label, QWidget* parent = nullptr);

    bool runQuery();

protected:
    virtual QList<QVariantMap> query(const QString& name) = 0;
    void run() override { runQuery(); }
    void showEvent(QShowEvent* event) override;

    SumGrid* m_grid;

private:
    QLineEdit* m_syedit;
    QComboBox* m_ssy;
};

class TjbcxForm : public NameQueryWindow {
    Q_OBJECT
public:
    explicit TjbcxForm(AppWindows& app, QWidget* parent = nullptr);
    bool QueryShifts() { return runQuery(); }

protected:
    QList<QVariantMap> query(const QString& name) override;
};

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
