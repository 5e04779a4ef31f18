/*
 * Product picker opened by an entry window. open binds the opener and fills the grid with rows the
 * opener supplies. It then either blocks modally or shows the picker modeless with the grid
 * focused. Each edit typed into the quick-find box replaces the rows with a store search. choose
 * closes the picker and, when a row is current, hands that row to the opener's productChosen.
 */
#include "counter/ui/selespform.h"

#include "counter/productsearch.h"
#include "widgets/sumgrid.h"
#include "widgets/tmdform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {

TSeleSpForm::TSeleSpForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TSeleSpForm");
    setWindowTitle("选择商品");
    resize(820, 480);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = new QLabel("快速查找(F10)：", this);
    LEdit = new QLineEdit(this);
    LEdit->setObjectName("LEdit");
    TypeLab = new QLabel(this);
    TypeLab->setObjectName("TypeLab");
    // TypeLab stays hidden; open only sets its text to the opener's picker tag.
    TypeLab->setVisible(false);
    top->addWidget(Label1);
    top->addWidget(LEdit, 1);
    top->addWidget(TypeLab);
    layout->addLayout(top);

    DBGridEh1 = new SumGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setColumns({GridColumn::text("编号", 115), GridColumn::text("名称", 150), GridColumn::text("型号", 102),
                           GridColumn::text("规格", 102), GridColumn::text("厂家", 102),
                           GridColumn::text("拼音码", 100, "拼音快捷码"), GridColumn::text("五笔码", 100, "五笔快捷码")});
    layout->addWidget(DBGridEh1, 1);

    auto* buttons = new QHBoxLayout;
    Tbtn = new QPushButton("确定 Enter", this);
    Tbtn->setObjectName("Tbtn");
    ExitBtn = new QPushButton("关闭 Esc", this);
    ExitBtn->setObjectName("ExitBtn");
    buttons->addStretch();
    buttons->addWidget(Tbtn);
    buttons->addWidget(ExitBtn);
    layout->addLayout(buttons);

    // textEdited fires only on the user's typing, not on setText, so filling the box in code
    // starts no search.
    connect(LEdit, &QLineEdit::textEdited, this, [this](const QString& t) { quickFind(t); });
    connect(Tbtn, &QPushButton::clicked, this, [this] { choose(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(DBGridEh1->view(), &QTableView::doubleClicked, this, [this] { choose(); });
    // Both Enter keys choose the current row, the same as the button and a double click.
    bindKey(Qt::Key_Return, [this] { choose(); });
    bindKey(Qt::Key_Enter, [this] { choose(); });
    bindKey(Qt::Key_Escape, ExitBtn);
    bindKey(Qt::Key_F10, [this] { LEdit->setFocus(); });
}

void TSeleSpForm::open(Tmdform& opener, const QList<QVariantMap>& rows, bool modal)
{
    m_opener = &opener;
    // Reparenting keeps the window flags, so the picker remains its own window over the opener.
    if (parentWidget() != &opener)
        setParent(&opener, windowFlags());
    TypeLab->setText(opener.kind().pickerTag);
    DBGridEh1->setRows(rows);
    // When modal, exec returns only after a choice or Esc. Otherwise the picker is shown, raised
    // and activated, and open returns at once.
    if (modal) {
        exec();
        return;
    }
    setModal(false);
    show();
    raise();
    activateWindow();
    DBGridEh1->view()->setFocus();
}

void TSeleSpForm::quickFind(const QString& text)
{
    QList<QVariantMap> rows;
    // A failed search leaves the previous rows in the grid.
    if (guarded([&] { rows = searchProducts(store(), text); }))
        DBGridEh1->setRows(rows);
}

void TSeleSpForm::choose()
{
    const int row = DBGridEh1->currentRow();
    // With no current row, the map stays empty. The picker still closes, but the opener is given
    // nothing.
    const QVariantMap product = row >= 0 ? DBGridEh1->currentRecord() : QVariantMap();
    // Hide first, so that the opener is the active window again when it takes the product.
    accept();
    // m_opener is a QPointer, so an opener that has been destroyed is skipped.
    if (!product.isEmpty() && m_opener)
        m_opener->productChosen(product);
}

} // namespace xmpos
