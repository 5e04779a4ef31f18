/*
 * Builds the purchase plan window: a supplier combo and filter box, two date pickers each mirrored
 * into an editable text box, and a summing grid whose columns change with what is listed. F2 asks
 * plan::makePlan for the supplier typed in the filter box and lists the plan with its quantity
 * column editable. F4 lists recorded plans between the typed dates, and F3 shows the print window,
 * records the plan and lists again. m_listing says which list is on screen, and m_planSupplier
 * keeps the supplier the plan was made for so relist can read the same plan again. Each typed
 * planned quantity is checked, written to the store at once, and its amount put back in the row.
 */
#include "stock/ui/jhjhform.h"

#include "stock/plan.h"
#include "stock/ui/dyjhjhform.h"
#include "store/numbers.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {
namespace {

const QColor kTyped("#ccffcc");
// Index of 日期 in planColumns' list, counting from 0 (编号, 名称, 仓库数量, 计划数量, 进价, 金额, 日期); only the
// recorded-plan listing shows it.
constexpr int kDateColumn = 6;

// The quantity column becomes editable only when the caller asks, which setListing does just for a
// freshly made plan.
QList<GridColumn> planColumns(bool editable)
{
    GridColumn quantity = GridColumn::plain("计划数量", 64).withSum().withBackground(kTyped);
    if (editable)
        quantity.makeEditable();
    // Narrow enough that the supplier, the last column, is in view at 1366×768.
    return {
        GridColumn::text("编号", 100),
        GridColumn::text("名称", 130).withFooter("合计："),
        GridColumn::plain("仓库数量", 64).withSum(),
        quantity,
        GridColumn::money("进价", 56),
        GridColumn::money("金额", 64).withSum().withBackground(kTyped),
        GridColumn::text("日期", 78),
        GridColumn::text("型号", 50),
        GridColumn::text("规格", 56),
        GridColumn::text("分类", 56),
        GridColumn::text("单位", 40),
        GridColumn::text("厂家", 150),
        GridColumn::text("供应商", 150),
    };
}

// A date box's text as a date: invalid when empty or not a date.
QDate typedDate(const QLineEdit* box) { return parseDate(box->text().trimmed()); }

} // namespace

TjhjhForm::TjhjhForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TjhjhForm");
    setWindowTitle("采购计划");
    setWindowState(windowState() | Qt::WindowMaximized);

    skf = new QComboBox(this);
    skf->setObjectName("skf");
    skf->setMinimumWidth(160);
    dedit = new QLineEdit(this);
    dedit->setObjectName("dedit");
    // The text box is what delbtnClick reads, not the picker, so emptying a box removes that bound
    // even though the picker still holds a date.
    auto dateBoxes = [this](const char* picker, const char* box, QLineEdit*& text) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(picker);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(kDateFormat);
        text = new QLineEdit(this);
        text->setObjectName(box);
        text->setMaximumWidth(110);
        // Picking a date writes it into the text box; setting the pickers on showing does not.
        connect(edit, &QDateEdit::dateChanged, text, [text](const QDate& d) { text->setText(dateText(d)); });
        // Picking the date already shown changes nothing but still fills the box.
        connect(edit->calendarWidget(), &QCalendarWidget::clicked, text,
                [text](const QDate& d) { text->setText(dateText(d)); });
        return edit;
    };
    sfd = dateBoxes("sfd", "Fd", Fd);
    std_ = dateBoxes("std", "Td", Td);

    Lqkbtn = new QPushButton("生成采购计划 F2", this);
    Lqkbtn->setObjectName("Lqkbtn");
    lhkbtn = new QPushButton("打印采购计划单F3", this);
    lhkbtn->setObjectName("lhkbtn");
    delbtn = new QPushButton("查询计划单 F4", this);
    delbtn->setObjectName("delbtn");
    escbtn = new QPushButton("关闭 Esc", this);
    escbtn->setObjectName("escbtn");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("供应商：", this));
    top->addWidget(skf);
    top->addWidget(dedit);
    top->addSpacing(16);
    top->addWidget(new QLabel("从：", this));
    top->addWidget(sfd);
    top->addWidget(Fd);
    top->addWidget(new QLabel("到：", this));
    top->addWidget(std_);
    top->addWidget(Td);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Lqkbtn, lhkbtn, delbtn, escbtn})
        buttons->addWidget(b);

    LmGrid = new SumGrid(this);
    LmGrid->setObjectName("LmGrid");
    LmGrid->setColumns(planColumns(false));
    // Hidden from the start because nothing is listed yet; setListing shows it again for recorded
    // plans.
    LmGrid->view()->setColumnHidden(kDateColumn, true);
    LmGrid->setEnterMovesDown(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LmGrid, 1);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, so refilling the combo in showEvent leaves the
    // filter box as it was.
    connect(skf, &QComboBox::activated, this, [this] { dedit->setText(skf->currentText()); });
    connect(Lqkbtn, &QPushButton::clicked, this, [this] { LqkbtnClick(); });
    connect(lhkbtn, &QPushButton::clicked, this, [this] { lhkbtnClick(); });
    connect(delbtn, &QPushButton::clicked, this, [this] { delbtnClick(); });
    connect(escbtn, &QPushButton::clicked, this, &TjhjhForm::reject);
    connect(LmGrid->model(), &RowsModel::edited, this,
            [this](int row, const QString& field, const QVariant& value) { edited(row, field, value); });
    bindKey(Qt::Key_F2, Lqkbtn);
    bindKey(Qt::Key_F3, lhkbtn);
    bindKey(Qt::Key_F4, delbtn);
    bindKey(Qt::Key_Escape, escbtn);
    setEnterAsTab(this);
}

void TjhjhForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // Each showing resets the pickers to the last 30 days with their signals blocked, so the text
    // boxes keep whatever was typed before.
    const QDate today = ctx().clock().today();
    {
        const QSignalBlocker blockFrom(sfd), blockTo(std_);
        sfd->setDate(today.addDays(-30));
        std_->setDate(today);
    }
    // The supplier list is read again on each showing; findText gives -1 when the earlier choice
    // is gone, which leaves the combo with no current item.
    guarded([this] {
        const QString chosen = skf->currentText();
        skf->clear();
        skf->addItems(plan::suppliers(store()));
        skf->setCurrentIndex(skf->findText(chosen));
    });
}

void TjhjhForm::setListing(Listing listing)
{
    m_listing = listing;
    // Only a plan listing is editable, so recorded plans cannot be changed from the grid.
    LmGrid->setColumns(planColumns(listing == Listing::Plan));
    LmGrid->view()->setColumnHidden(kDateColumn, listing != Listing::Recorded);
}

void TjhjhForm::LqkbtnClick()
{
    // Any open cell edit is committed first, so a quantity still being typed goes through edited
    // before the rows are replaced.
    LmGrid->commitEdit();
    const QString supplier = dedit->text().trimmed();
    // If makePlan throws, guarded catches it before m_planSupplier and the listing change, so the
    // earlier listing stays as it was.
    guarded([&] {
        const QList<QVariantMap> rows = plan::makePlan(store(), supplier);
        m_planSupplier = supplier;
        setListing(Listing::Plan);
        LmGrid->setRows(rows);
        // The quantity column is where the operator types (the focus first,
        // so that the cell's editor keeps it).
        LmGrid->view()->setFocus();
        // An empty plan leaves no current cell to move to.
        if (LmGrid->rowCount() > 0)
            LmGrid->view()->setCurrentIndex(LmGrid->model()->index(0, LmGrid->model()->columnOf("计划数量")));
    });
}

// Re-reads what is listed. A plan is read via listPlan for the supplier it was made for, not the
// current filter text. Recorded plans are found by running the F4 query again with the current
// filter and dates. With nothing listed it does nothing.
void TjhjhForm::relist()
{
    if (m_listing == Listing::Plan)
        guarded([this] { LmGrid->setRows(plan::listPlan(store(), m_planSupplier)); });
    else if (m_listing == Listing::Recorded)
        delbtnClick();
}

bool TjhjhForm::lhkbtnClick()
{
    // Either listing passes, plan or recorded; only an empty window is refused.
    if (m_listing == Listing::None) {
        messages::warn(this, "请先按F2生成采购计划，再打印采购计划单!");
        return false;
    }
    LmGrid->commitEdit();
    // exec blocks until the print window closes; recording follows whatever it returned.
    app().get<TdyjhjhForm>().exec();
    const bool recorded =
        guarded([this] { plan::record(store(), dedit->text().trimmed(), ctx().clock().today()); });
    // The list is read again whether or not recording failed.
    relist();
    return recorded;
}

void TjhjhForm::delbtnClick()
{
    LmGrid->commitEdit();
    QDate from, to;
    // Dates bound the query only when both boxes hold text; with either empty, both stay default
    // invalid QDates and are passed on as they are.
    if (!Fd->text().trimmed().isEmpty() && !Td->text().trimmed().isEmpty()) {
        from = typedDate(Fd);
        to = typedDate(Td);
        if (!from.isValid() || !to.isValid()) {
            messages::warn(this, "请输入正确的日期，格式为 yyyy-MM-dd!");
            (from.isValid() ? Td : Fd)->setFocus();
            return;
        }
    }
    guarded([&] {
        const QList<QVariantMap> rows = plan::recordedPlans(store(), dedit->text().trimmed(), from, to);
        setListing(Listing::Recorded);
        LmGrid->setRows(rows);
    });
}

void TjhjhForm::edited(int row, const QString& field, const QVariant& value)
{
    if (field != "计划数量")
        return;
    const QString code = LmGrid->model()->row(row).value("编号").toString();
    // An entry that is not a whole number from 0 to kQuantityLimit gives no value, and the message
    // names both bounds.
    const std::optional<int> quantity = plan::parseQuantity(value.toString());
    if (!quantity) {
        messages::warn(this, QString("%1不是有效的计划数量，计划数量必须是 0 到 %2 之间的整数!")
                                 .arg(quotedEntry(value.toString()), QString::number(kQuantityLimit, 'f', 0)));
        // The rejected entry is overwritten with the quantity the store still holds for that
        // product.
        guarded([&] { LmGrid->model()->setValue(row, field, plan::quantityOf(store(), code)); });
        return;
    }
    guarded([&] {
        // The store is written first, so the row shows the new quantity and amount only once
        // setQuantity has succeeded.
        const double amount = plan::setQuantity(store(), code, *quantity);
        LmGrid->model()->setValue(row, field, *quantity);
        LmGrid->model()->setValue(row, "金额", amount);
    });
}

void TjhjhForm::reject()
{
    if (messages::ask(this, "您是否要关闭进货计划窗口?"))
        PosWindow::reject();
}

} // namespace xmpos
