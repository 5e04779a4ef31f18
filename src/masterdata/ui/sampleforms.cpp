#include "masterdata/ui/sampleforms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

TSampleForm::TSampleForm(AppWindows& app, const QString& caption, const QString& style, QWidget* parent)
    : PosWindow(app, parent)
{
    setWindowTitle(caption);
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setFrameShape(QFrame::Box);
    picture->setAlignment(Qt::AlignCenter);
    picture->setWordWrap(true);
    picture->setText(style);
    picture->setStyleSheet("background: white; color: #333; font-size: 16pt;");
    layout->addWidget(picture, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    closeButton = new QPushButton("关闭(&X)", this);
    closeButton->setObjectName("BitBtn1");
    bar->addWidget(closeButton);
    layout->addLayout(bar);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Twtmdyform::Twtmdyform(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "无会员条码打印--样式",
                  "A4 纸一页 72 个条码（4 列 × 18 行）\n每格：商品名称、EAN-13 条码、售价", parent)
{
}

TtmszForm::TtmszForm(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "商品条码打印设置-样式",
                  "条码打印设置\n可调整条码位置、字体和条码类型（不含会员价）", parent)
{
}

TdyhytmForm::TdyhytmForm(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "打印条码（含会员价）---样式",
                  "A4 纸一页 72 个条码（4 列 × 18 行）\n每格：商品名称、EAN-13 条码、售价、会员价", parent)
{
}

ThytmszForm::ThytmszForm(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "条码打印设置(含会员价)--样式",
                  "条码打印设置\n可调整条码位置、字体和条码类型（含会员价）", parent)
{
}

TbqdyForm::TbqdyForm(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "标签打印--样式",
                  "A4 价格标签\n品名、货号、规格、产地、单位、条码、价格", parent)
{
}

TbqszForm::TbqszForm(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "标签打印设置--样式", "标签打印设置\n可调整标签大小、位置和字体", parent)
{
}

TspsjbForm::TspsjbForm(AppWindows& app, QWidget* parent)
    : TSampleForm(app, "商品售价表--样式", "商品售价表\n编号、名称、规格、单位、售价、会员价、批发价", parent)
{
}

} // namespace xmpos
