#pragma once
// The member card dialog of the sale screen: a card number or telephone
// number marks the running sale as a member sale.

#include "widgets/poswindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace xmpos {

class Tspxsform;

class THykForm : public PosWindow {
    Q_OBJECT
public:
    explicit THykForm(AppWindows& app, QWidget* parent = nullptr);

    void open(Tspxsform& sale);
    // Sets the sale the dialog works on, without showing it.
    void prepare(Tspxsform& sale);
    // "确定F2": looks the member up.
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* Label1 = nullptr;
    QLineEdit* hykedit = nullptr; // card number or telephone
    QPushButton* BitBtn1 = nullptr; // 确定F2
    QPushButton* BitBtn2 = nullptr; // 关闭

    QPointer<Tspxsform> m_sale;
};

} // namespace xmpos
