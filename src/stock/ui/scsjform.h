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

    QLabel* Label1;
    QLineEdit* sjedit;
    QLineEdit* hyedit;
    QLineEdit* pfedit;
    QLineEdit* lbedit;
    QListWidget* slb;
    QLineEdit* cjEdit;
    QListWidget* scj;
    QLabel* Label11;
    QPushButton* BitBtn1; // 确定 F2
    QPushButton* BitBtn2; // 关闭 Esc

    // Runs the generation; true when the prices were written.
    bool BitBtn1Click();
    // Products priced by the last run.
    int lastPriced() const { return m_priced; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_priced = 0;
};

} // namespace xmpos
