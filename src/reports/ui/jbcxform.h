#pragma once
// "交班情况查询": the recorded shift handovers.

#include "reports/ui/namequerywindow.h"

namespace xmpos {

class TjbcxForm : public NameQueryWindow {
    Q_OBJECT
public:
    explicit TjbcxForm(AppWindows& app, QWidget* parent = nullptr);
    bool QueryShifts() { return runQuery(); }

protected:
    QList<QVariantMap> query(const QString& name) override;
};

} // namespace xmpos
