/*
 * Runs the barcode-sheet dialog for one product. setProduct stores the product row, and fsedit
 * holds how many barcodes to print, 72 by default. The two print buttons differ only in
 * withMemberPrice. print first checks the printBarcodes hook. sheetRows then checks the product
 * and the count through labels::readCopies and builds the cells with labels::barcodeSheet before
 * the hook gets them. The two settings buttons open the matching print-style windows.
 */
#include "masterdata/ui/dytmform.h"

#include "masterdata/labels.h"
#include "masterdata/products.h"
#include "masterdata/ui/sampleforms.h"
#include "widgets/messages.h"
#include "widgets/reportpreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

TdytmForm::TdytmForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TdytmForm");
    setWindowTitle("打印商品条码");
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel("打印条码数量：", this));
    fsedit = new QLineEdit("72", this);
    fsedit->setObjectName("fsedit");
    countRow->addWidget(fsedit, 1);
    layout->addLayout(countRow);
    auto* note = new QLabel("  先选择要打印的商品，每页最多打印 72 个条码,根据需要输入打印条码的数量。"
                            "一页 A4 纸最多可打印 72 个条码；条码的位置、字体和条码类型可在打印设置中调整。",
                            this);
    note->setObjectName("Label2");
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* bar = new QVBoxLayout;
    BitBtn1 = addButton(bar, "BitBtn1", "打印(无会员价)F2");
    BitBtn3 = addButton(bar, "BitBtn3", "打印设置(无会员价)F3");
    BitBtn4 = addButton(bar, "BitBtn4", "打印(含会员价)F4");
    BitBtn5 = addButton(bar, "BitBtn5", "打印设置(含会员价)F5");
    BitBtn2 = addButton(bar, "BitBtn2", "关闭 Esc");
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TdytmForm::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TdytmForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TdytmForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TdytmForm::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The member-price buttons carry key names in their captions but no keys of their own.
    bindKey(Qt::Key_F2, BitBtn1);
    bindKey(Qt::Key_F3, BitBtn3);
    bindKey(Qt::Key_Escape, BitBtn2);

    printBarcodes = [this](const QList<QVariantMap>& cells, bool withMemberPrice) {
        // Without member prices the layout is given an empty hyj value; with them, no extra values
        // are passed.
        previewLayout(this, ctx().programDir(), "tmdy.fr3", "tmdybdst", cells, withMemberPrice ? QMap<QString, QString>{}
                                                                          : QMap<QString, QString>{{"hyj", ""}});
    };
}

void TdytmForm::setProduct(const QVariantMap& product) { m_product = product; }

QList<QVariantMap> TdytmForm::sheetRows(bool withMemberPrice, QString* refusal) const
{
    // A product counts as chosen only when its 编号 is non-blank. The empty map left when setProduct
    // was never called is refused here.
    if (m_product.value("编号").toString().trimmed().isEmpty()) {
        // refusal may be null for a caller that only wants the cells; the empty list still marks
        // the refusal.
        if (refusal)
            *refusal = "请先在商品资料中选择要打印条码的商品!";
        return {};
    }
    const labels::Copies copies = labels::readCopies(fsedit->text());
    if (!copies.refusal.isEmpty()) {
        if (refusal)
            *refusal = copies.refusal;
        return {};
    }
    return labels::barcodeSheet(m_product, copies.value, withMemberPrice);
}

void TdytmForm::print(bool withMemberPrice)
{
    // With no hook installed, each print button opens the print-style window of its own kind
    // instead of printing.
    if (!printBarcodes) {
        if (withMemberPrice)
            app().get<TdyhytmForm>().exec();
        else
            app().get<Twtmdyform>().exec();
        return;
    }
    QString refusal;
    const QList<QVariantMap> cells = sheetRows(withMemberPrice, &refusal);
    // On a refusal the hook is not called, and the cursor returns to the count box so the number
    // can be retyped.
    if (!refusal.isEmpty()) {
        messages::warn(this, refusal);
        fsedit->setFocus();
        return;
    }
    printBarcodes(cells, withMemberPrice);
}

void TdytmForm::BitBtn1Click() { print(false); }

void TdytmForm::BitBtn3Click() { app().get<TtmszForm>().exec(); }

void TdytmForm::BitBtn4Click() { print(true); }

void TdytmForm::BitBtn5Click() { app().get<ThytmszForm>().exec(); }

} // namespace xmpos
