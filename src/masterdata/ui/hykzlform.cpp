/*
 * Sets up the member-card window on TJcMdForm with members::makeList. It adds F7 and F8 buttons
 * that open the gift-redemption and points-conversion dialogs. Loading, searching, new rows and
 * closing go through members:: functions. After either dialog the list is reopened so the points
 * are computed afresh. Each time the window is shown, cards held by several members are reported.
 */
#include "masterdata/ui/hykzlform.h"

#include "masterdata/members.h"
#include "masterdata/ui/dhlpform.h"
#include "masterdata/ui/jfhsform.h"
#include "store/numbers.h"
#include "widgets/messages.h"

#include <QHBoxLayout>
#include <tuple>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

ThykzlForm::ThykzlForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("ThykzlForm");
    setup([](Store& s) { return members::makeList(s); },
          {"会员卡资料及积分兑换", "会员卡浏览", "会员卡资料", "您是否确定要删除这张会员卡资料吗?", "资料已保存!",
           "会员卡资料"},
          {GridColumn::text("会员卡号", 120), GridColumn::text("姓名", 80), GridColumn::plain("折扣", 40),
           GridColumn::money("累计金额", 70), GridColumn::plain("累计积分", 70), GridColumn::plain("已用积分", 70),
           GridColumn::plain("剩余积分", 70), GridColumn::text("性别", 40), GridColumn::text("备注", 160)},
          QuickSearch::Wired, true);
    for (const char* f :
         {"会员卡号", "姓名", "累计金额", "已用积分", "性别", "生日", "身份证号", "电话", "地址", "邮编", "备注", "折扣"})
        addEdit(QString(f) + "：", f);

    BitBtn7 = new QPushButton("兑换礼品F7", this);
    BitBtn7->setObjectName("BitBtn7");
    BitBtn8 = new QPushButton("积分换算F8", this);
    BitBtn8->setObjectName("BitBtn8");
    // Inserted just before BitBtn6 so that the close button stays last in the bar.
    for (QPushButton* b : {BitBtn7, BitBtn8}) {
        b->setFocusPolicy(Qt::TabFocus);
        buttonBar->insertWidget(buttonBar->indexOf(BitBtn6), b);
    }
    connect(BitBtn7, &QPushButton::clicked, this, &ThykzlForm::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &ThykzlForm::BitBtn8Click);
    bindKey(Qt::Key_F7, BitBtn7);
    bindKey(Qt::Key_F8, BitBtn8);
}

void ThykzlForm::openList() { members::search(list(), QString()); }

void ThykzlForm::search() { members::search(list(), qkedit->text()); }

QVariantMap ThykzlForm::newRow() { return members::newMember(store()); }

// Called from TJcMdForm::done, only after pending edits were saved or dropped.
void ThykzlForm::formClose() { members::applyShopRate(store()); }

void ThykzlForm::showEvent(QShowEvent* event)
{
    TJcMdForm::showEvent(event);
    QString shared;
    guarded([&] { shared = members::sharedCardsMessage(members::sharedCards(store())); });
    if (shared.isEmpty())
        return;
    // Told once the window stands, over the list where the cards can be found.
    QMetaObject::invokeMethod(
        this,
        [this, shared] {
            // Checked again when the queued call runs, so a window closed in the meantime shows no
            // warning.
            if (isVisible())
                messages::warn(this, shared);
        },
        Qt::QueuedConnection);
}

void ThykzlForm::reopen()
{
    guarded([this] {
        // Pending edits are settled first. If the user chose to save and the save was refused, the
        // list is left as it stands and not reloaded.
        if (resolvePending())
            reload();
    });
}

void ThykzlForm::BitBtn7Click()
{
    const int id = binder().currentId();
    if (id <= 0)
        return;
    auto& gift = app().get<TDhlpForm>();
    gift.setMember(&list(), id);
    gift.exec();
    reopen();
}

void ThykzlForm::BitBtn8Click()
{
    app().get<TJfhsForm>().exec();
    reopen();
}

} // namespace xmpos
