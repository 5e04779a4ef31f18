#pragma once
// Generates the retail, member and wholesale prices from the purchase price.

#include "widgets/poswindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace xmpos {

class TScsjForm : public PosWindow {
    Q_OBJECT
public:
    explicit TScsjForm(AppWindows& app, QWidget* parent = nullptr);

    // Runs the generation; true when the prices were written.
    bool BitBtn1Click();
    // Products priced by the last run.
    int lastPriced() const { return m_priced; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* Label1;
    QLineEdit* sjedit; // 售价 as a multiple of 进价
    QLineEdit* hyedit; // 会员价 as a multiple of 进价
    QLineEdit* pfedit; // 批发价 as a multiple of 进价
    QLineEdit* lbedit; // only this category
    QListWidget* slb; // category list
    QLineEdit* cjEdit; // only this maker
    QListWidget* scj; // maker list
    QLabel* Label11; // note: without a condition every product is priced
    QPushButton* BitBtn1; // 确定 F2
    QPushButton* BitBtn2; // 关闭 Esc

    int m_priced = 0;
};

} // namespace xmpos
