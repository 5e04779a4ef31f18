#pragma once
// What the shift handover and login queries share: both list for everybody
// or for one employee's exact name, newest first.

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

} // namespace xmpos
