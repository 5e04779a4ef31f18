#pragma once
// The operator list: make an operator of an employee, or remove one.

#include "admin/operators.h"
#include "widgets/poswindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace xmpos {

class SumGrid;

class TAddczForm : public PosWindow {
    Q_OBJECT
public:
    explicit TAddczForm(AppWindows& app, QWidget* parent = nullptr);

    // Fills 工号 and 姓名 from the employee at that place of the picker.
    void DBLookupComboBox1Click(int index);
    void BitBtn1Click(); // 增加 F2: empty fields for a new operator
    void BitBtn3Click(); // 保存 F3
    void BitBtn4Click(); // 删除 F4

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(const QString& selectId = {});
    void ghExit();
    void focusField(admin::Field f);

    SumGrid* m_grid;
    QLineEdit* m_gh;
    QComboBox* m_picker;
    QLineEdit* m_xm;
    QLineEdit* m_mm1;
    QLineEdit* m_mm2;
    QPushButton* m_add;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_close;
};

} // namespace xmpos
