/*
 * Builds the system parameters dialog and moves one sysparams::SysParams record between the store
 * and its controls. Every showing calls load, which reads the record through guarded and copies it
 * into the boxes. The copy kept in m_loaded lets fromControls start from every stored field and
 * overwrite only those the window shows, so fields it has no control for go back unchanged. save
 * writes that merged record, and m_loaded is updated only after the write succeeds.
 */
#include "app/ui/sysform.h"

#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// Each control gets an object name, which lets findChild locate it by that name.
QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

TSysForm::TSysForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TSysForm");
    setWindowTitle("系统参数设置了结账并打印小票，必须先安装好打印机或虚拟打印机，否则，可能会出现由于无法打印引起的异常");
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    m_company = lineEdit(this, "DBEdit1");
    m_address = lineEdit(this, "DBEdit2");
    m_phone = lineEdit(this, "DBEdit3");
    m_posNote = lineEdit(this, "DBEdit4");
    m_fax = lineEdit(this, "DBEdit5");
    m_docNote = lineEdit(this, "DBEdit6");
    m_remark = lineEdit(this, "DBEdit7");
    form->addRow("公司名称：", m_company);
    form->addRow("地址：", m_address);
    form->addRow("电话：", m_phone);
    form->addRow("小票说明：", m_posNote);
    form->addRow("传真：", m_fax);
    form->addRow("单据说明：", m_docNote);
    form->addRow("备注：", m_remark);
    layout->addLayout(form);

    auto* priceRow = new QHBoxLayout;
    auto* priceBox = new QGroupBox("销售价格", this);
    priceBox->setObjectName("DBRadioGroup1");
    auto* priceLayout = new QHBoxLayout(priceBox);
    // Ids 0 and 1 follow the radio order, but only the checked button's caption is stored:
    // fromControls saves its text, not its id.
    m_price = new QButtonGroup(this);
    auto* retail = new QRadioButton(sysparams::kRetailPrice, priceBox);
    auto* wholesale = new QRadioButton(sysparams::kWholesalePrice, priceBox);
    m_price->addButton(retail, 0);
    m_price->addButton(wholesale, 1);
    priceLayout->addWidget(retail);
    priceLayout->addWidget(wholesale);
    priceRow->addWidget(priceBox);
    auto* priceNote = new QLabel("说明:选择销售价格为零售价时，才可以使用会员价。", this);
    priceNote->setWordWrap(true);
    priceRow->addWidget(priceNote, 1);
    layout->addLayout(priceRow);

    auto* switchesRow = new QHBoxLayout;
    auto* switches = new QVBoxLayout;
    m_print = checkBox(this, "DBCheckBox1", "结账并打印小票");
    m_drawer = checkBox(this, "DBCheckBox2", "结账自动打开钱箱");
    m_display = checkBox(this, "DBCheckBox3", "顾客显示屏显示金额");
    switches->addWidget(m_print);
    switches->addWidget(m_drawer);
    switches->addWidget(m_display);
    auto* comRow = new QHBoxLayout;
    comRow->addWidget(new QLabel("顾客显示屏接口：", this));
    // Only COM1 and COM2 are offered. A stored port outside them gives index -1 in load, which
    // fromControls then treats as keep the stored value.
    m_com = new QComboBox(this);
    m_com->setObjectName("kxedit");
    m_com->addItems({"COM1", "COM2"});
    comRow->addWidget(m_com);
    comRow->addStretch(1);
    switches->addLayout(comRow);
    switchesRow->addLayout(switches);
    auto* printNote = new QLabel("说明：系统兼容针式和热敏小票打印机，\n"
                                 "      只需在电脑或POS机安装好小票打印机，\n"
                                 "      并将小票打印机设为默认打印机即可。",
                                 this);
    switchesRow->addWidget(printNote, 1);
    layout->addLayout(switchesRow);

    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton("确定F2", this);
    m_ok->setObjectName("okbtn");
    m_close = new QPushButton("关闭Esc", this);
    m_close->setObjectName("closebtn");
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // F2 and Esc go through bindKey to these same buttons, so keys and clicks share one path; Esc
    // rejects the dialog without saving.
    connect(m_ok, &QPushButton::clicked, this, &TSysForm::save);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, m_ok);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

void TSysForm::showEvent(QShowEvent* event)
{
    // The base class runs first, then the record is reloaded, so reopening the window discards
    // edits left unsaved at an earlier showing.
    PosWindow::showEvent(event);
    load();
    m_company->setFocus();
}

void TSysForm::load()
{
    // When guarded returns false, the function stops before touching any control, and m_loaded
    // keeps whatever it held before.
    if (!guarded([this] { m_loaded = sysparams::load(store()); }))
        return;
    const sysparams::SysParams& p = m_loaded;
    m_company->setText(p.companyName);
    m_address->setText(p.address);
    m_phone->setText(p.phone);
    m_posNote->setText(p.posNote);
    m_fax->setText(p.fax);
    m_docNote->setText(p.docNote);
    m_remark->setText(p.remark);
    m_print->setChecked(p.printReceipt);
    m_drawer->setChecked(p.cashDrawer);
    m_display->setChecked(p.customerDisplay);
    // A price rule other than the two choices shows neither and is kept.
    m_price->setExclusive(false);
    // Exclusivity is switched off here because a checked button in an exclusive group cannot be
    // cleared with setChecked(false). The stored value is trimmed before comparing, so one with
    // trailing spaces still matches its button's caption.
    for (QAbstractButton* b : m_price->buttons())
        b->setChecked(b->text() == p.price.trimmed());
    m_price->setExclusive(true);
    // findText returns -1 for an empty or unknown port, which leaves the combo with no current
    // item.
    m_com->setCurrentIndex(m_com->findText(p.comPort.trimmed()));
}

sysparams::SysParams TSysForm::fromControls() const
{
    // Starting from m_loaded keeps every field this window has no control for. It also keeps the
    // price and port below when nothing is chosen.
    sysparams::SysParams p = m_loaded;
    p.companyName = m_company->text();
    p.address = m_address->text();
    p.phone = m_phone->text();
    p.posNote = m_posNote->text();
    p.fax = m_fax->text();
    p.docNote = m_docNote->text();
    p.remark = m_remark->text();
    p.printReceipt = m_print->isChecked();
    p.cashDrawer = m_drawer->isChecked();
    p.customerDisplay = m_display->isChecked();
    // No checked button means the stored price matched neither caption, so the loaded price is
    // kept.
    if (QAbstractButton* chosen = m_price->checkedButton())
        p.price = chosen->text();
    // Index -1 means the stored port was not one of the two offered, so it is kept as it was.
    if (m_com->currentIndex() >= 0)
        p.comPort = m_com->currentText();
    return p;
}

void TSysForm::save()
{
    // The record is read from the controls once, so the same value both goes to the store and
    // becomes m_loaded.
    const sysparams::SysParams p = fromControls();
    if (guarded([&] { sysparams::save(store(), p); })) {
        // m_loaded follows only a successful write. After a failure the boxes keep the user's
        // edits, but the next merge still starts from the last loaded record.
        m_loaded = p;
        messages::show(this, sysparams::kSaved);
    }
}

} // namespace xmpos
