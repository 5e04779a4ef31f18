/*
 * Window that lists the operators and makes an employee an operator. An employee is chosen in the
 * picker or by typing a 工号; ghExit then looks the employee up, fills the read-only name and syncs
 * the picker. Save first checks the 系统设置 permission, then calls addOperator with the id and both
 * passwords. On failure it shows the Outcome's messages and focuses its field; on success it
 * reloads with the new operator selected and clears the fields. Delete asks for confirmation and
 * calls deleteOperator with the selected id and the logged-in operator's id.
 */
#include "admin/ui/addczform.h"

#include "admin/ui/adminguard.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {

TAddczForm::TAddczForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle("增加系统用户");
    resize(620, 400);

    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    m_grid->setColumns({GridColumn::text("工号", 90), GridColumn::text("姓名", 120)});
    // The grid is read-only; operators change only through the fields and buttons.
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_gh = new QLineEdit(this);
    m_gh->setObjectName("gh");
    m_picker = new QComboBox(this);
    m_picker->setObjectName("DBLookupComboBox1");
    m_picker->setMinimumWidth(150);
    m_picker->setPlaceholderText("选择员工");
    m_xm = new QLineEdit(this);
    m_xm->setObjectName("xm");
    // The name is only ever filled from the employee lookup, never typed.
    m_xm->setReadOnly(true);
    m_xm->setFocusPolicy(Qt::NoFocus);
    m_mm1 = new QLineEdit(this);
    m_mm1->setObjectName("mm1");
    m_mm1->setEchoMode(QLineEdit::Password);
    m_mm2 = new QLineEdit(this);
    m_mm2->setObjectName("mm2");
    m_mm2->setEchoMode(QLineEdit::Password);

    auto* idRow = new QHBoxLayout;
    idRow->addWidget(m_gh);
    idRow->addWidget(m_picker);
    auto* form = new QFormLayout;
    form->addRow("工号：", idRow);
    form->addRow("姓名：", m_xm);
    form->addRow("密码：", m_mm1);
    form->addRow("确认密码：", m_mm2);

    m_add = new QPushButton("增加 F2", this);
    m_add->setObjectName("BitBtn1");
    m_save = new QPushButton("保存 F3", this);
    m_save->setObjectName("BitBtn3");
    m_delete = new QPushButton("删除 F4", this);
    m_delete->setObjectName("BitBtn4");
    m_close = new QPushButton("关闭 Esc", this);
    m_close->setObjectName("BitBtn5");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_save, m_delete, m_close})
        buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(right, 1);

    // With setEnterAsTab below, Enter moves along this order: 工号, picker, password, confirmation,
    // then 保存.
    setTabOrder(m_gh, m_picker);
    setTabOrder(m_picker, m_mm1);
    setTabOrder(m_mm1, m_mm2);
    setTabOrder(m_mm2, m_save);

    connect(m_picker, &QComboBox::activated, this, &TAddczForm::DBLookupComboBox1Click);
    connect(m_gh, &QLineEdit::editingFinished, this, &TAddczForm::ghExit);
    connect(m_add, &QPushButton::clicked, this, &TAddczForm::BitBtn1Click);
    connect(m_save, &QPushButton::clicked, this, &TAddczForm::BitBtn3Click);
    connect(m_delete, &QPushButton::clicked, this, &TAddczForm::BitBtn4Click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, m_add);
    bindKey(Qt::Key_F3, m_save);
    bindKey(Qt::Key_F4, m_delete);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

void TAddczForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // Reloads on every showing, so both lists reflect changes made since the window was last open.
    reload();
}

void TAddczForm::reload(const QString& selectId)
{
    guarded([&] {
        m_grid->setRows(admin::listOperators(store()));
        // Rows are matched on the exact 工号 text. When several rows match, the last one stays
        // current; when none matches, the current row is left as setRows set it.
        if (!selectId.isEmpty())
            for (int i = 0; i < m_grid->rowCount(); ++i)
                if (m_grid->model()->row(i).value("工号").toString() == selectId)
                    m_grid->setCurrentRow(i);

        // The picked employee's code is remembered before clearing and looked up again afterwards.
        // It becomes -1 when nothing was picked or the code is no longer listed.
        const QString picked = m_picker->currentData().toString();
        m_picker->clear();
        for (const QVariantMap& e : admin::listStaff(store())) {
            const QString code = e.value("编号").toString();
            // The text shows "code  name", and the item data holds the code alone, which findData
            // and DBLookupComboBox1Click use.
            m_picker->addItem(code + "  " + e.value("姓名").toString(), code);
        }
        m_picker->setCurrentIndex(picked.isEmpty() ? -1 : m_picker->findData(picked));
    });
}

void TAddczForm::DBLookupComboBox1Click(int index)
{
    // activated can report an index outside the items; such calls change nothing.
    if (index < 0 || index >= m_picker->count())
        return;
    m_picker->setCurrentIndex(index);
    // The picked code is written into 工号, and ghExit fills the name and re-selects the picker from
    // it.
    m_gh->setText(m_picker->itemData(index).toString());
    ghExit();
    m_mm1->setFocus();
}

// A 工号 typed by hand shows the employee's name when there is one.
void TAddczForm::ghExit()
{
    guarded([&] {
        // The lookup uses the text as typed. When no employee is found the map is empty, so the
        // name is cleared and the picker deselected.
        const QVariantMap employee = admin::findStaff(store(), m_gh->text());
        m_xm->setText(employee.value("姓名").toString());
        m_picker->setCurrentIndex(employee.isEmpty() ? -1 : m_picker->findData(employee.value("编号")));
    });
}

void TAddczForm::BitBtn1Click()
{
    m_gh->clear();
    m_xm->clear();
    m_mm1->clear();
    m_mm2->clear();
    m_picker->setCurrentIndex(-1);
    m_picker->setFocus();
}

// Maps the Outcome's field to an editable widget. Id and Name both go to 工号 because the name
// cannot be edited, and either password kind goes to the first password box.
void TAddczForm::focusField(admin::Field f)
{
    switch (f) {
    case admin::Field::Id:
    case admin::Field::Name:
        m_gh->setFocus();
        break;
    case admin::Field::Password:
    case admin::Field::OldPassword:
        m_mm1->setFocus();
        break;
    case admin::Field::Confirm:
        m_mm2->setFocus();
        break;
    case admin::Field::None:
        break;
    }
}

void TAddczForm::BitBtn3Click()
{
    // The permission check comes before anything is read or written.
    if (!admin::mayAdminister(ctx(), this))
        return;
    admin::Outcome outcome;
    QString id;
    // done is false when guarded did not finish. In that case neither the messages nor the success
    // path are run.
    const bool done = guarded([&] {
        outcome = admin::addOperator(store(), {m_gh->text(), m_mm1->text(), m_mm2->text()});
        // The id is the 编号 findStaff stores. The message shows it trimmed, while reload matches it
        // untrimmed against the grid's 工号.
        if (outcome.ok())
            id = admin::findStaff(store(), m_gh->text()).value("编号").toString();
    });
    if (!done)
        return;
    if (!outcome.ok()) {
        for (const QString& m : outcome.messages)
            messages::warn(this, m);
        focusField(outcome.focus);
        return;
    }
    messages::show(this, QString("操作员 %1 已增加，请在权限管理中设置其权限。").arg(id.trimmed()));
    reload(id);
    // The fields are cleared only after reload, so the new operator stays selected in the grid.
    BitBtn1Click();
}

void TAddczForm::BitBtn4Click()
{
    if (!admin::mayAdminister(ctx(), this))
        return;
    // A row must be selected; otherwise the operator is warned and nothing is deleted.
    if (m_grid->currentRow() < 0) {
        messages::warn(this, "请选择要删除的操作员!");
        return;
    }
    // The id is read before the question is asked.
    const QString id = m_grid->currentRecord().value("工号").toString();
    if (!messages::ask(this, "您是否确定要删除这笔用户记录吗?"))
        return;
    admin::Outcome outcome;
    // deleteOperator receives the logged-in operator's id alongside the one to delete.
    if (!guarded([&] { outcome = admin::deleteOperator(store(), id, ctx().session().operatorId); }))
        return;
    // Messages are shown whether or not the deletion succeeded; the list reloads only on success.
    for (const QString& m : outcome.messages)
        messages::warn(this, m);
    if (outcome.ok())
        reload();
}

} // namespace xmpos
