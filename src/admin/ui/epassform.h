#pragma once
// Changing an operator's password; anyone who knows the old one may.

#include "admin/operators.h"
#include "widgets/poswindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace xmpos {

class TePassForm : public PosWindow {
    Q_OBJECT
public:
    explicit TePassForm(AppWindows& app, QWidget* parent = nullptr);

    // Makes the operator at that place of the picker the current one.
    void DBLookupComboBox1Click(int index);
    void BitBtn1Click(); // 确定 F2

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearPasswords();

    QComboBox* m_picker;
    QLineEdit* m_gh;
    QLineEdit* m_xm;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QPushButton* m_ok;
    QPushButton* m_close;
};

} // namespace xmpos
