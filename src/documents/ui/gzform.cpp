/*
 * Runs the checkout dialog that an entry window opens for kinds with a checkout tag. prepare fills
 * in the amount due from the entry's totals and discount, and the cashier types the paid amount.
 * Leaving that box accepts it through fkeditExit, which checks it, shows the change and, for a
 * sale, opens the drawer and prints the receipt. m_acceptedPaid remembers the accepted text, so a
 * second focus-out or the commit does not repeat those steps. TbtnClick commits through
 * commitDocument and tells the entry window; DbtnClick may empty the working lines and closes;
 * BbtnClick only closes.
 */
#include "documents/ui/gzform.h"

#include "devices/devices.h"
#include "devices/receiptprinter.h"
#include "documents/documentcommit.h"
#include "documents/ui/documenttexts.h"
#include "documents/ui/tmdform.h"
#include "documents/workinglines.h"
#include "print/printerror.h"
#include "print/report.h"
#include "session/sysparams.h"
#include "store/numbers.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// Builds one of the large right-aligned amount boxes; a read-only box only shows figures.
QLineEdit* amountBox(QWidget* parent, const QString& name, bool readOnly)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = box->font();
    f.setPointSize(28);
    f.setBold(true);
    box->setFont(f);
    box->setMinimumWidth(320);
    return box;
}

QLabel* amountLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSize(20);
    label->setFont(f);
    return label;
}

} // namespace

TGzForm::TGzForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TGzForm");
    setWindowTitle("销售结账");
    setWindowState(Qt::WindowMaximized);

    // These are hidden fields: gztype carries the kind's checkout tag and hjedit the total before
    // discount, and prepare sets both.
    gztype = new QLabel(this);
    gztype->setObjectName("gztype");
    gztype->hide();
    hjedit = new QLineEdit("0.00", this);
    hjedit->setObjectName("hjedit");
    hjedit->hide();

    lb1 = amountLabel(this, "lb1", "应收金额");
    dzedit = amountBox(this, "dzedit", true);
    // The due box never takes focus and the change box takes it only by a click, so Tab and Enter
    // skip both of them.
    dzedit->setFocusPolicy(Qt::NoFocus);
    lb2 = amountLabel(this, "lb2", "实收金额");
    fkedit = amountBox(this, "fkedit", false);
    // The filter watches the paid box for losing focus, which is where a payment gets accepted.
    fkedit->installEventFilter(this);
    lb3 = amountLabel(this, "lb3", "找回金额：");
    zhedit = amountBox(this, "zhedit", true);
    zhedit->setFocusPolicy(Qt::ClickFocus);
    zhedit->setStyleSheet("color: #c00000;");

    auto* grid = new QGridLayout;
    grid->addWidget(lb1, 0, 0);
    grid->addWidget(dzedit, 0, 1);
    grid->addWidget(lb2, 1, 0);
    grid->addWidget(fkedit, 1, 1);
    grid->addWidget(lb3, 2, 0);
    grid->addWidget(zhedit, 2, 1);

    Tbtn = new QPushButton("结账 Enter", this);
    Tbtn->setObjectName("Tbtn");
    Bbtn = new QPushButton("返回修改 Esc", this);
    Bbtn->setObjectName("Bbtn");
    Dbtn = new QPushButton("作废 F4", this);
    Dbtn->setObjectName("Dbtn");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Tbtn);
    buttons->addWidget(Bbtn);
    buttons->addWidget(Dbtn);

    auto* note = new QLabel("说明：如在系统参数设置了结账并打印小票，\n"
                            "      则必须先安装好小票打印机或虚拟打印机，\n"
                            "      否则，有可能会出现由于无法打印引起的异常。\n"
                            "\n"
                            "      本软件支持各型号打印机。",
                            this);
    note->setObjectName("Label1");

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(grid);
    layout->addSpacing(24);
    layout->addLayout(buttons);
    layout->addSpacing(24);
    layout->addWidget(note);
    layout->addStretch();

    // The cashier types the amount, Enter accepts it, Enter again commits.
    setTabOrder(fkedit, Tbtn);
    setTabOrder(Tbtn, Bbtn);
    setTabOrder(Bbtn, Dbtn);
    setEnterAsTab(this);

    connect(Tbtn, &QPushButton::clicked, this, [this] { TbtnClick(); });
    connect(Bbtn, &QPushButton::clicked, this, [this] { BbtnClick(); });
    connect(Dbtn, &QPushButton::clicked, this, [this] { DbtnClick(); });
    bindKey(Qt::Key_Escape, Bbtn);
    bindKey(Qt::Key_F4, Dbtn);
}

bool TGzForm::prepare(Tmdform& entry)
{
    const DocumentKind& kind = entry.kind();
    // Kinds without a checkout tag are not checked out here; false means nothing was prepared.
    if (kind.checkoutTag.isEmpty())
        return false;
    bool ok = false;
    const double discount = entry.discount(&ok);
    // A bad discount or a refused total is reported on the entry window, and the dialog's earlier
    // state, m_entry included, is left as it was.
    if (!ok) {
        messages::show(&entry, kDiscountNotNumber);
        return false;
    }
    DocumentAmounts amounts;
    try {
        amounts = documentAmounts(entry.totals(), discount);
    } catch (const CommitRefused& e) {
        messages::show(&entry, e.message());
        return false;
    }
    // The dialog is bound to this entry, and any earlier accepted payment is forgotten, only once
    // both checks have passed.
    m_entry = &entry;
    m_acceptedPaid.clear();
    gztype->setText(kind.checkoutTag);
    const DocumentTexts& texts = documentTexts(kind.kind);
    setWindowTitle(texts.checkoutCaption);
    lb1->setText(texts.dueLabel);
    lb2->setText(texts.paidLabel);
    // hjedit gets the total before discount and dzedit the amount due after it; the paid and
    // change boxes start empty.
    hjedit->setText(formatMoney(amounts.beforeDiscount));
    dzedit->setText(formatMoney(amounts.due));
    fkedit->clear();
    zhedit->clear();
    return true;
}

void TGzForm::openFor(Tmdform& entry)
{
    // exec runs the dialog modally, so openFor returns only after a commit, a void or Esc closes
    // it.
    if (prepare(entry))
        exec();
}

void TGzForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // Each time the dialog appears, the paid box takes focus and the amount due goes to the
    // customer display.
    fkedit->setFocus();
    showOnDisplay();
}

bool TGzForm::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the paid box by Enter, Tab or a click elsewhere accepts the
    // payment; a message box taking the focus is not leaving it.
    if (watched == fkedit && event->type() == QEvent::FocusOut && isVisible()) {
        // The isVisible check keeps a dialog that is being hidden from accepting a payment.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            fkeditExit();
    }
    return PosWindow::eventFilter(watched, event);
}

bool TGzForm::fkeditExit()
{
    const QString text = fkedit->text().trimmed();
    // An empty box, or a dialog that was never prepared, accepts nothing.
    if (text.isEmpty() || !m_entry)
        return false;
    if (text == m_acceptedPaid)
        return true; // accepted already: the drawer and receipt are not repeated
    const QString refusal = paidRefusal(text);
    if (!refusal.isEmpty()) {
        // Nothing is opened, printed or committed for an amount that cannot be cash.
        zhedit->clear();
        messages::warn(this, refusal);
        fkedit->setFocus();
        fkedit->selectAll();
        return false;
    }
    const double paid = parseAmount(text, nullptr);
    // The box is rewritten with the formatted amount, and that text is what m_acceptedPaid keeps,
    // so later comparisons with the box text match.
    fkedit->setText(formatMoney(paid));
    const double due = parseNumber(dzedit->text(), nullptr);
    // When the payment covers the amount due, the change shows at once. A shortfall needs the
    // cashier's yes to a debt; a no leaves the payment unaccepted.
    if (due <= paid) {
        zhedit->setText(formatMoney(changeFor(paid, due)));
    } else {
        if (!messages::ask(this, "是否允许欠款？")) {
            fkedit->setFocus();
            return false;
        }
        zhedit->setText(formatMoney(changeFor(paid, due)));
        // As for a payment in full: the next Enter commits.
        Tbtn->setFocus(Qt::OtherFocusReason);
    }
    m_acceptedPaid = fkedit->text();
    // The drawer and receipt steps run for sales only, and once per accepted amount.
    if (m_entry->kind().kind == DocKind::Sale)
        salePaymentSteps();
    return true;
}

QString TGzForm::paidRefusal(const QString& text)
{
    // The checks run in this order, and the first that fails gives the message: not a number, too
    // many whole digits, not a valid amount, negative, or change above the configured ceiling. An
    // empty string means the amount is accepted.
    bool number = false;
    parseNumber(text, &number);
    if (!number)
        return QString("%1不是有效的金额，请重新输入！").arg(quotedEntry(text));
    // A scanned barcode is 8 to 14 digits; no till takes that much in cash.
    QString whole = text.section('.', 0, 0);
    // Only the part before the first dot counts, with the signs removed: "-12.50" leaves "12".
    whole.remove('+').remove('-');
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (whole.size() > kMaxPaidDigits && digits.match(whole).hasMatch())
        return QString("%1%2超过 %3 位整数，不可能是收取的现金，请重新输入！")
            .arg(lb2->text(), quotedEntry(text))
            .arg(kMaxPaidDigits);
    bool ok = false;
    const double paid = parseAmount(text, &ok);
    if (!ok)
        return amountRefusal(text);
    // A shortfall is taken as a debt after asking; an amount below nothing is a typing slip.
    if (paid < 0)
        return QString("%1不能是负数，请重新输入！").arg(lb2->text());
    const double due = parseNumber(dzedit->text(), nullptr);
    const double ceiling = ctx().settings().maxChange;
    // The ceiling is the maxChange setting; a change above it is taken as a mistyped amount.
    if (changeFor(paid, due) > ceiling)
        return QString("找回金额 %1 元超过找零上限 %2 元，请检查%3是否输错！")
            .arg(formatMoney(changeFor(paid, due)), formatMoney(ceiling), lb2->text());
    return {};
}

void TGzForm::salePaymentSteps()
{
    sysparams::SysParams params;
    if (!guarded([&] { params = sysparams::load(store()); }))
        return;
    const Settings& settings = ctx().settings();
    // drawerOnPrinter is true only when the setting is on and a receipt printer is named.
    const bool drawerOnPrinter = settings.drawerOnReceiptPrinter && !settings.receiptPrinter.isEmpty();
    // A drawer hanging on the receipt printer opens with the receipt's own
    // stream; without a receipt it gets the pulse alone.
    if (params.cashDrawer && !(drawerOnPrinter && params.printReceipt)) {
        // The pulse goes to the receipt printer's port when the drawer hangs there, and otherwise
        // to the drawer's own device.
        const QString failure =
            devices::openCashDrawer(drawerOnPrinter ? settings.receiptPrinter : settings.cashDrawerDevice);
        if (!failure.isEmpty()) {
            messages::error(this, failure);
            return; // the remaining steps are skipped; the sale can still be committed
        }
    }
    // kickDrawer is true exactly when the drawer is enabled but was skipped above, so the receipt
    // stream opens it.
    if (params.printReceipt)
        printReceipt(params.cashDrawer && drawerOnPrinter);
}

void TGzForm::printReceipt(bool kickDrawer)
{
    guarded([&] {
        // The parameters are loaded again here, and the working lines and the header are read at
        // print time, before the commit.
        sysparams::SysParams params = sysparams::load(store());
        const QList<QVariantMap> lines = workingLines(store(), m_entry->kind());
        const DocumentHeader header = m_entry->documentHeader();
        // The keys are the names of the receipt's text objects; the three amounts are parsed again
        // from the boxes and reformatted.
        const QMap<QString, QString> texts{{"mc", params.companyName},
                                           {"dz", params.address},
                                           {"tel", params.phone},
                                           {"th", header.till},
                                           {"syy", ctx().session().operatorId},
                                           {"sj", ctx().clock().nowText()},
                                           {"dh", header.number},
                                           {"zjs", devices::receiptQuantity(lineTotals(lines).quantity.toDouble())},
                                           {"ysje", formatMoney(parseNumber(dzedit->text(), nullptr))},
                                           {"ssje", formatMoney(parseNumber(fkedit->text(), nullptr))},
                                           {"zhje", formatMoney(parseNumber(zhedit->text(), nullptr))},
                                           {"sm", params.posNote}};
        const Settings& settings = ctx().settings();
        // A named receipt printer takes precedence, and the report template is then not used.
        if (!settings.receiptPrinter.isEmpty()) {
            // A thermal printer on its own port: the same values straight in ESC/POS.
            const QByteArray stream = devices::receiptStream({texts, lines}, settings.receiptWidth, kickDrawer);
            const QString failure = devices::sendToReceiptPrinter(settings.receiptPrinter, stream);
            if (!failure.isEmpty())
                messages::error(this, failure);
            return;
        }
        // Without a named receipt printer, the xpdy.fr3 report prints the same texts, with the
        // lines as its xpdyBdst rows.
        print::Report r = print::Report::load(ctx().programDir(), "xpdy.fr3");
        r.setTexts(texts);
        r.setRows("xpdyBdst", lines);
        r.setNow(ctx().clock().now());
        r.print(ctx().settings());
    });
}

void TGzForm::showOnDisplay()
{
    sysparams::SysParams params;
    // Nothing is shown unless the customerDisplay parameter is set; the due text goes, as it
    // stands in the box, to the serial device for comPort.
    if (!guarded([&] { params = sysparams::load(store()); }) || !params.customerDisplay)
        return;
    const QString failure =
        devices::showOnCustomerDisplay(ctx().settings().serialDevice(params.comPort), dzedit->text());
    if (!failure.isEmpty())
        messages::error(this, failure);
}

bool TGzForm::TbtnClick()
{
    if (!m_entry)
        return false;
    if (fkedit->text().trimmed().isEmpty()) {
        messages::show(this, "付款金额不能为空！");
        fkedit->setFocus();
        return false;
    }
    // A paid amount that was typed but not yet accepted, or that changed since, goes through
    // fkeditExit first; a refusal there or a declined debt stops the commit.
    if (fkedit->text().trimmed() != m_acceptedPaid && !fkeditExit())
        return false;

    Tmdform& entry = *m_entry;
    // The header and the paid amount are taken from the entry window and the box just before the
    // commit.
    const DocumentHeader header = entry.documentHeader();
    Payment payment;
    payment.paid = parseNumber(fkedit->text(), nullptr);
    bool refused = false;
    // done is false when guarded reports a failure, and refused marks a commit that was turned
    // down; either one keeps the dialog open.
    const bool done = guarded([&] {
        try {
            commitDocument(store(), ctx().clock(), entry.kind(), header, payment);
        } catch (const CommitRefused& e) {
            // Told plainly: the cashier goes back and mends the sale.
            messages::show(this, e.message());
            refused = true;
        }
    });
    if (!done || refused)
        return false;
    // The dialog closes before the entry window hears of the commit.
    m_acceptedPaid.clear();
    accept();
    entry.documentCommitted();
    return true;
}

void TGzForm::DbtnClick()
{
    if (!m_entry)
        return;
    Tmdform& entry = *m_entry;
    // The working lines are emptied only on a yes; whatever the answer, the dialog closes and the
    // entry window is told the document was voided.
    if (messages::ask(this, documentTexts(entry.kind().kind).voidQuestion))
        guarded([&] { emptyWorkingLines(store(), entry.kind()); });
    m_acceptedPaid.clear();
    reject();
    entry.documentVoided();
}

// Esc keeps the working lines and the binding to the entry window, and returns the cashier to
// editing.
void TGzForm::BbtnClick() { reject(); }

} // namespace xmpos
