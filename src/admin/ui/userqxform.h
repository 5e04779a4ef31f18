#pragma once
// The permission grid: a check box per function and operator.

#include "widgets/poswindow.h"

#include <QSet>

class QPushButton;

namespace xmpos {

class SumGrid;

class TuserqxForm : public PosWindow {
    Q_OBJECT
public:
    explicit TuserqxForm(AppWindows& app, QWidget* parent = nullptr);

    bool hasPendingChanges() const { return !m_changed.isEmpty(); }
    // 确定 F2: writes the changed rows as one change. True when saved.
    bool BitBtn1Click();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();

    SumGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_close;
    QSet<int> m_changed; // rows edited since the last save
};

} // namespace xmpos
