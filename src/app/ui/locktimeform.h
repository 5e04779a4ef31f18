#pragma once
// The lock-time window: how long the screen may stay idle before it locks,
// for the logged-in operator or for every operator.

#include "widgets/poswindow.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace xmpos {

class Tstm_form : public PosWindow {
    Q_OBJECT
public:
    explicit Tstm_form(AppWindows& app, QWidget* parent = nullptr);

    void save();

private:
    QGroupBox* m_tmgp;
    QButtonGroup* m_choices;
    QCheckBox* m_sztime;
    QPushButton* m_ok;
    QPushButton* m_close;
};

} // namespace xmpos
