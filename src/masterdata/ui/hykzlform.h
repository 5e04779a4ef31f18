#pragma once
// Member cards with their points; from here the gift redemption and the
// conversion rate between purchase amount and points are opened.

#include "masterdata/ui/jcmdform.h"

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

} // namespace xmpos
