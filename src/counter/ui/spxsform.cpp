/*
 * Sale entry window built on the general document entry form for DocKind::Sale. It adds
 * salesperson, till and a hidden member-flag label to the header. It hides the quantity and price
 * boxes and adds member card, lock, reprint and F11 quantity controls. Scans, picker choices and
 * scale labels all go through addProduct. addProduct checks the discount, writes the line through
 * the sale functions with the current header and moves the cursor to that product's line. The
 * customer box, member flag and salesperson go into documentHeader, and committing resets the
 * customer and flag for the next sale.
 */
#include "counter/ui/spxsform.h"

#include "counter/ui/dyxpform.h"
#include "documents/ui/gzform.h"

#include "counter/ui/editslform.h"
#include "counter/ui/hykform.h"
#include "documents/documentcommit.h"
#include "store/numbers.h"
#include "documents/workinglines.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace xmpos {

Tspxsform::Tspxsform(AppWindows& app, QWidget* parent) : Tmdform(app, DocKind::Sale, parent)
{
    setObjectName("Tspxsform");
    // The base form's gys box serves as the customer box on this screen.
    gysLabel->setText("客户：");

    ywy = new QLineEdit(this);
    ywy->setObjectName("ywy");
    jno = new QLineEdit(this);
    jno->setObjectName("jno");
    // The till number starts from the station settings but stays editable per sale.
    jno->setText(ctx().settings().tillNumber);
    hylab = new QLabel(this);
    hylab->setObjectName("hylab");
    hylab->setVisible(false);
    headerLayout()->addWidget(new QLabel("业务员:", this), 2, 0);
    headerLayout()->addWidget(ywy, 2, 1);
    headerLayout()->addWidget(new QLabel("机号：", this), 2, 4);
    headerLayout()->addWidget(jno, 2, 5);
    headerLayout()->addWidget(hylab, 2, 6);
    setTabOrder(gys, ywy);
    setTabOrder(ywy, jno);
    setTabOrder(jno, sp);

    // The sale window takes products one by one: no quantity or price boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{sl, jg, slLabel, jgLabel})
        w->setVisible(false);
    gdbtn->setText("挂单F2");
    qdbtn->setText("取单F3");
    delbtn->setText("删除F4");
    gzbtn->setText("结帐PageDown");
    exitbtn->setText("退出Esc");
    prnbtn->setVisible(false);

    hykbtn = new QPushButton("会员F5", this);
    hykbtn->setObjectName("hykbtn");
    sdbtn = new QPushButton("锁屏F6", this);
    sdbtn->setObjectName("sdbtn");
    dybtn = new QPushButton("选打小票F9", this);
    dybtn->setObjectName("dybtn");
    for (QPushButton* b : {hykbtn, sdbtn, dybtn}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Each new button goes before the last two items of the button row, so those two stay at
        // the end.
        buttonLayout()->insertWidget(buttonLayout()->count() - 2, b);
    }
    xgsllab = new QLabel("修改销售数量 F11", this);
    xgsllab->setObjectName("xgsllab");
    xgsllab->setCursor(Qt::PointingHandCursor);
    // The label is made clickable through eventFilter.
    xgsllab->installEventFilter(this);
    buttonLayout()->addWidget(xgsllab);

    setGridColumns({GridColumn::text("编号", 115), GridColumn::text("名称", 150), GridColumn::text("型号", 70),
                    GridColumn::text("规格", 70), GridColumn::plain("数量", 60).withSum(), GridColumn::text("单位", 40),
                    GridColumn::money("售价", 70), GridColumn::money("金额", 80).withSum(),
                    GridColumn::money("成本", 80).withSum()});
    // Column 8 is 成本: it is summed in the footer model but hidden from the cashier.
    spgrid->view()->setColumnHidden(8, true);

    connect(hykbtn, &QPushButton::clicked, this, [this] { memberCard(); });
    // An unset lockScreen or reprintReceipt makes its button and key do nothing.
    connect(sdbtn, &QPushButton::clicked, this, [this] {
        if (lockScreen)
            lockScreen();
    });
    connect(dybtn, &QPushButton::clicked, this, [this] {
        if (reprintReceipt)
            reprintReceipt();
    });
    bindKey(Qt::Key_F5, hykbtn);
    bindKey(Qt::Key_F6, sdbtn);
    bindKey(Qt::Key_F9, dybtn);
    bindKey(Qt::Key_F11, [this] { changeQuantity(); });

    checkoutHandler = [](Tmdform& w) { w.app().get<TGzForm>().openFor(w); };
    // This is the default reprint action, which runs the receipt window modally; it can be
    // replaced from outside.
    reprintReceipt = [this] { this->app().get<TDyxpForm>().exec(); };
}

bool Tspxsform::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse release on the hint label is consumed; every other event goes to the base
    // filter.
    if (watched == xgsllab && event->type() == QEvent::MouseButtonRelease) {
        changeQuantity();
        return true;
    }
    return Tmdform::eventFilter(watched, event);
}

void Tspxsform::formShow()
{
    Tmdform::formShow();
    // The customer resets to the walk-in customer on each showing, after the base form's own show
    // handling.
    gys->setText(kWalkInCustomer);
}

// The flag is the hidden label's text matched exactly. setMember puts the name in the customer
// box, not in this label.
bool Tspxsform::isMemberSale() const { return hylab->text() == kMemberFlag; }

void Tspxsform::setMember(const QString& name)
{
    gys->setText(name);
    hylab->setText(kMemberFlag);
}

void Tspxsform::clearMemberFlag() { hylab->clear(); }

QString Tspxsform::documentAmountText() const
{
    bool ok = false;
    const double d = discount(&ok);
    try {
        // An unparsable discount counts as 1. If documentAmounts refuses the figures, the plain
        // line total is shown instead.
        return formatMoney(documentAmounts(totals(), ok ? d : 1).beforeDiscount);
    } catch (const CommitRefused&) {
        return formatMoney(totals().amount);
    }
}

QString Tspxsform::dueText() const { return je->text(); }

DocumentHeader Tspxsform::documentHeader() const
{
    DocumentHeader h = Tmdform::documentHeader();
    h.salesperson = ywy->text();
    h.till = jno->text();
    // Each line added carries this header, so a line gets the member flag as it stands at the
    // moment of the scan.
    h.member = isMemberSale();
    return h;
}

void Tspxsform::processProductBox()
{
    // A sale needs a customer. An emptied customer box is refilled before any code is taken.
    if (gys->text().isEmpty()) {
        gys->setText(kWalkInCustomer);
        // This code is not taken; the next scan (or Enter) is.
        readyProductBox();
        return;
    }
    Tmdform::processProductBox();
}

void Tspxsform::productFound(const QVariantMap& product) { addProduct(product); }

void Tspxsform::productChosen(const QVariantMap& product) { addProduct(product); }

void Tspxsform::scaledProductFound(const QVariantMap& product, const ScaleCode& code) { addProduct(product, &code); }

void Tspxsform::addProduct(const QVariantMap& product) { addProduct(product, nullptr); }

void Tspxsform::addProduct(const QVariantMap& product, const ScaleCode* scaled)
{
    bool ok = false;
    const double d = discount(&ok);
    if (!ok || d <= 0) {
        // A line at a discount of 0 or below is worth nothing or less, and
        // its sale could never be checked out: refused where it is typed.
        messages::warn(this, !ok ? QString("折扣不是有效的数字，请重新输入折扣。")
                                 : QString(d == 0 ? kDiscountZero : kDiscountNotPositive));
        zk->setFocus();
        zk->selectAll();
        return;
    }
    // The code is read before the add so that the cursor can find the product's line afterwards.
    const QString code = product.value("编号").toString();
    const bool added = guarded([&] {
        // The scale path moves stock by the measured weight. The plain path adds a new line or one
        // more of an existing line.
        if (scaled)
            addScaledProductToSale(store(), product, *scaled, documentHeader());
        else
            addProductToSale(store(), product, documentHeader());
        reloadLines();
    });
    // On failure the boxes keep their text, so the entry can be corrected and retried.
    if (added) {
        sp->clear();
        sl->clear();
        jg->clear();
        // The cursor follows the line just scanned, so F11 changes that line.
        const QList<QVariantMap>& rows = spgrid->model()->rows();
        // The loop does not stop at the first match, so with several lines of the same code the
        // cursor ends on the last one.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value("编号").toString() == code)
                spgrid->setCurrentRow(i);
    }
    sp->setFocus();
}

void Tspxsform::applyRecalledHeader(const RecalledHeader& h)
{
    Tmdform::applyRecalledHeader(h);
    // Only a recalled header that carries a salesperson replaces the box; otherwise the current
    // salesperson stays.
    if (h.salesperson)
        ywy->setText(*h.salesperson);
}

void Tspxsform::documentCommitted()
{
    // The next sale starts as a walk-in, non-member sale.
    clearMemberFlag();
    gys->setText(kWalkInCustomer);
    Tmdform::documentCommitted();
}

void Tspxsform::checkout()
{
    // Written as !(x > 0), so a zero, negative or NaN total all refuse checkout.
    if (!(amountTotal() > 0)) {
        messages::show(this, "先输入商品,再进行结账!");
        return;
    }
    Tmdform::checkout();
}

void Tspxsform::memberCard() { app().get<THykForm>().open(*this); }

void Tspxsform::changeQuantity()
{
    int lines = 0;
    // The count comes from the store's working lines, not from the grid, and a failed read stops
    // here.
    if (!guarded([&] { lines = workingLineCount(store(), kind()); }))
        return;
    if (lines == 0) {
        messages::warn(this, "销售商品为空,不能修改销售数量.");
        return;
    }
    // The dialog is bound to this window and runs modally; it acts on the line under the grid's
    // cursor.
    app().get<TeditslForm>().open(*this);
}

} // namespace xmpos
