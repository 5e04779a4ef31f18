/*
 * Implements the window shared by sales returns, purchases, purchase returns, transfers and
 * write-offs on top of Tmdform. The constructor adapts the header captions, the party box, the
 * price caption and the grid columns to the kind, and routes Enter, Tab or a click out of the
 * price box to jgExit. jgExit passes the product, quantity, price and discount texts to
 * addEntryLine; on success it clears the entry boxes and re-reads the lines, and on an
 * EntryRefused it puts the focus in the box the refusal names. checkout either commits the
 * document here or hands it to Tmdform::checkout, and printNote fills a report that showNote
 * displays.
 */
#include "documents/ui/lineentryform.h"

#include "documents/documentcommit.h"
#include "documents/ui/documenttexts.h"
#include "documents/workinglines.h"
#include "print/printerror.h"
#include "print/report.h"
#include "session/sysparams.h"
#include "store/numbers.h"
#include "store/storeerror.h"
#include "widgets/messages.h"
#include "widgets/reportpreview.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace xmpos {
namespace {

bool isEnter(const QKeyEvent* key)
{
    // Enter from the main keyboard or the keypad; with Shift, Ctrl or any other modifier held it
    // does not count as Enter.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

QLabel* labelAt(QGridLayout* layout, int row, int column)
{
    // An empty cell gives no item, and a widget that is not a QLabel gives nullptr, so callers
    // must check the result.
    QLayoutItem* item = layout->itemAtPosition(row, column);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

// Only these two kinds are committed in the entry window; every other kind goes through the
// checkout.
bool committedHere(DocKind kind) { return kind == DocKind::Transfer || kind == DocKind::WriteOff; }

} // namespace

TLineEntryForm::TLineEntryForm(AppWindows& app, DocKind kind, QWidget* parent) : Tmdform(app, kind, parent)
{
    // Only the sales return is priced on the sale side: its price caption, its money-formatted
    // amount and the extra cost column all depend on this flag.
    const bool saleSide = kind == DocKind::SaleReturn;
    switch (kind) {
    case DocKind::SaleReturn:
        gysLabel->setText("客户：");
        break;
    case DocKind::Transfer:
        // On a transfer, the warehouse caption at row 1, column 0 becomes the source warehouse and
        // the party box becomes the target warehouse.
        if (QLabel* l = labelAt(headerLayout(), 1, 0))
            l->setText("调出仓库：");
        gysLabel->setText("调入仓库：");
        break;
    case DocKind::WriteOff:
        // No party on a write-off: the box, its list and its key are gone.
        for (QWidget* w : std::initializer_list<QWidget*>{gysLabel, gys, sgys, labelAt(headerLayout(), 1, 9)})
            if (w)
                w->setVisible(false);
        // Every action of this window with the F8 shortcut is disabled; in Tmdform, F8 drops down
        // the party list, which a write-off does not show.
        for (QAction* a : actions())
            if (a->shortcut() == QKeySequence(Qt::Key_F8))
                a->setEnabled(false);
        break;
    default:
        gysLabel->setText("供应商：");
        break;
    }
    jgLabel->setText(saleSide ? "退价：" : "进价：");
    if (!saleSide)
        sp->setToolTip("输入 编号 条码 名称  拼音码 五笔码");
    if (kind == DocKind::Purchase) {
        // The purchase takes today's date and the logged-in operator as they are.
        czy->setEnabled(false);
        rq->setEnabled(false);
        gzbtn->setText("结账 PageDown");
    }

    const QString price = saleSide ? "售价" : "进价";
    // The amount column is money-formatted for a sales return and formatted with thousands
    // separators for the other kinds.
    GridColumn amount = saleSide ? GridColumn::money("金额", 75) : GridColumn::thousands("金额", 75);
    QList<GridColumn> columns = {GridColumn::text("编号", 115),
                                 GridColumn::text("名称", 120),
                                 GridColumn::text("型号", 70),
                                 GridColumn::text("规格", 70),
                                 GridColumn::plain("数量", 50).withSum(),
                                 GridColumn::text("单位", 40),
                                 GridColumn::money(price, 65),
                                 amount.withSum()};
    if (saleSide)
        columns << GridColumn::money("成本", 75).withSum();
    setGridColumns(columns);
    // Column 8 is the cost column appended just above; it is hidden from view but still feeds the
    // footer sum.
    if (saleSide)
        spgrid->view()->setColumnHidden(8, true);

    // jg takes its own Enter, as sp does in Tmdform: the filter below turns that Enter into
    // jgExit.
    jg->setProperty("handlesEnter", true);
    jg->installEventFilter(this);

    connect(prnbtn, &QPushButton::clicked, this, [this] { printNote(); });
    bindKey(Qt::Key_F5, prnbtn);
    // The default shows a preview; since the member is public, it can be replaced to show the
    // report some other way.
    showNote = [this](const print::Report& r) { previewReport(this, r); };
}

QWidget* TLineEntryForm::firstFocus() const
{
    // Purchases, purchase returns and transfers start in the party box; sales returns and
    // write-offs start in the product box.
    switch (kind().kind) {
    case DocKind::Purchase:
    case DocKind::PurchaseReturn:
    case DocKind::Transfer:
        return gys;
    default:
        return sp;
    }
}

// Maps the box named by an EntryRefused to its widget; Product and None fall through to the
// product box.
QWidget* TLineEntryForm::boxFor(EntryBox box) const
{
    switch (box) {
    case EntryBox::Party:
        return gys;
    case EntryBox::Quantity:
        return sl;
    case EntryBox::Price:
        return jg;
    case EntryBox::Discount:
        return zk;
    case EntryBox::Product:
    case EntryBox::None:
        break;
    }
    return sp;
}

void TLineEntryForm::formShow()
{
    Tmdform::formShow();
    sl->clear();
    jg->clear();
    // This runs after the base formShow has already focused sp, so the kind's first box is the one
    // that ends up with the focus.
    firstFocus()->setFocus(Qt::OtherFocusReason);
}

bool TLineEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == jg) {
        // The Enter is consumed here, so it does not also move the focus on like a Tab.
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            jgExit();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only Tab and the mouse add the line; Backtab and focus moved by code do not. The
            // call is deferred so that it runs after the focus change is finished.
            if (reason == Qt::TabFocusReason || reason == Qt::MouseFocusReason)
                QTimer::singleShot(0, this, [this] { jgExit(); });
        }
    }
    return Tmdform::eventFilter(watched, event);
}

void TLineEntryForm::changeEvent(QEvent* event)
{
    // Back from a message or a dialog, the operator goes on in the box the
    // window had sent him to, not always in the product box.
    QWidget* keep = nullptr;
    // The focus widget is read before the base changeEvent runs, because that handler moves the
    // focus to sp.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        keep = focusWidget();
    Tmdform::changeEvent(event);
    // The remembered box gets the focus back only if it still shows and takes input.
    if (keep && keep != sp && keep->isVisible() && keep->isEnabled())
        keep->setFocus(Qt::OtherFocusReason);
}

void TLineEntryForm::processProductBox()
{
    // A transfer whose two warehouses are the same is refused before any lookup, and the operator
    // is sent to the target box.
    if (kind().kind == DocKind::Transfer && sameWarehouses(ck->text(), gys->text())) {
        messages::show(this, kSameWarehouses, messages::kCaption, messages::Icon::Plain);
        gys->setFocus(Qt::OtherFocusReason);
        return;
    }
    Tmdform::processProductBox();
}

void TLineEntryForm::productChosen(const QVariantMap& product)
{
    Tmdform::productChosen(product);
    sl->setFocus(Qt::OtherFocusReason);
}

bool TLineEntryForm::jgExit()
{
    // Guards against re-entry: a second call while a line is still being added, for example from a
    // queued focus-out, adds nothing and returns false.
    if (m_adding)
        return false;
    m_adding = true;
    bool refused = false;
    // An EntryRefused is caught inside the guarded work, so it counts as a refusal and not as a
    // failure; guarded returns false only for other failures.
    const bool ok = guarded([&] {
        try {
            addEntryLine(store(), kind(), documentHeader(), {sp->text(), sl->text(), jg->text(), zk->text()});
        } catch (const EntryRefused& r) {
            messages::show(this, r.message(), messages::kCaption, messages::Icon::Plain);
            boxFor(r.box())->setFocus(Qt::OtherFocusReason);
            refused = true;
        }
    });
    m_adding = false;
    // When the line was refused or failed, the typed texts stay in their boxes so they can be
    // corrected.
    if (!ok || refused)
        return false;
    sp->clear();
    sl->clear();
    jg->clear();
    sp->setFocus(Qt::OtherFocusReason);
    // A failed reload does not undo the added line, so the method still returns true.
    guarded([this] { reloadLines(); });
    return true;
}

void TLineEntryForm::checkout()
{
    if (committedHere(kind().kind)) {
        commitHere();
        return;
    }
    // A total of zero or less is refused before the checkout opens.
    if (!(amountTotal() > 0)) {
        messages::show(this, kNothingToCheckOut, messages::kCaption, messages::Icon::Plain);
        return;
    }
    Tmdform::checkout();
}

void TLineEntryForm::commitHere()
{
    // The question comes first; the discount and then the date are checked only after the operator
    // has said yes.
    if (!messages::ask(this, documentTexts(kind().kind).commitQuestion))
        return;
    bool ok = false;
    // The parsed discount is also needed in the catch below: when a refused commit has a discount
    // of zero or less, the focus goes to zk.
    const double d = discount(&ok);
    if (!ok) {
        messages::warn(this, kDiscountNotNumber);
        zk->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isDocumentDate(rq->text())) {
        messages::warn(this, kBadDate);
        rq->setFocus(Qt::OtherFocusReason);
        return;
    }
    DocumentHeader header = documentHeader();
    // Only a transfer has a party in its master row: the target warehouse.
    if (kind().kind != DocKind::Transfer)
        header.party.clear();
    bool refused = false;
    const bool done = guarded([&] {
        try {
            // Only a CommitRefused is shown here with its own message; any other failure ends the
            // guarded work, and the window keeps the document.
            commitDocument(store(), ctx().clock(), kind(), header);
        } catch (const CommitRefused& e) {
            messages::warn(this, e.message());
            if (d <= 0)
                zk->setFocus(Qt::OtherFocusReason);
            refused = true;
        }
    });
    if (!done || refused)
        return;
    // Draws the next number and re-reads the lines for a new document.
    documentCommitted();
}

void TLineEntryForm::printNote()
{
    guarded([&] {
        // The layout is loaded from the program directory by kind; the texts come from the shop
        // parameters and the header boxes, and the rows from the working lines. Any failure stops
        // the work before showNote is called.
        print::Report report = print::Report::load(ctx().programDir(), kind().noteLayout);
        const sysparams::SysParams shop = sysparams::load(store());
        report.setTexts(noteTexts(shop, kind(), {rkbh->text(), gys->text(), ck->text(), czy->text(), rq->text()}));
        report.setRows(kind().noteDataset, workingLines(store(), kind()));
        report.setNow(ctx().clock().now());
        showNote(report);
    });
}

} // namespace xmpos
