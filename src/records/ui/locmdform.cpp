/*
 * Runs a record window: the filter boxes choose between a paged document list in the master grid,
 * with the current document's lines below, and a paged list of matching lines in the lower grid,
 * tracked by m_mode (Closed, Documents, Lines). A list's first page shows at once, while its
 * footer sums, and for line searches the first page too, come from background reads. Late results
 * are dropped by comparing request counters that closeMaster and each new request raise. The
 * buttons and keys act on the shown list: unpaid search, repayment hand-over, deletion, the two
 * printouts and a confirmed close.
 */
#include "records/ui/locmdform.h"

#include "print/printerror.h"
#include "store/background.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "widgets/entertab.h"
#include "records/ui/hkform.h"
#include "widgets/messages.h"
#include "widgets/reportpreview.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// A button with an empty caption is still created but hidden, so a setup turns a button off by
// leaving its caption empty.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setVisible(!caption.isEmpty());
    return b;
}

// The picker is cut down to its calendar arrow with invisible text and takes no focus, so focus
// moves only between the typed date boxes; a picked date is copied into the box beside it by
// sfdChange and stdChange.
QDateEdit* makePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(kDateFormat);
    d->setFixedWidth(28); // just the drop-down arrow: the date box beside it shows the text
    QPalette hidden = d->palette();
    hidden.setColor(QPalette::Text, Qt::transparent); // no cut-off digit beside the arrow
    d->setPalette(hidden);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

} // namespace

TLocMdForm::TLocMdForm(AppWindows& app, const LocMdSetup& setup, QWidget* parent)
    : PosWindow(app, parent), m_setup(setup), m_kind(records::recordKind(setup.kind))
{
    setWindowTitle(setup.caption);
    // As large as a common shop screen: on a screen of that size or smaller
    // the window takes the free area (screenfit.h), so every column up to
    // the last of the master list is in view without scrolling at 1366×768.
    resize(1366, 768);

    m_dedit = new QLineEdit(this);
    m_dedit->setObjectName("dedit");
    m_partyLabel = new QLabel(setup.partyLabel, this);
    m_partyLabel->setObjectName("partyLabel");
    m_skf = new QToolButton(this);
    m_skf->setObjectName("skf");
    m_skf->setText("▼");
    m_skf->setPopupMode(QToolButton::InstantPopup);
    m_skf->setFocusPolicy(Qt::NoFocus);
    auto* partyMenu = new QMenu(m_skf);
    m_skf->setMenu(partyMenu);
    // The menu is refilled from partyList each time it opens, so parties added since the window
    // was built are listed; each action carries its own copy of the name.
    connect(partyMenu, &QMenu::aboutToShow, this, [this, partyMenu] {
        partyMenu->clear();
        for (const QString& p : partyList())
            partyMenu->addAction(p, this, [this, p] { skfClick(p); });
    });
    // Without a party label the window has no party drop-down at all.
    m_partyLabel->setVisible(!setup.partyLabel.isEmpty());
    m_skf->setVisible(!setup.partyLabel.isEmpty());

    m_sedit = new QLineEdit(this);
    m_sedit->setObjectName("sedit");
    m_fd = new QLineEdit(this);
    m_fd->setObjectName("Fd");
    m_fd->setPlaceholderText("年-月-日");
    m_td = new QLineEdit(this);
    m_td->setObjectName("Td");
    m_td->setPlaceholderText("年-月-日");
    m_sfd = makePicker(this, "sfd");
    m_std = makePicker(this, "std");

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel("快速查找：", this), 0, 0);
    filters->addWidget(m_dedit, 0, 1);
    filters->addWidget(m_partyLabel, 0, 2);
    filters->addWidget(m_skf, 0, 3);
    filters->addWidget(new QLabel("商品：", this), 0, 4);
    filters->addWidget(m_sedit, 0, 5);
    filters->addWidget(new QLabel("从：", this), 0, 6);
    filters->addWidget(m_fd, 0, 7);
    filters->addWidget(m_sfd, 0, 8);
    filters->addWidget(new QLabel("到：", this), 0, 9);
    filters->addWidget(m_td, 0, 10);
    filters->addWidget(m_std, 0, 11);
    auto* hint = new QLabel(setup.hint.join('\n'), this);
    hint->setObjectName("hint");
    filters->addWidget(hint, 1, 1, 1, 5);
    filters->setColumnStretch(1, 2);
    filters->setColumnStretch(5, 1);

    m_lmGrid = new SumGrid(this);
    m_lmGrid->setObjectName("LmGrid");
    m_lmGrid->setColumns(setup.masterColumns);
    m_lmGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ldGrid = new SumGrid(this);
    m_ldGrid->setObjectName("LdGrid");
    m_ldGrid->setColumns(setup.lineColumns);
    m_ldGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Applied after the line columns exist: the window starts in document mode, where the columns
    // named in lineModeColumns are hidden.
    setLineModeColumns(false);

    m_lqkbtn = makeButton(this, "Lqkbtn", setup.unpaidCaption);
    m_lhkbtn = makeButton(this, "lhkbtn", setup.repayCaption);
    m_delbtn = makeButton(this, "delbtn", setup.deleteCaption);
    // With linesOnQkbtn the lines printout moves to qkbtn: xsprn gets an empty caption and is
    // hidden, qkbtn shows the lines caption, F5 is bound to qkbtn and F6 stays unbound.
    m_xsprn = makeButton(this, "xsprn", setup.linesOnQkbtn ? QString() : setup.linesCaption);
    m_qkbtn = makeButton(this, "qkbtn", setup.linesOnQkbtn ? setup.linesCaption : setup.debtCaption);
    m_escbtn = makeButton(this, "escbtn", "关闭 Esc");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_lqkbtn, m_lhkbtn, m_delbtn, m_xsprn, m_qkbtn, m_escbtn})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_lmGrid, 3);
    layout->addWidget(m_ldGrid, 2);
    layout->addLayout(buttons);

    // RunLineSearch restarts this single-shot timer on each change, so readLines runs once, after
    // typing has paused for 200 ms.
    m_linesTimer = new QTimer(this);
    m_linesTimer->setSingleShot(true);
    m_linesTimer->setInterval(200);
    connect(m_linesTimer, &QTimer::timeout, this, [this] { readLines(); });
    connect(m_dedit, &QLineEdit::textChanged, this, [this] { deditChange(); });
    connect(m_sedit, &QLineEdit::textChanged, this, [this] { seditChange(); });
    connect(m_fd, &QLineEdit::textChanged, this, [this] { dateChange(); });
    connect(m_td, &QLineEdit::textChanged, this, [this] { dateChange(); });
    connect(m_sfd, &QDateEdit::dateChanged, this, [this](const QDate& d) { sfdChange(d); });
    connect(m_std, &QDateEdit::dateChanged, this, [this](const QDate& d) { stdChange(d); });
    // The lower grid follows the master cursor; loadLines ignores the change outside document
    // mode.
    connect(m_lmGrid, &SumGrid::currentRowChanged, this, [this](int row) { loadLines(row); });

    connect(m_lqkbtn, &QPushButton::clicked, this, [this] { LqkbtnClick(); });
    connect(m_lhkbtn, &QPushButton::clicked, this, [this] { lhkbtnClick(); });
    connect(m_delbtn, &QPushButton::clicked, this, [this] { delbtnClick(); });
    connect(m_xsprn, &QPushButton::clicked, this, [this] { printLines(); });
    connect(m_qkbtn, &QPushButton::clicked, this, [this] { m_setup.linesOnQkbtn ? printLines() : printDebts(); });
    connect(m_escbtn, &QPushButton::clicked, this, [this] { escbtnClick(); });

    bindKey(Qt::Key_F2, m_lqkbtn);
    bindKey(Qt::Key_F3, m_lhkbtn);
    bindKey(Qt::Key_F4, m_delbtn);
    bindKey(Qt::Key_F5, setup.linesOnQkbtn ? m_qkbtn : m_xsprn);
    if (!setup.linesOnQkbtn)
        bindKey(Qt::Key_F6, m_qkbtn);
    bindKey(Qt::Key_Escape, m_escbtn);
    setEnterAsTab(this);
}

records::Filter TLocMdForm::filter() const
{
    return {m_dedit->text(), m_sedit->text(), m_fd->text(), m_td->text()};
}

void TLocMdForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The pickers offer the last month; the date boxes keep what they held.
    const QDate today = ctx().clock().today();
    // Signals are blocked so setting the pickers does not run sfdChange and stdChange, which would
    // overwrite the date boxes.
    for (auto [picker, day] : {std::pair{m_sfd, today.addDays(-30)}, std::pair{m_std, today}}) {
        const QSignalBlocker block(picker);
        picker->setDate(day);
    }
    // Only the first show opens a list; later shows keep whatever search was left.
    if (!m_opened) {
        m_opened = true;
        openMaster(records::firstList(m_kind));
    }
    m_dedit->setFocus();
}

// With no product text the keyword runs a document search; with product text a non-empty keyword
// narrows the line search, while clearing the keyword then starts nothing.
void TLocMdForm::deditChange()
{
    if (m_sedit->text().isEmpty())
        RunDocumentSearch();
    else if (!m_dedit->text().isEmpty())
        RunLineSearch();
}

void TLocMdForm::seditChange()
{
    // An emptied product box returns to documents; any product text runs a line search, even with
    // an empty keyword.
    if (m_sedit->text().isEmpty())
        RunDocumentSearch();
    else
        RunLineSearch();
}

void TLocMdForm::dateChange()
{
    const records::Filter f = filter();
    // Nothing is searched unless the filter reports its dates filled.
    if (!f.datesFilled())
        return;
    // A date still being typed is not a date yet: wait for the rest of it.
    if (records::classifyDate(f.from) == records::DateText::Partial ||
        records::classifyDate(f.to) == records::DateText::Partial)
        return;
    if (f.product.isEmpty())
        RunDocumentSearch();
    else
        RunLineSearch();
}

// Picking a party writes it into the keyword box, whose textChanged then runs the search.
void TLocMdForm::skfClick(const QString& party) { m_dedit->setText(party); }

// The picked date lands in the date box as text, and that box's textChanged runs dateChange.
void TLocMdForm::sfdChange(const QDate& d) { m_fd->setText(dateText(d)); }

void TLocMdForm::stdChange(const QDate& d) { m_td->setText(dateText(d)); }

QStringList TLocMdForm::partyList()
{
    QStringList names;
    // A failing read leaves the list empty, so the menu opens without entries.
    guarded([&] { names = records::parties(store(), m_kind); });
    return names;
}

bool TLocMdForm::datesReadable()
{
    const QString problem = records::unreadableDate(filter());
    // The check passes only when unreadableDate returns no text; any text it returns is shown and
    // false is returned.
    if (problem.isEmpty())
        return true;
    messages::show(this, problem);
    return false;
}

void TLocMdForm::RunDocumentSearch()
{
    // An unreadable date clears both grids rather than leaving a list that no longer matches the
    // boxes.
    if (!datesReadable()) {
        closeMaster();
        return;
    }
    openMaster(records::documentSearch(m_kind, filter()));
}

void TLocMdForm::RunLineSearch()
{
    // closeMaster drops pending sums and line reads and empties the master grid, which stays empty
    // in line mode.
    closeMaster();
    m_ldGrid->setRows({});
    if (!datesReadable())
        return;
    m_mode = Mode::Lines;
    setLineModeColumns(true);
    // A product text is compared with every line ever written: the lines are
    // read in the background once typing pauses, so the box keeps taking keys.
    ++m_linesRequest;
    m_linesTimer->start();
}

void TLocMdForm::readLines()
{
    // The timer can still fire after the window left line mode, for example when an emptied
    // product box has already run a document search.
    if (m_mode != Mode::Lines)
        return;
    // This read takes its own request number; any later RunLineSearch, readLines or closeMaster
    // raises the counter, and this read's result is then discarded.
    const int request = ++m_linesRequest;
    guarded([&] {
        // Only the first page is read in the background, through the store path; later pages come
        // through pager.
        const records::ListQuery q = records::lineSearch(m_kind, records::withExactCode(store(), filter()));
        readInBackground<QList<QVariantMap>>(
            this, ctx().storePath(), [q](Store& s) { return records::fetchPage(s, q, 0, kPageSize); },
            [this, q, request](QList<QVariantMap> first) {
                if (request != m_linesRequest || m_mode != Mode::Lines)
                    return;
                m_ldGrid->setPagedRows(std::move(first), pager(q), kPageSize);
                // The footer sums of the whole line list follow in their own background read.
                requestSums(m_ldGrid, q);
            });
    });
}

RowsModel::PageFetcher TLocMdForm::pager(const records::ListQuery& q)
{
    // Later pages are read on the window's store as the grid asks for them, with the query
    // captured by value so they continue the list they belong to; a failed read yields no rows.
    return [this, q](int offset, int count) {
        QList<QVariantMap> rows;
        guarded([&] { rows = records::fetchPage(store(), q, offset, count); });
        return rows;
    };
}

void TLocMdForm::openMaster(const records::ListQuery& q, int keepRow)
{
    m_masterQuery = q;
    m_mode = Mode::Documents;
    setLineModeColumns(false);
    const bool ok = guarded([&] {
        // The rows up to the kept cursor, in whole pages, then page by page.
        const int first = (std::max(0, keepRow) / kPageSize + 1) * kPageSize;
        QList<QVariantMap> rows = records::fetchPage(store(), q, 0, first);
        m_lmGrid->setPagedRows(std::move(rows), pager(q), kPageSize);
        requestSums(m_lmGrid, q);
        // The cursor is clamped to the last row because the list may have shrunk, for example
        // after a deletion.
        if (keepRow > 0)
            m_lmGrid->setCurrentRow(std::min(keepRow, m_lmGrid->rowCount() - 1));
    });
    // A failed read leaves no half-filled list: both grids are cleared and the mode becomes
    // Closed.
    if (!ok)
        closeMaster();
}

void TLocMdForm::requestSums(SumGrid* grid, const records::ListQuery& q)
{
    // The page shows first; the sums over the whole list follow from the
    // background, unless another list was asked for meanwhile.
    const int request = ++m_sumsRequest;
    readInBackground<QVariantMap>(
        this, ctx().storePath(), [q](Store& s) { return records::fetchSums(s, q); },
        [this, grid, request](QVariantMap sums) {
            if (request == m_sumsRequest)
                grid->setFooterSums(sums);
        });
}

void TLocMdForm::closeMaster()
{
    // Raising both counters discards any background page or sums still pending, and the emptied
    // m_masterQuery keeps reloadMaster from reopening a list.
    ++m_sumsRequest;
    ++m_linesRequest;
    m_linesTimer->stop();
    m_mode = Mode::Closed;
    m_masterQuery = {};
    m_lmGrid->setRows({});
    m_ldGrid->setRows({});
}

void TLocMdForm::reloadMaster()
{
    // Only a document list can be reread; after closeMaster or in line mode this does nothing.
    if (m_mode != Mode::Documents || m_masterQuery.isNull())
        return;
    openMaster(m_masterQuery, std::max(0, m_lmGrid->currentRow()));
}

void TLocMdForm::loadLines(int masterRow)
{
    // In line mode the lower grid holds the search result, so a master cursor move must not
    // replace it.
    if (m_mode != Mode::Documents)
        return;
    if (masterRow < 0) {
        m_ldGrid->setRows({});
        return;
    }
    // The document is found by the row's 单据编号 value, and all its lines are read at once, without
    // paging.
    const QString number = m_lmGrid->model()->row(masterRow).value("单据编号").toString();
    guarded([&] { m_ldGrid->setRows(records::fetchAll(store(), records::documentLines(m_kind, number))); });
}

void TLocMdForm::setLineModeColumns(bool shown)
{
    for (const QString& field : m_setup.lineModeColumns) {
        const int col = m_ldGrid->model()->columnOf(field);
        // Fields that a setup names but the line grid lacks are skipped.
        if (col >= 0)
            m_ldGrid->view()->setColumnHidden(col, !shown);
    }
}

bool TLocMdForm::datesUsable(const records::Filter& f)
{
    // Order is checked first, and its message sends focus to the 到 box; readability is checked
    // afterwards.
    const QString order = records::dateOrderProblem(f);
    if (!order.isEmpty()) {
        messages::show(this, order);
        m_td->setFocus();
        return false;
    }
    return datesReadable();
}

void TLocMdForm::LqkbtnClick()
{
    if (!m_kind.carriesDebt())
        return;
    const records::Filter f = filter();
    if (!datesUsable(f))
        return;
    openMaster(records::unpaidSearch(m_kind, f));
}

void TLocMdForm::lhkbtnClick()
{
    // Without a repayment window, or for a kind that carries no debt, F3 does nothing.
    Thkform* hk = repaymentWindow();
    if (!hk || !m_kind.carriesDebt())
        return;
    // The party comes from the current master row, so a document list must be showing.
    if (m_mode != Mode::Documents) {
        messages::show(this, "请先进行欠款查询。");
        return;
    }
    const QVariantMap current = m_lmGrid->currentRecord();
    const QString party = current.value(m_kind.party).toString();
    if (current.isEmpty() || party.trimmed().isEmpty()) {
        messages::show(this, m_setup.noPartyMessage);
        return;
    }
    std::optional<double> total;
    // The party's total is read anew rather than taken from the row; a failed read ends the
    // hand-over.
    if (!guarded([&] { total = records::partyTotal(store(), m_kind, party); }))
        return;
    // A debt is a negative total, compared as Money: no total, a zero total or a positive total
    // shows noDebtMessage.
    if (!total || Money::fromDouble(*total).sign() >= 0) {
        messages::show(this, m_setup.noDebtMessage);
        return;
    }
    // The repayment window runs modally; after each repayment it calls reloadMaster, so the list
    // is reread at the same cursor row.
    hk->handOver(party, *total, [this] { reloadMaster(); });
    hk->exec();
}

void TLocMdForm::delbtnClick()
{
    const int row = m_lmGrid->currentRow();
    // In line mode the master grid is empty, so only document mode with a selected row can delete.
    if (m_mode != Mode::Documents || row < 0) {
        messages::show(this, "请先在单据列表中选中要删除的单据。");
        return;
    }
    if (!messages::ask(this, m_setup.deleteQuestion))
        return;
    const QVariantMap doc = m_lmGrid->model()->row(row);
    // The document is removed by its ID and number; only a successful delete rereads the list,
    // with the cursor clamped by openMaster.
    if (guarded([&] {
            records::deleteDocument(store(), m_kind, doc.value("ID"), doc.value("单据编号").toString());
        }))
        reloadMaster();
}

void TLocMdForm::printList(const QString& layout, const QString& dataset,
                       const records::ListQuery& q)
{
    const records::Filter f = filter();
    if (!datesUsable(f))
        return;
    QList<QVariantMap> rows;
    // Every row of the query is read, not just the loaded pages, so the printout covers the whole
    // list.
    if (!guarded([&] { rows = records::fetchAll(store(), q); }))
        return;
    guarded([&] {
        print::Report report = print::Report::loadOrBuiltIn(ctx().programDir(), layout);
        // The title is the layout's own, so a shop's edited copy keeps its wording.
        report.setTexts({{"zdr", ctx().session().operatorId}, {"fd", f.from}, {"td", f.to}});
        report.setRows(dataset, rows);
        report.setNow(ctx().clock().now());
        // When printHook is set it receives the filled report and no preview opens.
        if (printHook)
            printHook(report);
        else
            previewReport(this, report);
    });
}

void TLocMdForm::printLines()
{
    records::Filter f = filter();
    // The scrap list prints the documents the keyword and dates select,
    // whatever the product box holds.
    const bool lineMode = m_mode == Mode::Lines && m_kind.kind != DocKind::WriteOff;
    // In line mode the product text goes through withExactCode first, as readLines does for the
    // shown list, so the printout matches the screen.
    if (lineMode && !guarded([&] { f = records::withExactCode(store(), f); }))
        return;
    printList(m_setup.linesLayout, m_setup.linesDataset, records::printedLines(m_kind, f, lineMode));
}

void TLocMdForm::printDebts()
{
    if (!m_kind.carriesDebt())
        return;
    // The unpaid list is printed from the current filter, whatever list the grid shows.
    printList(m_setup.debtLayout, m_setup.debtDataset, records::unpaidSearch(m_kind, filter()));
}

void TLocMdForm::escbtnClick()
{
    // The base reject is called directly because this class's reject leads back here.
    if (messages::ask(this, m_setup.closeQuestion))
        PosWindow::reject();
}

// Any call to reject goes through the same closing question.
void TLocMdForm::reject() { escbtnClick(); }

} // namespace xmpos
