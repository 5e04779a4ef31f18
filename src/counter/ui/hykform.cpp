/*
 * Member card dialog for the sale screen. It must be bound to a sale window by prepare, or by
 * open, which also runs it modally. confirm looks the typed text up as a card or telephone number.
 * A match writes the member into the sale through setMember, closes the dialog and returns focus
 * to the product box. No match warns, clears the sale's member flag and keeps the dialog open for
 * another try.
 */
#include "counter/ui/hykform.h"

#include "counter/member.h"
#include "counter/ui/spxsform.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

THykForm::THykForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("THykForm");
    setWindowTitle("输入会员卡号及电话");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("输入会员卡号或电话号码：", this);
    Label1->setObjectName("Label1");
    hykedit = new QLineEdit(this);
    hykedit->setObjectName("hykedit");
    layout->addWidget(Label1);
    layout->addWidget(hykedit);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("确定F2", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("关闭Esc", this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F2, BitBtn1);
    bindKey(Qt::Key_Escape, BitBtn2);
    setEnterAsTab(this);
}

void THykForm::prepare(Tspxsform& sale)
{
    m_sale = &sale;
    // The window flags are kept so that the dialog stays a top-level window over the sale screen.
    if (parentWidget() != &sale)
        setParent(&sale, windowFlags());
}

void THykForm::open(Tspxsform& sale)
{
    prepare(sale);
    exec();
}

void THykForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    hykedit->clear();
    hykedit->setFocus();
}

void THykForm::confirm()
{
    // m_sale is a QPointer: with no bound or living sale window, nothing happens.
    if (!m_sale)
        return;
    std::optional<QString> name;
    // The text exactly as typed: a blank before or after a card number is part of it.
    if (!guarded([&] { name = findMemberName(store(), hykedit->text()); }))
        return;
    if (!name) {
        messages::warn(this, "没有此会员卡号或电话!");
        // A failed lookup also drops a flag set earlier, so isMemberSale reads false afterwards.
        m_sale->clearMemberFlag();
        hykedit->setFocus();
        return;
    }
    m_sale->setMember(*name);
    // The dialog closes before focus moves, so the sale window is active again when its product
    // box takes focus.
    accept();
    m_sale->focusProductBox();
}

} // namespace xmpos
