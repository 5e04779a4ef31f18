#pragma once
// The cashier's sale entry screen: scan or type products into the sale, the
// totals in large figures, and PageDown to the checkout.

#include "counter/sale.h"
#include "documents/ui/tmdform.h"

#include <functional>

class QLabel;

namespace xmpos {

class Tspxsform : public Tmdform {
    Q_OBJECT
public:
    explicit Tspxsform(AppWindows& app, QWidget* parent = nullptr);

    // The lock window belongs to the program as a whole: the main window's
    // entries connect it (app/ui/windowentries.cpp). The receipt reprint is
    // the counter's own window.
    std::function<void()> lockScreen;
    std::function<void()> reprintReceipt;

    // The member flag: the sale is a member sale while it is set.
    bool isMemberSale() const;
    void setMember(const QString& name);
    void clearMemberFlag();

    // What the checkout shows: the amount before the document discount, and the amount due.
    QString documentAmountText() const;
    QString dueText() const;

    // Adds a product to the sale (a scan, the picker) at the price rule's price.
    void addProduct(const QVariantMap& product);
    // Adds a weighed article read from a scale's label.
    void addProduct(const QVariantMap& product, const ScaleCode* code);

    void productChosen(const QVariantMap& product) override;
    void applyRecalledHeader(const RecalledHeader& header) override;
    void documentCommitted() override;
    void checkout() override;
    void processProductBox() override;

    void memberCard();     // F5
    void changeQuantity(); // F11

protected:
    void formShow() override;
    void productFound(const QVariantMap& product) override;
    void scaledProductFound(const QVariantMap& product, const ScaleCode& code) override;
    bool productPickerWaits() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLineEdit* ywy = nullptr; // salesperson
    QLineEdit* jno = nullptr; // till number
    QLabel* hylab = nullptr; // the member's name
    QPushButton* hykbtn = nullptr; // 会员F5
    QPushButton* sdbtn = nullptr; // 锁屏F6
    QPushButton* dybtn = nullptr; // 选打小票F9
    QLabel* xgsllab = nullptr; // key hint: 修改销售数量 F11

    DocumentHeader documentHeader() const override;
};

} // namespace xmpos
