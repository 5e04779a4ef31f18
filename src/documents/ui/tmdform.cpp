/*
 * Implements the entry window that every document kind builds on: a header of number, operator,
 * date, warehouse, discount and party, a grid of working lines kept in the store, the totals, and
 * a product, quantity and price row. Each change to the lines goes to the store first, and the
 * grid is then re-read with reloadLines. A product text leaves sp through processProductBox, which
 * tries a scale code, then a product lookup, and either fills sp and jg through productChosen or
 * opens the product picker. renumber draws a document number and remembers it in m_drawnNumber;
 * releaseNumber gives it back only while rkbh still shows it. A show made by the program resets
 * the document in formShow, and each activation re-reads the lines.
 */
#include "documents/ui/tmdform.h"

#include "catalogue/lookups.h"
#include "catalogue/productsearch.h"
#include "documents/numbering.h"
#include "documents/ui/documenttexts.h"
#include "documents/ui/selegdform.h"
#include "documents/ui/selespform.h"
#include "documents/workinglines.h"
#include "store/numbers.h"
#include "store/textfold.h"
#include "widgets/appstyle.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// "Money green": the colour of the box that has the focus.
const QColor kFocusColour(192, 220, 192);

// Read-only boxes are also kept out of the tab chain.
QLineEdit* readOnlyBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit* box(QWidget* parent, const QString& name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    return b;
}

// Buttons never take the focus, so the keyboard stays in the boxes; each button is reached through
// its bound key.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Used for the quantity and amount totals: large, bold and right-aligned.
QLineEdit* totalBox(QWidget* parent, const QString& name)
{
    QLineEdit* b = readOnlyBox(parent, name);
    QFont f = b->font();
    f.setPointSize(22);
    f.setBold(true);
    b->setFont(f);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setMinimumWidth(180);
    return b;
}

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

Tmdform::Tmdform(AppWindows& app, DocKind kind, QWidget* parent)
    : PosWindow(app, parent), m_kind(documentKind(kind))
{
    setWindowTitle(documentTexts(m_kind.kind).title + "---" + kAppTitle);
    resize(1000, 680);

    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(documentTexts(m_kind.kind).title, this);
    Label1->setObjectName("Label1");
    QFont titleFont = Label1->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);

    // TLineEntryForm finds captions by their cell: row 1, column 0 is the warehouse caption and
    // row 1, column 9 the F8 hint. Moving these cells breaks its relabelling.
    m_header = new QGridLayout;
    rkbh = readOnlyBox(this, "rkbh");
    czy = readOnlyBox(this, "czy");
    rq = box(this, "rq");
    ck = box(this, "ck");
    sck = new QComboBox(this);
    sck->setObjectName("sck");
    zk = box(this, "zk");
    gysLabel = new QLabel("供应商：", this);
    gysLabel->setObjectName("gysLabel");
    gys = box(this, "gys");
    sgys = new QComboBox(this);
    sgys->setObjectName("sgys");
    // Room for a supplier's full name such as "浙江食品供应链有限公司".
    gys->setMinimumWidth(200);
    m_header->addWidget(new QLabel("单据编号：", this), 0, 0);
    m_header->addWidget(rkbh, 0, 1, 1, 2);
    m_header->addWidget(new QLabel("操作员：", this), 0, 3);
    m_header->addWidget(czy, 0, 4);
    m_header->addWidget(new QLabel("日期：", this), 0, 5);
    m_header->addWidget(rq, 0, 6, 1, 2);
    m_header->addWidget(new QLabel("仓库：", this), 1, 0);
    m_header->addWidget(ck, 1, 1);
    m_header->addWidget(sck, 1, 2);
    m_header->addWidget(new QLabel("F7", this), 1, 3);
    m_header->addWidget(new QLabel("折扣：", this), 1, 4);
    m_header->addWidget(zk, 1, 5);
    m_header->addWidget(gysLabel, 1, 6);
    m_header->addWidget(gys, 1, 7);
    m_header->addWidget(sgys, 1, 8);
    m_header->addWidget(new QLabel("F8", this), 1, 9);
    layout->addLayout(m_header);

    spgrid = new SumGrid(this);
    spgrid->setObjectName("spgrid");
    spgrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(spgrid, 1);

    auto* totals = new QHBoxLayout;
    slhj = totalBox(this, "slhj");
    je = totalBox(this, "je");
    hjcb = readOnlyBox(this, "hjcb");
    // The cost total is kept in a hidden box.
    hjcb->setVisible(false);
    totals->addWidget(new QLabel("数量：", this));
    totals->addWidget(slhj);
    totals->addWidget(new QLabel("(件)", this));
    totals->addSpacing(30);
    totals->addWidget(new QLabel("金额：", this));
    totals->addWidget(je);
    totals->addWidget(new QLabel("(元)", this));
    totals->addWidget(hjcb);
    totals->addStretch();
    layout->addLayout(totals);

    auto* entry = new QHBoxLayout;
    sp = box(this, "sp");
    // sp takes its own Enter in eventFilter below rather than passing it on like a Tab.
    sp->setProperty("handlesEnter", true);
    QFont spFont = sp->font();
    spFont.setPointSize(14);
    sp->setFont(spFont);
    sp->setMinimumWidth(260);
    sl = box(this, "sl");
    jg = box(this, "jg");
    auto* spLabel = new QLabel("  商 品：\n(查找 F10)", this);
    entry->addWidget(spLabel);
    entry->addWidget(sp, 2);
    slLabel = new QLabel("数量：", this);
    slLabel->setObjectName("slLabel");
    jgLabel = new QLabel("价格：", this);
    jgLabel->setObjectName("jgLabel");
    entry->addWidget(slLabel);
    entry->addWidget(sl);
    entry->addWidget(jgLabel);
    entry->addWidget(jg);
    entry->addStretch();
    layout->addLayout(entry);

    m_buttons = new QHBoxLayout;
    gdbtn = button(this, "gdbtn", "挂单 F2");
    qdbtn = button(this, "qdbtn", "取单 F3");
    delbtn = button(this, "delbtn", "删除 F4");
    gzbtn = button(this, "gzbtn", "结帐 PageDown ");
    prnbtn = button(this, "prnbtn", "预览打印 F5");
    exitbtn = button(this, "exitbtn", "退出 Esc");
    for (QPushButton* b : {gdbtn, qdbtn, delbtn, gzbtn, prnbtn, exitbtn})
        m_buttons->addWidget(b);
    layout->addLayout(m_buttons);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // Three empty panels, named StatusPanel0 to StatusPanel2.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        StatusBar1->addWidget(panel, 1);
    }
    layout->addWidget(StatusBar1);

    // Tab moves through rq, ck, zk, gys, sp, sl and then jg.
    setTabOrder(rq, ck);
    setTabOrder(ck, zk);
    setTabOrder(zk, gys);
    setTabOrder(gys, sp);
    setTabOrder(sp, sl);
    setTabOrder(sl, jg);

    for (QLineEdit* b : {sp, sl, jg})
        keepFocusColour(b);
    sp->installEventFilter(this);
    setEnterAsTab(this);

    // Picking from a list copies the name into its box; the box itself stays editable, so a name
    // can also be typed.
    connect(sck, &QComboBox::activated, this, [this](int i) { ck->setText(sck->itemText(i)); });
    connect(sgys, &QComboBox::activated, this, [this](int i) { gys->setText(sgys->itemText(i)); });
    connect(gdbtn, &QPushButton::clicked, this, [this] { gdbtnClick(); });
    connect(qdbtn, &QPushButton::clicked, this, [this] { qdbtnClick(); });
    connect(delbtn, &QPushButton::clicked, this, [this] { delbtnClick(); });
    connect(gzbtn, &QPushButton::clicked, this, [this] { checkout(); });
    connect(exitbtn, &QPushButton::clicked, this, [this] { exitbtnClick(); });

    bindKey(Qt::Key_F2, gdbtn);
    bindKey(Qt::Key_F3, qdbtn);
    bindKey(Qt::Key_F4, delbtn);
    bindKey(Qt::Key_PageDown, gzbtn);
    bindKey(Qt::Key_Escape, exitbtn);
    bindKey(Qt::Key_F7, [this] { dropDownWarehouses(); });
    bindKey(Qt::Key_F8, [this] { dropDownParties(); });
    bindKey(Qt::Key_F10, [this] { openProductPicker(); });
}

Tmdform::~Tmdform()
{
    // The shared pickers are reparented to the window that opened them last;
    // they belong to the program's window list, not to this window.
    for (PosWindow* w : findChildren<PosWindow*>(Qt::FindDirectChildrenOnly))
        w->setParent(nullptr);
}

void Tmdform::setGridColumns(const QList<GridColumn>& columns) { spgrid->setColumns(columns); }

void Tmdform::keepFocusColour(QLineEdit* b)
{
    b->setAutoFillBackground(true);
    b->installEventFilter(this);
}

bool Tmdform::eventFilter(QObject* watched, QEvent* event)
{
    auto* b = qobject_cast<QLineEdit*>(watched);
    // Only sp, sl and jg are handled here: their background turns green while they have the focus
    // and white when they lose it.
    if (b && (b == sp || b == sl || b == jg)) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            QPalette p = b->palette();
            p.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? kFocusColour : QColor(Qt::white));
            b->setPalette(p);
        }
        if (b == sp && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            // Handled here, at once: a scanner's next code may already be queued behind this Enter.
            processProductBox();
            return true;
        }
        if (b == sp && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab, Backtab or a click out of sp processes its text. The call is deferred until the
            // focus has moved, and a focus change made by code does not trigger it.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
                QTimer::singleShot(0, this, [this] { processProductBox(); });
        }
    }
    return PosWindow::eventFilter(watched, event);
}

void Tmdform::showEvent(QShowEvent* event)
{
    // A spontaneous show, one coming from the window system such as a restore, leaves the document
    // as it is; only a show made by the program starts a new one.
    if (!event->spontaneous())
        formShow();
    PosWindow::showEvent(event);
}

void Tmdform::changeEvent(QEvent* event)
{
    PosWindow::changeEvent(event);
    // Only becoming the active window re-reads the lines; losing activation does nothing.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Back from a dialog: the lines may have changed. A failure here goes to
    // the status bar, not to a box whose closing would activate us again.
    try {
        reloadLines();
        StatusBar1->clearMessage();
    } catch (const StoreError& e) {
        StatusBar1->showMessage(e.message());
    }
    // The focus always returns to sp here; TLineEntryForm moves it back to the box that was in use
    // before.
    sp->setFocus(Qt::OtherFocusReason);
}

void Tmdform::formShow()
{
    // Nothing typed for the last document is taken for the next one.
    sp->clear();
    guarded([this] {
        reloadLists();
        // The order matters: releaseNumber must come before renumber, because renumber clears
        // m_drawnNumber and the old number could then never be given back.
        emptyWorkingLines(store(), m_kind);
        releaseNumber();
        renumber();
        czy->setText(ctx().session().operatorId);
        rq->setText(ctx().clock().todayText());
        // The first warehouse in the list is the default; with no warehouses the box stays empty.
        ck->setText(sck->count() > 0 ? sck->itemText(0) : QString());
        // A discount of 1 is the default for a new document.
        zk->setText("1");
        reloadLines();
    });
    sp->setFocus(Qt::OtherFocusReason);
}

void Tmdform::reloadLists()
{
    sck->clear();
    sck->addItems(lookups::warehouseNames(store()));
    // No item is shown as selected; only picking an item copies its text into the box.
    sck->setCurrentIndex(-1);
    sgys->clear();
    sgys->addItems(partyNames());
    sgys->setCurrentIndex(-1);
}

QStringList Tmdform::partyNames() { return lookups::partyNames(store(), m_kind.kind); }

void Tmdform::reloadLines()
{
    // The line with the same id as the current one stays current. If that id is gone, the last row
    // is chosen: with 3 lines that is row 2, and with no lines it is row -1.
    const qint64 keep = currentLineId();
    const QList<QVariantMap> lines = workingLines(store(), m_kind);
    spgrid->setRows(lines);
    int row = lines.size() - 1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].value(kLineId).toLongLong() == keep)
            row = i;
    spgrid->setCurrentRow(row);
    m_totals = lineTotals(lines);
    // The footer adds up the lines as they are shown, as the total does.
    spgrid->setFooterSums({{"数量", m_totals.quantity.toDouble()},
                           {"金额", m_totals.amount.toDouble()},
                           {"成本", m_totals.cost.toDouble()}});
    slhj->setText(m_totals.quantityText());
    je->setText(m_totals.amountText());
    hjcb->setText(m_totals.costText());
}

void Tmdform::renumber()
{
    // Cleared before drawing, so if nextDocumentNumber fails, releaseNumber will not hand back a
    // number that was drawn earlier.
    m_drawnNumber.clear();
    rkbh->setText(nextDocumentNumber(store(), m_kind, ctx().clock().today()));
    m_drawnNumber = rkbh->text();
}

void Tmdform::releaseNumber()
{
    const QString number = m_drawnNumber;
    m_drawnNumber.clear();
    // A number is given back only while rkbh still shows it. It is cleared before the store call,
    // so a failed release is not tried again.
    if (!number.isEmpty() && rkbh->text() == number)
        releaseDocumentNumber(store(), m_kind, number, ctx().clock().today());
}

QVariantMap Tmdform::currentLine() const { return spgrid->currentRecord(); }

qint64 Tmdform::currentLineId() const
{
    const QVariantMap line = currentLine();
    // -1 when no line is current, for example when the grid is empty.
    return line.contains(kLineId) ? line.value(kLineId).toLongLong() : -1;
}

// parseAmount sets ok to false when zk does not hold a number.
double Tmdform::discount(bool* ok) const { return parseAmount(zk->text(), ok); }

DocumentHeader Tmdform::documentHeader() const
{
    DocumentHeader h;
    h.number = rkbh->text();
    h.operatorId = czy->text();
    h.date = rq->text();
    h.party = gys->text();
    h.warehouse = ck->text();
    h.discount = discount();
    return h;
}

void Tmdform::documentCommitted()
{
    guarded([this] {
        // A committed document keeps its number: renumber draws a new one without releasing the
        // old.
        renumber();
        reloadLines();
    });
    sp->setFocus();
}

void Tmdform::documentVoided()
{
    guarded([this] { reloadLines(); });
    sp->setFocus();
}

void Tmdform::productChosen(const QVariantMap& product)
{
    const QString code = product.value("编号").toString();
    // The price is taken from the column the kind names; an empty code or price leaves its box as
    // it was.
    const QString price = product.value(m_kind.priceColumn).toString();
    if (!code.isEmpty())
        sp->setText(code);
    if (!price.isEmpty())
        jg->setText(price);
}

void Tmdform::productFound(const QVariantMap& product) { productChosen(product); }

void Tmdform::scaledProductFound(const QVariantMap& product, const ScaleCode& code)
{
    productChosen(product);
    // The scale priced the label at the shop's sale price, whatever price
    // this kind of document proposes.
    const double labelPrice = product.value("售价").toDouble();
    // The quantity is derived from the scale code and the label's sale price, and is written with
    // 3 decimals, rounded half away from zero.
    sl->setText(scaleLine(code, labelPrice).quantity.toPlainText(3, Rounding::HalfAwayFromZero));
}

void Tmdform::productPickerClosed() { readyProductBox(); }

void Tmdform::readyProductBox()
{
    sp->setFocus(Qt::OtherFocusReason);
    sp->selectAll();
}

void Tmdform::focusProductBox() { sp->setFocus(); }

void Tmdform::applyRecalledHeader(const RecalledHeader& header)
{
    // The number this window drew is given back before the recalled document's number replaces it
    // in rkbh.
    guarded([this] { releaseNumber(); });
    rkbh->setText(header.number);
    // A field missing from the recalled header leaves its box as it was.
    if (header.warehouse)
        ck->setText(*header.warehouse);
    if (header.party)
        gys->setText(*header.party);
}

void Tmdform::recalled()
{
    sp->setFocus();
    guarded([this] { reloadLines(); });
}

void Tmdform::gdbtnClick()
{
    guarded([this] {
        // When holdDocument returns false, nothing was held; the number and the lines stay as they
        // are.
        if (!holdDocument(store(), m_kind, ctx().clock().today())) {
            messages::show(this, documentTexts(m_kind.kind).holdEmptyMessage, messages::kCaption, messages::Icon::Plain);
            return;
        }
        renumber();
        reloadLines();
    });
    sp->setFocus();
}

// The held-documents window is one shared instance, obtained from app() and opened modally.
void Tmdform::qdbtnClick() { app().get<TSeleGdForm>().open(*this); }

void Tmdform::delbtnClick()
{
    const qint64 line = currentLineId();
    // A line is deleted only when one is current and the operator says yes; the lines are re-read
    // in every case.
    if (line >= 0 && messages::ask(this, documentTexts(m_kind.kind).deleteLineQuestion))
        guarded([&] { deleteWorkingLine(store(), m_kind, line); });
    sp->setFocus();
    guarded([this] { reloadLines(); });
}

void Tmdform::checkout()
{
    // With no checkoutHandler set, PageDown does nothing.
    if (checkoutHandler)
        checkoutHandler(*this);
}

void Tmdform::exitbtnClick() { reject(); }

void Tmdform::reject()
{
    // Answering no keeps the window open. The working lines are emptied only when the kind asks
    // for it, but the drawn number is always given back.
    if (!messages::ask(this, documentTexts(m_kind.kind).closeQuestion))
        return;
    if (m_kind.emptiesOnClose)
        guarded([this] { emptyWorkingLines(store(), m_kind); });
    guarded([this] { releaseNumber(); });
    PosWindow::reject();
}

void Tmdform::dropDownWarehouses()
{
    sck->setFocus();
    sck->showPopup();
}

void Tmdform::dropDownParties()
{
    sgys->setFocus();
    sgys->showPopup();
}

void Tmdform::openProductPicker()
{
    // F10 opens the shared picker modally over the whole catalogue.
    app().get<TSeleSpForm>().open(*this, ProductSearch::everything(), true);
}

void Tmdform::processProductBox()
{
    // Guards against re-entry, such as a deferred focus-out arriving while a lookup is still
    // running.
    if (m_processing)
        return;
    // Codes typed in full-width mode are read, and shown, in their ASCII spelling.
    const QString text = foldFullWidth(sp->text());
    if (text != sp->text())
        sp->setText(text);
    if (text.isEmpty())
        return;
    m_processing = true;
    ScanResult found;
    ScaleScan scaled;
    const bool ok = guarded([&] {
        // A scale code is tried first; the ordinary product lookup runs only when the text is not
        // a scale code.
        scaled = lookupScaleCode(store(), text, ctx().settings().scale);
        if (scaled.outcome == ScaleScan::Outcome::NotScale)
            found = lookupProduct(store(), text);
    });
    m_processing = false;
    if (!ok)
        return;
    if (scaled.outcome == ScaleScan::Outcome::Found) {
        scaledProductFound(scaled.product, scaled.code);
        return;
    }
    if (scaled.outcome == ScaleScan::Outcome::Refused) {
        messages::warn(this, scaled.message);
        readyProductBox();
        return;
    }
    // Exactly one match fills the boxes. Several matches open the picker searching for the same
    // text, modal or not as productPickerWaits says.
    if (found.products.size() == 1) {
        productFound(found.products.first());
    } else if (found.several()) {
        app().get<TSeleSpForm>().open(*this, ProductSearch(text), productPickerWaits());
    } else {
        // Nothing found: said so; the text stays to be seen, selected so that
        // the next scan replaces it instead of running on behind it.
        messages::warn(this, QString(kNoProductFound).arg(text));
        readyProductBox();
    }
}

} // namespace xmpos
