#pragma once
// The conversion rate between purchase amount and member points.

#include "widgets/poswindow.h"

class QLineEdit;
class QPushButton;

namespace xmpos {

class TJfhsForm : public PosWindow {
    Q_OBJECT
public:
    explicit TJfhsForm(AppWindows& app, QWidget* parent = nullptr);

    // Sets the new rate; true when it was written (the window then closes).
    bool BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLineEdit* zsedit; // yuan of purchases per point
    QPushButton* BitBtn1; // 确定 F2
    QPushButton* BitBtn2; // 关闭 Esc
};

} // namespace xmpos
