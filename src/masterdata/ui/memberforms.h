#pragma once
// Member cards with their points, the gift redemption and the conversion
// rate between purchase amount and points.

#include "masterdata/ui/jcmdform.h"

class QLabel;

namespace xmpos {

class ThykzlForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit ThykzlForm(AppWindows& app, QWidget* parent = nullptr);

    void BitBtn7Click();
    void BitBtn8Click();
    // Reopens the member list so the points are computed afresh.
    void reopen();

protected:
    void openList() override;
    void search() override;
    QVariantMap newRow() override;
    void formClose() override;
    // Cards held by several members are named on opening, to be mended here.
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QPushButton* BitBtn7; // 兑换礼品F7
    QPushButton* BitBtn8; // 积分换算F8
};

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
