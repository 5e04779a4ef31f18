#pragma once
// A member's gift redemption: the gift's points are taken from the member.

#include "widgets/poswindow.h"

class QLineEdit;
class QPushButton;

namespace xmpos {

class MasterList;

class TDhlpForm : public PosWindow {
    Q_OBJECT
public:
    explicit TDhlpForm(AppWindows& app, QWidget* parent = nullptr);

    // The member whose points are redeemed: a row of the member window's list.
    void setMember(MasterList* list, int rowId);
    // Redeems; true when the points were taken (the window then closes).
    bool BitBtn1Click();

private:
    // Controls; from outside the window they are found by object name.
    QLineEdit* hyxm;  // the current member's name, read-only
    QLineEdit* jfedit; // points the gift costs
    QPushButton* BitBtn1; // 确定 F2
    QPushButton* BitBtn2; // 关闭 Esc

    MasterList* m_list = nullptr;
    int m_rowId = 0;
};

} // namespace xmpos
