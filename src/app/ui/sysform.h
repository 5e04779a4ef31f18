#pragma once
// The system parameters window: the one sysset row, edited in place.

#include "session/sysparams.h"
#include "widgets/poswindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace xmpos {

class TSysForm : public PosWindow {
    Q_OBJECT
public:
    explicit TSysForm(AppWindows& app, QWidget* parent = nullptr);

    // Reads the parameter row into the controls (on every showing).
    void load();
    // "确定F2": writes the controls to the parameter row.
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    sysparams::SysParams fromControls() const;

    sysparams::SysParams m_loaded;
    QLineEdit* m_company;
    QLineEdit* m_address;
    QLineEdit* m_phone;
    QLineEdit* m_posNote;
    QLineEdit* m_fax;
    QLineEdit* m_docNote;
    QLineEdit* m_remark;
    QCheckBox* m_print;
    QButtonGroup* m_price;
    QCheckBox* m_drawer;
    QCheckBox* m_display;
    QComboBox* m_com;
    QPushButton* m_ok;
    QPushButton* m_close;
};

} // namespace xmpos
