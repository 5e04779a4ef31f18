/*
 * The shift settlement window. The cashier picks the outgoing and incoming operators from lists,
 * types both passwords, and may adjust the date and times the window fills in. Settling or
 * printing hands the input to a ShiftDesk, then shows the four summaries and the cash. The picked
 * rows live in m_out and m_in, input() reads the typed fields, and the last accepted result in
 * m_last feeds the receipt. After a settlement, the next showing moves the incoming operator into
 * the outgoing slot.
 */
#include "reports/ui/jbjsform.h"

#include "print/printerror.h"
#include "store/numbers.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/reportpreview.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {
namespace {

QLineEdit* edit(QWidget* parent, const char* name, bool password = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// The picker's label for a operator row: 工号, a blank and 姓名.
void fillPicker(QComboBox* picker, const QList<QVariantMap>& operators)
{
    // Blocking signals stops clear() and the index reset from sending change notifications while
    // the list is rebuilt. Index −1 leaves nothing picked, so the placeholder shows. Each item
    // carries its whole operator row, which the pick handlers read back.
    const QSignalBlocker block(picker);
    picker->clear();
    for (const QVariantMap& op : operators)
        picker->addItem(op.value("名称").toString(), op);
    picker->setCurrentIndex(-1);
}

// The sales grid gets two more columns, 来款金额 and 找回金额, matching the fields that only the sales
// sums carry.
QList<GridColumn> summaryColumns(bool sales)
{
    QList<GridColumn> c = {GridColumn::plain("合计数量", 100), GridColumn::money("单据金额", 100),
                           GridColumn::money("折后金额", 100), GridColumn::money("欠款金额", 100),
                           GridColumn::money("还款金额", 100)};
    if (sales)
        c << GridColumn::money("来款金额", 100) << GridColumn::money("找回金额", 100);
    return c;
}

} // namespace

TjbjsForm::TjbjsForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle(QStringLiteral("员工交班结算"));
    resize(1000, 650);
    setWindowState(Qt::WindowMaximized);

    m_sczy = new QComboBox(this);
    m_sczy->setObjectName("Sczy");
    m_sjby = new QComboBox(this);
    m_sjby->setObjectName("Sjby");
    for (QComboBox* p : {m_sczy, m_sjby}) {
        p->setMinimumWidth(160);
        p->setPlaceholderText(QStringLiteral("选择操作员"));
    }
    m_czy = edit(this, "czy");
    m_jby = edit(this, "jby");
    // The operators are picked from the lists, never typed.
    for (QLineEdit* e : {m_czy, m_jby}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(100);
    }
    m_cm = edit(this, "cm", true);
    m_jm = edit(this, "jm", true);
    m_sd = edit(this, "sd");
    m_ft = edit(this, "Ft");
    m_tt = edit(this, "Tt");
    // m_jbxj only displays the handover cash, in bold and 8 points larger.
    m_jbxj = edit(this, "jbxj");
    m_jbxj->setReadOnly(true);
    m_jbxj->setFocusPolicy(Qt::NoFocus);
    m_jbxj->setAlignment(Qt::AlignRight);
    QFont big = m_jbxj->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    m_jbxj->setFont(big);
    m_jbxj->setMaximumWidth(260);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("操作员："), this), 0, 0);
    head->addWidget(m_sczy, 0, 1);
    head->addWidget(m_czy, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("密码："), this), 0, 3);
    head->addWidget(m_cm, 0, 4);
    head->addWidget(new QLabel(QStringLiteral("接班员："), this), 1, 0);
    head->addWidget(m_sjby, 1, 1);
    head->addWidget(m_jby, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("密码："), this), 1, 3);
    head->addWidget(m_jm, 1, 4);
    head->addWidget(new QLabel(QStringLiteral("日期："), this), 2, 0);
    head->addWidget(m_sd, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("上班时间："), this), 2, 3);
    head->addWidget(m_ft, 2, 4);
    head->addWidget(new QLabel(QStringLiteral("下班时间："), this), 2, 5);
    head->addWidget(m_tt, 2, 6);
    head->setColumnStretch(7, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    // Each caption is both the grid's object name and its key in m_grids; showSummary looks the
    // grids up by the same four strings.
    for (const char* caption : {"商品销售：", "销售退货：", "商品入库：", "入库退货："}) {
        auto* grid = new SumGrid(this);
        grid->setObjectName(caption);
        grid->setColumns(summaryColumns(QString(caption) == "商品销售："));
        grid->setMinimumHeight(84); // the titles, the row of sums and the footer
        // One row of sums: nothing to scroll to when the window is as wide as the screen.
        grid->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this));
        layout->addWidget(grid, 1);
        m_grids.insert(caption, grid);
    }

    auto* cash = new QHBoxLayout;
    cash->addWidget(new QLabel(QStringLiteral("交班现金："), this));
    cash->addWidget(m_jbxj);
    cash->addStretch();
    m_settle = new QPushButton(QStringLiteral("结算 PageDown"), this);
    m_settle->setObjectName("BitBtn1");
    m_print = new QPushButton(QStringLiteral("打印交班小票F2"), this);
    m_print->setObjectName("BitBtn3");
    m_close = new QPushButton(QStringLiteral("关闭 Esc"), this);
    m_close->setObjectName("BitBtn2");
    cash->addWidget(m_settle);
    cash->addWidget(m_print);
    cash->addWidget(m_close);
    layout->addLayout(cash);

    auto* status = new QLabel(QStringLiteral("交班现金 =    销售折后金额 - 销售欠款 - 销售退货折后金额 +销售退货欠款"), this);
    status->setObjectName("StatusBar1");
    status->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(status);

    // The tab order follows the form: outgoing pick, its password, incoming pick, its password,
    // date, times, then the buttons. With Enter acting as Tab, the keyboard walks the same path.
    setTabOrder(m_sczy, m_cm);
    setTabOrder(m_cm, m_sjby);
    setTabOrder(m_sjby, m_jm);
    setTabOrder(m_jm, m_sd);
    setTabOrder(m_sd, m_ft);
    setTabOrder(m_ft, m_tt);
    setTabOrder(m_tt, m_settle);
    setTabOrder(m_settle, m_print);
    setTabOrder(m_print, m_close);

    connect(m_sczy, &QComboBox::activated, this, &TjbjsForm::SczyClick);
    connect(m_sjby, &QComboBox::activated, this, &TjbjsForm::SjbyClick);
    connect(m_settle, &QPushButton::clicked, this, &TjbjsForm::BitBtn1Click);
    connect(m_print, &QPushButton::clicked, this, &TjbjsForm::BitBtn3Click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_PageDown, m_settle);
    bindKey(Qt::Key_F2, m_print);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);

    // The receipt is shown through this member callable, so BitBtn3Click never calls the preview
    // directly.
    m_showReceipt = [this](const print::Report& r) { previewReport(this, r); };
}

void TjbjsForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // m_settled is set by any accepted settlement or print, so the rotation happens once, at the
    // next showing.
    if (m_settled) {
        // The settled shift is over: the operator who took the counter over
        // is the one whose shift is open now, and the next to be relieved.
        m_settled = false;
        m_out = m_in;
        m_in.clear();
        m_czy->setText(m_out.value("工号").toString());
        m_jby->clear();
    }
    // The date is reset to today at every showing, before takeTimes reads it to look up the start.
    m_sd->setText(ctx().clock().todayText());
    guarded([this] {
        const QList<QVariantMap> operators = reports::shiftOperators(store());
        fillPicker(m_sczy, operators);
        fillPicker(m_sjby, operators);
        // A picked operator stays picked when the window is opened again.
        if (!m_czy->text().isEmpty())
            m_sczy->setCurrentIndex(m_sczy->findText(m_out.value("名称").toString()));
        if (!m_jby->text().isEmpty())
            m_sjby->setCurrentIndex(m_sjby->findText(m_in.value("名称").toString()));
    });
    // The sums shown belong to the last settlement, not to the shift now open.
    clearSummary();
    if (m_czy->text().isEmpty()) {
        m_ft->clear();
        m_tt->clear();
    } else {
        takeTimes();
    }
    // Passwords are typed anew for every opening: the next person to open
    // the window must not find two operators' passwords waiting in it.
    m_cm->clear();
    m_jm->clear();
    m_sczy->setFocus();
}

// The end is the clock's current time, and the start comes from shiftStart for the outgoing 工号 and
// the typed date. Without a login that day the start stays empty, and checkShift later asks for
// it.
void TjbjsForm::takeTimes()
{
    m_tt->setText(ctx().clock().timeText());
    guarded([this] { m_ft->setText(reports::shiftStart(store(), m_czy->text(), m_sd->text())); });
}

void TjbjsForm::SczyClick(int index)
{
    // An index out of range, such as −1, is ignored.
    if (index < 0 || index >= m_sczy->count())
        return;
    m_out = m_sczy->itemData(index).toMap();
    m_czy->setText(m_out.value("工号").toString());
    // Picking another outgoing operator refetches the times, since the start depends on that
    // operator's login. Picking the incoming operator does not.
    takeTimes();
}

void TjbjsForm::SjbyClick(int index)
{
    if (index < 0 || index >= m_sjby->count())
        return;
    m_in = m_sjby->itemData(index).toMap();
    m_jby->setText(m_in.value("工号").toString());
}

// The 工号 values come from the read-only edits, the names and stored rows from the picked maps, and
// the passwords are the typed text.
reports::ShiftInput TjbjsForm::input() const
{
    reports::ShiftInput in;
    in.outgoing = {m_czy->text(), m_out.value("姓名").toString(), m_out, m_cm->text()};
    in.incoming = {m_jby->text(), m_in.value("姓名").toString(), m_in, m_jm->text()};
    in.date = m_sd->text();
    in.start = m_ft->text();
    in.end = m_tt->text();
    return in;
}

bool TjbjsForm::RunShiftSettlement(bool forPrint)
{
    reports::ShiftResult result;
    const bool stored = guarded([&] {
        const reports::ShiftInput in = input();
        result = forPrint ? m_desk.settleForPrint(store(), ctx().clock(), in) : m_desk.settle(store(), ctx().clock(), in);
    });
    // When guarded returns false, the method returns false without touching the display.
    if (!stored)
        return false;
    if (!result.ok()) {
        messages::show(this, result.check.message);
        // Outgoing and None fall through to the default, which puts the focus back on the outgoing
        // picker.
        switch (result.check.focus) {
        case reports::ShiftField::OutgoingPassword:
            m_cm->setFocus();
            break;
        case reports::ShiftField::IncomingPassword:
            m_jm->setFocus();
            break;
        case reports::ShiftField::Date:
            m_sd->setFocus();
            break;
        case reports::ShiftField::Start:
            m_ft->setFocus();
            break;
        case reports::ShiftField::End:
            m_tt->setFocus();
            break;
        default:
            m_sczy->setFocus();
            break;
        }
        return false;
    }
    // The accepted result is kept for the receipt and marks the window for the operator rotation
    // at its next showing.
    m_last = result;
    m_settled = true;
    showSummary(result.summary);
    return true;
}

void TjbjsForm::clearSummary()
{
    for (SumGrid* grid : m_grids)
        grid->setRows({});
    m_jbxj->clear();
}

void TjbjsForm::showSummary(const reports::ShiftSummary& s)
{
    m_grids.value("商品销售：")->setRows({s.sales});
    m_grids.value("销售退货：")->setRows({s.salesReturns});
    m_grids.value("商品入库：")->setRows({s.purchases});
    m_grids.value("入库退货：")->setRows({s.purchaseReturns});
    m_jbxj->setText(formatMoney(s.handoverCash));
}

void TjbjsForm::BitBtn1Click()
{
    if (RunShiftSettlement())
        messages::show(this, reports::kShiftDone);
}

print::Report TjbjsForm::handoverReceipt()
{
    // The layout file is loaded from the program directory on each print. The texts come from the
    // last accepted result, with the current time as the print time.
    print::Report r = print::Report::load(ctx().programDir(), reports::kHandoverLayout);
    r.setTexts(reports::handoverTexts(m_last.summary, m_last.check.window, ctx().session(), ctx().clock().now()));
    r.setNow(ctx().clock().now());
    return r;
}

void TjbjsForm::BitBtn3Click()
{
    // Printing settles first. Right after a settlement of the same input, the desk returns the
    // stored totals instead of recording again.
    if (!RunShiftSettlement(true))
        return;
    guarded([&] {
        m_showReceipt(handoverReceipt());
    });
}

} // namespace xmpos
