/*
 * Lists the held documents of the opener's kind so that one can be recalled or deleted. prepare
 * stores the kind's held tag in the hidden Typelab, and every later step maps that tag back to a
 * kind with documentKindByHeldTag, so an unknown tag makes reloading, recalling and deleting do
 * nothing. recall hands the stored header to the opener, lets it reload its lines, and then closes
 * the window as accepted.
 */
#include "documents/ui/selegdform.h"

#include "documents/held.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"
#include "documents/ui/tmdform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {

TSeleGdForm::TSeleGdForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TSeleGdForm");
    setWindowTitle("选择单据");
    resize(420, 400);

    auto* layout = new QVBoxLayout(this);
    Typelab = new QLabel(this);
    Typelab->setObjectName("Typelab");
    Typelab->setVisible(false);
    layout->addWidget(Typelab);
    gdgrid = new SumGrid(this);
    gdgrid->setObjectName("gdgrid");
    // The grid is read-only; a row is only chosen, never edited.
    gdgrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(gdgrid, 1);

    auto* buttons = new QHBoxLayout;
    Tbtn = new QPushButton("确定 Enter", this);
    Tbtn->setObjectName("Tbtn");
    Dbtn = new QPushButton("删除 F4", this);
    Dbtn->setObjectName("Dbtn");
    Escbtn = new QPushButton("关闭 Esc", this);
    Escbtn->setObjectName("Escbtn");
    // The buttons never take the focus, so arrows and Enter keep acting on the grid; their keys
    // are bound to the window below.
    for (QPushButton* b : {Tbtn, Dbtn, Escbtn}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(Tbtn, &QPushButton::clicked, this, [this] { recall(); });
    connect(Dbtn, &QPushButton::clicked, this, [this] { deleteCurrent(); });
    connect(Escbtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(gdgrid->view(), &QTableView::doubleClicked, this, [this] { recall(); });
    bindKey(Qt::Key_Return, [this] { recall(); });
    bindKey(Qt::Key_Enter, [this] { recall(); });
    bindKey(Qt::Key_F4, Dbtn);
    bindKey(Qt::Key_Escape, Escbtn);
}

void TSeleGdForm::prepare(Tmdform& opener)
{
    m_opener = &opener;
    // The window is reparented only when the opener changes. The current window flags are passed
    // along, so it stays a separate dialog and is not embedded in the opener.
    if (parentWidget() != &opener)
        setParent(&opener, windowFlags());
    const DocumentKind& kind = opener.kind();
    Typelab->setText(kind.heldTag);
    gdgrid->setColumns({GridColumn::text("单据编号", 160), GridColumn::text(kind.heldSecondColumn, 120)});
    reloadList();
}

void TSeleGdForm::open(Tmdform& opener)
{
    prepare(opener);
    exec();
}

void TSeleGdForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The grid gets the focus at once, so the arrow keys and Enter work without a click.
    gdgrid->view()->setFocus();
}

void TSeleGdForm::reloadList()
{
    const DocumentKind* kind = documentKindByHeldTag(Typelab->text());
    if (!kind)
        return;
    QList<QVariantMap> rows;
    // When loading fails, the grid keeps the rows it showed before.
    if (guarded([&] { rows = heldDocuments(store(), *kind); }))
        gdgrid->setRows(rows);
}

void TSeleGdForm::recall()
{
    const DocumentKind* kind = documentKindByHeldTag(Typelab->text());
    // m_opener is a QPointer, so it is null once the opener window has been destroyed.
    if (!kind || !m_opener)
        return;
    // Nothing chosen (an empty list): the entry window keeps its lines and number.
    if (gdgrid->currentRow() < 0) {
        reject();
        return;
    }
    const QVariantMap row = gdgrid->currentRecord();
    std::optional<RecalledHeader> header;
    // An empty optional means the held document is no longer there, for example taken or deleted
    // from another window; the list is then re-read.
    if (!guarded([&] { header = recallDocument(store(), *kind, row); }))
        return;
    if (!header) {
        messages::warn(this, "这张挂单已被取走或删除，请重新选择。");
        reloadList();
        return;
    }
    // The opener first releases its own drawn number and takes the recalled number; only then does
    // it reload its lines.
    m_opener->applyRecalledHeader(*header);
    m_opener->recalled();
    accept();
}

void TSeleGdForm::deleteCurrent()
{
    const DocumentKind* kind = documentKindByHeldTag(Typelab->text());
    if (!kind || gdgrid->currentRow() < 0)
        return;
    const QVariantMap row = gdgrid->currentRecord();
    if (!messages::ask(this, "您是否确定要删除这笔记录吗?"))
        return;
    guarded([&] { deleteHeldDocument(store(), *kind, row); });
    // The list is re-read even when the delete failed, so it shows what the store holds.
    reloadList();
}

} // namespace xmpos
