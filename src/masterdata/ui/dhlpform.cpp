/*
 * Runs a small dialog that takes a gift's point cost and redeems it from one member row of a
 * MasterList. setMember must come first: it records the list and row id and shows the member's 姓名.
 * BitBtn1Click then parses the typed points with members::readPoints and passes them to
 * members::redeem. The dialog closes only when the points were taken.
 */
#include "masterdata/ui/dhlpform.h"

#include "masterdata/members.h"
#include "store/numbers.h"
#include "widgets/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace xmpos {

TDhlpForm::TDhlpForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TDhlpForm");
    setWindowTitle("积分兑换礼品");
    auto* layout = new QVBoxLayout(this);
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(new QLabel("当前会员：", this));
    hyxm = new QLineEdit(this);
    hyxm->setObjectName("hyxm");
    hyxm->setReadOnly(true);
    hyxm->setFocusPolicy(Qt::NoFocus);
    memberRow->addWidget(hyxm, 1);
    layout->addLayout(memberRow);
    auto* pointsRow = new QHBoxLayout;
    pointsRow->addWidget(new QLabel("兑换礼品所需要的积分", this));
    jfedit = new QLineEdit(this);
    jfedit->setObjectName("jfedit");
    pointsRow->addWidget(jfedit, 1);
    pointsRow->addWidget(new QLabel("分", this));
    layout->addLayout(pointsRow);
    auto* bar = new QHBoxLayout;
    // addOkClose returns the two buttons it adds, and the OK button runs BitBtn1Click.
    std::tie(BitBtn1, BitBtn2) = addOkClose(bar, [this] { BitBtn1Click(); });
    layout->addLayout(bar);
}

void TDhlpForm::setMember(MasterList* list, int rowId)
{
    m_list = list;
    m_rowId = rowId;
    hyxm->setText(list ? list->value(rowId, "姓名").toString() : QString());
    jfedit->setFocus();
}

bool TDhlpForm::BitBtn1Click()
{
    // Nothing is redeemed before setMember has been called, or after the row has left the list.
    if (!m_list || !m_list->contains(m_rowId))
        return false;
    const members::WholeNumber points = members::readPoints(jfedit->text());
    if (!points.refusal.isEmpty()) {
        messages::warn(this, points.refusal);
        jfedit->setFocus();
        return false;
    }
    // Starts as NotEnough so the value is defined before the guarded call. If that call fails,
    // guarded returns false and the method returns before result is read.
    members::Redeem result = members::Redeem::NotEnough;
    if (!guarded([&] { result = members::redeem(*m_list, m_rowId, points.value); }))
        return false;
    if (result == members::Redeem::NotEnough) {
        messages::warn(this, "该会员剩余积分不够兑换礼品!");
        return false;
    }
    accept();
    return true;
}

} // namespace xmpos
