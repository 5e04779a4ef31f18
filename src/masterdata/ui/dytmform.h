#pragma once
// The barcode sheet window of the product window. What it prints
// comes from the domain (masterdata/labels.h); the report engine is reached
// through the print hooks, and without one the buttons show the print style.

#include "widgets/poswindow.h"

#include <QVariantMap>
#include <functional>

class QLineEdit;
class QPushButton;

namespace xmpos {

class TdytmForm : public PosWindow {
    Q_OBJECT
public:
    explicit TdytmForm(AppWindows& app, QWidget* parent = nullptr);

    // The product whose barcodes are printed (the product window's current row).
    void setProduct(const QVariantMap& product);
    QVariantMap product() const { return m_product; }
    // The cells of the sheet for the number typed in fsedit; an empty list
    // and a message when there is no product or the number is not 1 to 72.
    QList<QVariantMap> sheetRows(bool withMemberPrice, QString* refusal) const;

    // Prints a sheet of cells through the report engine.
    std::function<void(const QList<QVariantMap>& cells, bool withMemberPrice)> printBarcodes;

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

private:
    // Controls; from outside the window they are found by object name.
    QLineEdit* fsedit; // how many barcodes to print
    QPushButton* BitBtn1; // 打印(无会员价)F2
    QPushButton* BitBtn3; // 打印设置(无会员价)F3
    QPushButton* BitBtn4; // 打印(含会员价)
    QPushButton* BitBtn5; // 打印设置(含会员价)
    QPushButton* BitBtn2; // 关闭 Esc

    void print(bool withMemberPrice);
    QVariantMap m_product;
};

} // namespace xmpos
