/*
 * Runs the price-tag dialog. Each time the dialog is shown it reads the shop's sysset row. On 预览打印
 * it turns the products matched by the stored search text into tag rows through labels::priceTags,
 * then passes them with the shop row to printTags. The constructor installs a printTags that
 * previews the spbq.fr3 layout. When printTags is empty, the print button opens the TbqdyForm
 * window instead.
 */
#include "masterdata/ui/dypqform.h"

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

TDyPqForm::TDyPqForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TDyPqForm");
    setWindowTitle("打印商品标签");
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel("说明：默认打印全部商品的标签；如只需打印部分商品的标签，"
                            "请先在商品资料窗口用快速查找选出这些商品，再打印标签。",
                            this);
    note->setObjectName("Label1");
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* bar = new QHBoxLayout;
    BitBtn1 = addButton(bar, "BitBtn1", "预览打印F2");
    BitBtn2 = addButton(bar, "BitBtn2", "打印设置F3");
    BitBtn3 = addButton(bar, "BitBtn3", "关闭Esc");
    layout->addLayout(bar);
    connect(BitBtn1, &QPushButton::clicked, this, &TDyPqForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDyPqForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, BitBtn1);
    bindKey(Qt::Key_F3, BitBtn2);
    bindKey(Qt::Key_Escape, BitBtn3);

    printTags = [this](const QList<QVariantMap>& tags, const QVariantMap& shop) {
        // Only the shop's 公司名称 reaches the layout, as its mc value.
        previewLayout(this, ctx().programDir(), "spbq.fr3", "spbqbdst", tags, {{"mc", shop.value("公司名称").toString()}});
    };
}

void TDyPqForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    guarded([this] {
        const QList<QVariantMap> rows = store().rows("select * from sysset");
        // value(0) gives an empty map when sysset has no row, so the tags then get an empty
        // company name.
        m_shop = rows.value(0);
    });
}

// Uses the same keyword search as the product list's quick search, over the text handed in by
// setSearchText.
QList<QVariantMap> TDyPqForm::tagRows() { return labels::priceTags(products::searchRows(store(), m_search)); }

void TDyPqForm::BitBtn1Click()
{
    if (!printTags) {
        app().get<TbqdyForm>().exec();
        return;
    }
    QList<QVariantMap> tags;
    if (guarded([&] { tags = tagRows(); }))
        printTags(tags, m_shop);
}

void TDyPqForm::BitBtn2Click() { app().get<TbqszForm>().exec(); }

} // namespace xmpos
