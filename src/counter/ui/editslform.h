#pragma once
// The quantity dialog of the sale screen: changes the quantity of the line
// under the sale grid's cursor.

#include "widgets/poswindow.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace xmpos {

class Tspxsform;

class TeditslForm : public PosWindow {
    Q_OBJECT
public:
    explicit TeditslForm(AppWindows& app, QWidget* parent = nullptr);

    void open(Tspxsform& sale);
    void prepare(Tspxsform& sale);
    // "确定Enter": applies the quantity.
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLineEdit* sledit = nullptr; // the new quantity
    QPushButton* BitBtn1 = nullptr; // 确定Enter
    QPushButton* BitBtn2 = nullptr; // 关闭

    QPointer<Tspxsform> m_sale;
};

} // namespace xmpos
