/*
 * A small window that sets how many yuan of member purchases make one point. Each time it is
 * shown, it fills the edit with the rate the store holds now. 确定 reads the typed text, and either
 * shows the refusal and keeps the window open, or writes the rate and closes.
 */
#include "masterdata/ui/jfhsform.h"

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

TJfhsForm::TJfhsForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TJfhsForm");
    setWindowTitle("积分换算");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("会员累计金额换算成积分比例：", this));
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel("每", this));
    zsedit = new QLineEdit(this);
    zsedit->setObjectName("zsedit");
    rateRow->addWidget(zsedit, 1);
    rateRow->addWidget(new QLabel("元 = 1 分", this));
    layout->addLayout(rateRow);
    auto* bar = new QHBoxLayout;
    // std::tie fills BitBtn1 and BitBtn2 from the returned pair; the lambda given is the OK
    // action.
    std::tie(BitBtn1, BitBtn2) = addOkClose(bar, [this] { BitBtn1Click(); });
    layout->addLayout(bar);
}

void TJfhsForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The rate is read on each show rather than once in the constructor, so a reopened window
    // shows the stored value of that moment.
    guarded([this] { zsedit->setText(formatPlain(members::shopRate(store()))); });
    zsedit->setFocus();
    // Selecting all lets the first keystroke replace the old rate.
    zsedit->selectAll();
}

bool TJfhsForm::BitBtn1Click()
{
    const members::WholeNumber rate = members::readRate(zsedit->text());
    // A non-empty refusal means the text is no usable whole number; nothing is written and focus
    // returns to the edit.
    if (!rate.refusal.isEmpty()) {
        messages::warn(this, rate.refusal);
        zsedit->setFocus();
        return false;
    }
    // When guarded reports false the rate was not written, so the window stays open.
    if (!guarded([&] { members::changeRate(store(), rate.value); }))
        return false;
    accept();
    return true;
}

} // namespace xmpos
