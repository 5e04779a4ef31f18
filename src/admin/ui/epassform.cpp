/*
 * Window for changing an operator's password. Each showing lists the operators in the picker, with
 * id and name as item data, and preselects the operator logged in at this station. Picking an
 * operator fills the shown id and name and clears the password boxes. OK passes id, old, new and
 * confirmation to changePassword, shows its messages and focuses the field the Outcome names. It
 * reports success only when no field is named and the outcome is ok.
 */
#include "admin/ui/epassform.h"

#include "admin/passwordchange.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QComboBox>
#include <tuple>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// The caption used on every message of this window.
constexpr const char* kCaption = "提示信息";

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

// Read-only and unfocusable, so Tab and Enter pass over these fields.
QLineEdit* shownEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TePassForm::TePassForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle("修改用户密码");
    resize(360, 260);

    m_picker = new QComboBox(this);
    m_picker->setObjectName("DBLookupComboBox1");
    m_picker->setPlaceholderText("选择操作员");
    m_gh = shownEdit(this, "ghedit");
    m_xm = shownEdit(this, "DBEdit5");
    m_old = passwordEdit(this, "jmm");
    m_new = passwordEdit(this, "xmm");
    m_confirm = passwordEdit(this, "qrmm");

    auto* form = new QFormLayout;
    form->addRow("操作员：", m_picker);
    form->addRow("工号：", m_gh);
    form->addRow("姓名：", m_xm);
    form->addRow("旧密码：", m_old);
    form->addRow("新密码：", m_new);
    form->addRow("确认密码：", m_confirm);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // addOkClose returns the two buttons it makes; OK runs BitBtn1Click.
    std::tie(m_ok, m_close) = addOkClose(buttons, [this] { BitBtn1Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setTabOrder(m_picker, m_old);
    setTabOrder(m_old, m_new);
    setTabOrder(m_new, m_confirm);
    setTabOrder(m_confirm, m_ok);

    connect(m_picker, &QComboBox::activated, this, &TePassForm::DBLookupComboBox1Click);
    setEnterAsTab(this);
}

// Opens on the operator logged in at this station, the usual case of F11.
void TePassForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // Everything is cleared on each showing, so no password typed during an earlier opening
    // remains.
    m_picker->clear();
    m_gh->clear();
    m_xm->clear();
    clearPasswords();
    guarded([&] {
        // Both sides are trimmed and the first match wins. With an empty session id nothing is
        // preselected and the picker takes focus.
        const QString me = ctx().session().operatorId.trimmed();
        int mine = -1;
        for (const QVariantMap& op : admin::listOperators(store())) {
            const QString id = op.value("工号").toString();
            // DBLookupComboBox1Click reads the item data by position: 0 is the id and 1 is the
            // name.
            m_picker->addItem(id + "  " + op.value("姓名").toString(), QVariantList{id, op.value("姓名")});
            if (mine < 0 && !me.isEmpty() && id.trimmed() == me)
                mine = m_picker->count() - 1;
        }
        if (mine >= 0) {
            DBLookupComboBox1Click(mine);
        } else {
            m_picker->setCurrentIndex(-1);
            m_picker->setFocus();
        }
    });
}

void TePassForm::DBLookupComboBox1Click(int index)
{
    if (index < 0 || index >= m_picker->count())
        return;
    m_picker->setCurrentIndex(index);
    // value() on a missing position gives an invalid QVariant, which shows as an empty string.
    const QVariantList op = m_picker->itemData(index).toList();
    m_gh->setText(op.value(0).toString());
    m_xm->setText(op.value(1).toString());
    clearPasswords();
    m_old->setFocus();
}

void TePassForm::clearPasswords()
{
    m_old->clear();
    m_new->clear();
    m_confirm->clear();
}

void TePassForm::BitBtn1Click()
{
    admin::Outcome outcome;
    // The id comes from the shown 工号, so it is empty while no operator is picked.
    const admin::PasswordChange change{m_gh->text(), m_old->text(), m_new->text(), m_confirm->text()};
    if (!guarded([&] { outcome = admin::changePassword(store(), change); }))
        return;
    // All messages, failures included, are shown with show and the same caption.
    for (const QString& m : outcome.messages)
        messages::show(this, m, kCaption);
    // Any named field ends the method here, before the success check. The success message and the
    // clearing happen only for Field::None with ok().
    switch (outcome.focus) {
    case admin::Field::Id:
    case admin::Field::Name:
        m_picker->setFocus();
        return;
    case admin::Field::OldPassword:
        m_old->setFocus();
        return;
    case admin::Field::Password:
        m_new->setFocus();
        return;
    case admin::Field::Confirm:
        m_confirm->setFocus();
        return;
    case admin::Field::None:
        break;
    }
    if (!outcome.ok())
        return;
    messages::show(this, "密码已修改！", kCaption);
    clearPasswords();
}

} // namespace xmpos
