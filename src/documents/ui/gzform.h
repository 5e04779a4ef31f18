#pragma once
// The checkout: takes the payment for a sale, sales return, purchase or
// purchase return and commits it. For a sale, accepting the payment opens
// the cash drawer and prints the receipt, each when the shop has it on.

#include "widgets/poswindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace xmpos {

class Tmdform;

class TGzForm : public PosWindow {
    Q_OBJECT
public:
    explicit TGzForm(AppWindows& app, QWidget* parent = nullptr);

    // Shows the checkout modally for the entry window's document. A discount
    // of 0 or one that is not a number is refused before the window opens.
    void openFor(Tmdform& entry);
    // Sets captions, labels and amounts for the entry window's document
    // without showing the window; false (and a message) when it is refused.
    bool prepare(Tmdform& entry);

    // Leaving the paid box: reformat, change, the debt question, and for a
    // sale the payment steps. False when the payment is not accepted.
    bool fkeditExit();
    // 结账 Enter: commits. True when the document was committed.
    bool TbtnClick();
    void DbtnClick();
    void BbtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The most digits before the decimal point of a paid amount.
    static constexpr int kMaxPaidDigits = 7;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* gztype; // the kind being checked out: spxs, saleth, sprk, rkth
    QLineEdit* hjedit; // amount before the discount
    QLabel* lb1; // caption of the amount due
    QLineEdit* dzedit; // amount due
    QLabel* lb2; // caption of the paid box
    QLineEdit* fkedit; // paid amount
    QLabel* lb3; // caption of the change
    QLineEdit* zhedit; // change
    QPushButton* Tbtn; // 结账 Enter
    QPushButton* Bbtn; // 返回修改 Esc
    QPushButton* Dbtn; // 作废 F4

    // Why the typed paid amount cannot be taken (not a number, not cash, too
    // much change); empty when it can.
    QString paidRefusal(const QString& text);
    void salePaymentSteps();
    // kickDrawer: the drawer hangs on a thermal receipt printer and opens with the receipt.
    void printReceipt(bool kickDrawer = false);
    void showOnDisplay();

    Tmdform* m_entry = nullptr;
    QString m_acceptedPaid; // the paid text whose payment was accepted
};

} // namespace xmpos
