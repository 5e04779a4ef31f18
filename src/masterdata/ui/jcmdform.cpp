/*
 * Provides the shared master-data window and its binding. MasterBinder links a MasterList to a
 * SumGrid and to line edits keyed by field. TJcMdForm builds the browse and detail tabs and the
 * six-button bar around it, and ExportGridToExcel writes the grid as shown into a workbook. A
 * derived window calls setup and addEdit in its constructor. The list is built on first use and
 * reloaded every time the window is shown. Typed text goes straight into the list row and its grid
 * cell, and nothing is written until save, which stops at a SaveRefused and leads the user to its
 * field.
 */
#include "masterdata/ui/jcmdform.h"

#include "store/offthread.h"
#include "widgets/busydialog.h"

#include "masterdata/gridexport.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace xmpos {
namespace {

const char* const kUnsavedQuestion = "资料已修改但还没有保存，是否保存?";

// Any missing piece (no list, an unknown table or an unknown column) counts as Text, so typed then
// keeps the raw text.
schema::Type columnType(MasterList* list, const QString& field)
{
    if (!list)
        return schema::Type::Text;
    const schema::Table* t = schema::table(list->definition().table);
    const schema::Column* c = t ? t->column(field) : nullptr;
    return c ? c->type : schema::Type::Text;
}

} // namespace

// ---------------------------------------------------------------- MasterBinder

MasterBinder::MasterBinder(SumGrid* grid, QObject* parent) : QObject(parent), m_grid(grid)
{
    // Each change of the current grid row refills every edit from the new current row.
    connect(m_grid, &SumGrid::currentRowChanged, this, [this] { refreshEdits(); });
}

// Clears the refused-row mark, which belonged to the previous list. It then rebinds every
// registered edit so its length limit follows the new list's schema.
void MasterBinder::setList(MasterList* list)
{
    m_list = list;
    m_refused = 0;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        bind(it.key(), it.value());
}

void MasterBinder::bind(const QString& field, QLineEdit* edit)
{
    // A field is registered and wired only once. A later call for the same field keeps the first
    // edit and only reapplies the length limit.
    if (!m_edits.contains(field)) {
        m_edits.insert(field, edit);
        m_order << field;
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { typed(field, text); });
    }
    if (!m_list)
        return;
    const schema::Table* t = schema::table(m_list->definition().table);
    const schema::Column* c = t ? t->column(field) : nullptr;
    // Only Text columns with a positive width get a maximum length.
    if (c && c->type == schema::Type::Text && c->width > 0)
        edit->setMaxLength(c->width);
    // Number boxes take any text: a filter that drops keys would turn "1.5"
    // into 15 or "ab-3.5x" into -3.5 without a word. What is not a number
    // is refused by name when the row is saved.
}

QString MasterBinder::editText(const QVariant& v)
{
    // Null shows as an empty box. Doubles use up to 15 significant digits, so 0.1 appears as 0.1
    // rather than a long binary expansion.
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

void MasterBinder::fillGrid()
{
    // An unpaged list gets every row at once; with no list, the grid is emptied.
    if (!m_list || !m_list->isPaged()) {
        m_grid->setRows(m_list ? m_list->rows() : QList<QVariantMap>());
        return;
    }
    // A list read a page at a time: the rows read so far (with their
    // changes), the next pages as the grid scrolls to the end.
    MasterList* list = m_list;
    m_grid->setPagedRows(
        list->rows(),
        [this, list](int, int) {
            QList<QVariantMap> page;
            // The fetcher can run after setList has switched lists. The old list is then not read,
            // and an empty page is returned.
            if (list != m_list)
                return page;
            try {
                page = list->fetchMore();
            } catch (const StoreError& e) {
                // A failed fetch shows the error and yields an empty page instead of throwing into
                // the grid.
                messages::storeError(m_grid->window(), e);
            }
            return page;
        },
        list->pageSize(), list->hasMore());
}

void MasterBinder::showRows()
{
    // The current row is kept by row id, not by position, so it survives a reload that adds or
    // reorders rows.
    const int keep = currentId();
    fillGrid();
    if (keep > 0)
        select(keep);
    refreshEdits();
}

int MasterBinder::currentId() const
{
    // 0 means no current row. Throughout this code a row id counts only when it is above zero.
    if (m_grid->currentRow() < 0)
        return 0;
    return m_grid->currentRecord().value(MasterList::kRowId).toInt();
}

void MasterBinder::select(int rowId)
{
    // Linear search of the rows the grid holds. An id that is not shown leaves the current row
    // unchanged, but the edits are still refreshed.
    const QList<QVariantMap>& rows = m_grid->model()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].value(MasterList::kRowId).toInt() == rowId) {
            m_grid->setCurrentRow(i);
            break;
        }
    }
    refreshEdits();
}

int MasterBinder::append(const QVariantMap& values)
{
    if (!m_list)
        return 0;
    const int id = m_list->append(values);
    fillGrid();
    select(id);
    return id;
}

int MasterBinder::beginNew(QWidget* window, const QVariantMap& values,
                           const std::function<void(const QString& field)>& showField)
{
    if (!m_list)
        return 0;
    const int current = currentId();
    // fresh means the current row was added to the list and has not been saved yet.
    const bool fresh = current > 0 && m_list->state(current) == MasterList::State::Added;
    // A new row that still holds only its start values is reused, so pressing 增加 twice gives one
    // blank row, not two.
    if (fresh && untouched(current, values)) {
        select(current);
        return current;
    }
    // A new row whose save was just refused is not left behind: the user either saves it, stopping
    // here if it is refused again, or drops it.
    if (fresh && current == m_refused) {
        if (messages::ask(window, kUnsavedQuestion)) {
            if (!save(window, showField))
                return 0;
        } else {
            m_list->remove(current);
            m_refused = 0;
        }
    }
    return append(values);
}

bool MasterBinder::untouched(int rowId, const QVariantMap& start) const
{
    const QVariantMap row = m_list->row(rowId);
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key() == MasterList::kRowId)
            continue;
        const QString text = it.value().toString();
        // Keys present in start must still hold their start text, and every other key must be
        // blank after trimming. For example, with start {性别: 男}, a row where 姓名 was typed counts
        // as touched.
        if (start.contains(it.key()) ? text != start.value(it.key()).toString() : !text.trimmed().isEmpty())
            return false;
    }
    return true;
}

void MasterBinder::setValue(const QString& field, const QVariant& value)
{
    const int id = currentId();
    if (!m_list || id <= 0)
        return;
    m_list->setValue(id, field, value);
    showInGrid(id, field, value);
    refreshEdits();
}

void MasterBinder::refreshEdits()
{
    const int id = currentId();
    const QVariantMap row = m_list && id > 0 ? m_list->row(id) : QVariantMap();
    // m_filling marks text written by code, and typed ignores changes made while it is set.
    m_filling = true;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        it.value()->setText(editText(row.value(it.key())));
        // With no current row every box is emptied and disabled, so typing cannot reach a row.
        it.value()->setEnabled(id > 0);
        it.value()->setCursorPosition(0);
    }
    m_filling = false;
}

bool MasterBinder::save(QWidget* window, const std::function<void(const QString& field)>& showField)
{
    if (!m_list)
        return true;
    try {
        // On success the refused mark is cleared, and showRows redraws the grid from the list.
        m_list->save();
        m_refused = 0;
    } catch (const SaveRefused& refused) {
        // The refused row is remembered for beginNew and selected. showField then brings the user
        // to the box that must be corrected.
        m_refused = refused.rowId();
        messages::warn(window, refused.message());
        select(refused.rowId());
        if (showField)
            showField(refused.field());
        return false;
    } catch (const StoreError& e) {
        messages::storeError(window, e);
        return false;
    }
    showRows();
    return true;
}

bool MasterBinder::resolvePending(QWidget* window, const std::function<void(const QString& field)>& showField)
{
    if (!m_list || !m_list->hasPending())
        return true;
    if (messages::ask(window, kUnsavedQuestion))
        return save(window, showField);
    m_list->cancel();
    showRows();
    return true;
}

void MasterBinder::typed(const QString& field, const QString& text)
{
    const int id = currentId();
    if (m_filling || !m_list || id <= 0)
        return;
    // The value stays the typed text unless the column is a number type.
    QVariant v = text;
    const schema::Type type = columnType(m_list, field);
    if (type == schema::Type::Number || type == schema::Type::Decimal || type == schema::Type::Integer) {
        // A number is kept as the number typed; anything else ("1e308"
        // included: plain decimals only) is kept as the text typed, for the
        // save to refuse and the box to show unchanged.
        const Money m = Money::parse(text);
        const bool ok = m.isValid();
        const double d = m.toDouble();
        // Worked cases: a blank entry gives null. In a Decimal column "1.5" gives 1.5. In an
        // Integer column "42" gives 42 as qlonglong, while "1.5" stays the text "1.5".
        if (text.trimmed().isEmpty())
            v = QVariant();
        else if (ok && type != schema::Type::Integer)
            v = d;
        else if (ok && d == std::trunc(d) && std::abs(d) < 1e15)
            v = qlonglong(d);
    }
    // The edits are not refreshed here, so the box keeps exactly what was typed.
    m_list->setValue(id, field, v);
    showInGrid(id, field, v);
}

void MasterBinder::showInGrid(int rowId, const QString& field, const QVariant& value)
{
    // Every grid row carrying this row id gets the new value.
    const QList<QVariantMap>& rows = m_grid->model()->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].value(MasterList::kRowId).toInt() == rowId)
            m_grid->model()->setValue(i, field, value);
}

// ---------------------------------------------------------------- export

ExportHooks defaultExportHooks()
{
    ExportHooks h;
    h.chooseFile = [](QWidget* parent, const QString& suggested) {
        // The file is suggested in the home directory. .xlsx is appended when the chosen name
        // lacks it (case-insensitive), so "a.XLSX" is kept as it is.
        QString path = chooseSaveFile(parent, "导出Excel", QDir::home().filePath(suggested), "Excel 工作簿 (*.xlsx)");
        if (!path.isEmpty() && !path.endsWith(".xlsx", Qt::CaseInsensitive))
            path += ".xlsx";
        return path;
    };
    // If the desktop cannot open the workbook, the path is shown instead, with native separators.
    h.exported = [](QWidget* parent, const QString& path) {
        // Opened by the desktop as a document, never through a shell.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            messages::show(parent, QString("数据已导出到：\n%1").arg(QDir::toNativeSeparators(path)));
    };
    return h;
}

QStringList visibleTitles(const SumGrid& grid)
{
    QStringList titles;
    const QHeaderView* header = grid.view()->horizontalHeader();
    // Walks the header in visual order, so moved columns export where the user sees them, and
    // hidden columns are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid.view()->isColumnHidden(logical))
            titles << grid.model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return titles;
}

QList<QStringList> visibleRows(const SumGrid& grid)
{
    QList<int> columns;
    const QHeaderView* header = grid.view()->horizontalHeader();
    // Uses the same column walk as visibleTitles, so each exported row lines up with the titles.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid.view()->isColumnHidden(logical))
            columns << logical;
    }
    QList<QStringList> rows;
    const RowsModel* model = grid.model();
    // Cells are taken as display text, so the workbook shows them as the grid formats them.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList texts;
        for (int c : columns)
            texts << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows << texts;
    }
    return rows;
}

QString ExportGridToExcel(QWidget* window, const SumGrid& grid, const QString& sheetTitle, const ExportHooks& hooks)
{
    // With no chooser hook, or when the dialog is cancelled, the function returns an empty path
    // and writes nothing.
    const QString path = hooks.chooseFile ? hooks.chooseFile(window, sheetTitle + ".xlsx") : QString();
    if (path.isEmpty())
        return {};
    // Titles and cells are copied into plain string lists on the window thread before the write
    // begins.
    const QStringList titles = visibleTitles(grid);
    const QList<QStringList> rows = visibleRows(grid);
    QString failure;
    {
        // A workbook of a whole catalogue takes a while: written off the
        // window thread, which stays painted behind the progress dialog.
        BusyDialog busy(window, QStringLiteral("正在导出，请稍候……"));
        runOffThread([&](const Progress&) { failure = writeGridWorkbook(path, sheetTitle, titles, rows); });
    }
    // A non-empty failure text is shown and an empty path returned. The exported hook runs only
    // after a successful write.
    if (!failure.isEmpty()) {
        messages::show(window, failure);
        return {};
    }
    if (hooks.exported)
        hooks.exported(window, path);
    return path;
}

// ---------------------------------------------------------------- TJcMdForm

TJcMdForm::TJcMdForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TJcMdForm");
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);

    buttonBar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        QPushButton* b = addButton(buttonBar, name, caption);
        // Tab focus only: clicking a button does not take focus away from the edit being typed in.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    BitBtn1 = button("BitBtn1", "增加 F2");
    BitBtn2 = button("BitBtn2", "修改 F3");
    BitBtn3 = button("BitBtn3", "删除 F4");
    BitBtn4 = button("BitBtn4", "保存 F5");
    BitBtn5 = button("BitBtn5", "导出Excel F6");
    BitBtn6 = button("BitBtn6", "关闭 Esc");
    buttonBar->addStretch();
    layout->addLayout(buttonBar);

    jcpc = new QTabWidget(this);
    jcpc->setObjectName("jcpc");
    llpg = new QWidget;
    llpg->setObjectName("llpg");
    mxpg = new QWidget;
    mxpg->setObjectName("mxpg");
    // The tab titles are set later by setup. Index 0 is the browse page and index 1 the detail
    // page.
    jcpc->addTab(llpg, QString());
    jcpc->addTab(mxpg, QString());
    layout->addWidget(jcpc, 1);

    auto* browse = new QVBoxLayout(llpg);
    Panel2 = new QWidget(llpg);
    Panel2->setObjectName("Panel2");
    auto* strip = new QHBoxLayout(Panel2);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(new QLabel("快速查找：", Panel2));
    qkedit = new QLineEdit(Panel2);
    qkedit->setObjectName("qkedit");
    strip->addWidget(qkedit, 1);
    browse->addWidget(Panel2);
    JcGrid = new SumGrid(llpg);
    JcGrid->setObjectName("JcGrid");
    browse->addWidget(JcGrid, 1);

    auto* detailOuter = new QVBoxLayout(mxpg);
    m_detail = new QGridLayout;
    detailOuter->addLayout(m_detail);
    detailOuter->addStretch();

    m_binder = new MasterBinder(JcGrid, this);

    connect(BitBtn1, &QPushButton::clicked, this, &TJcMdForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TJcMdForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TJcMdForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TJcMdForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TJcMdForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TJcMdForm::BitBtn6Click);
    bindKey(Qt::Key_F2, BitBtn1);
    bindKey(Qt::Key_F3, BitBtn2);
    bindKey(Qt::Key_F4, BitBtn3);
    bindKey(Qt::Key_F5, BitBtn4);
    bindKey(Qt::Key_F6, BitBtn5);
    bindKey(Qt::Key_Escape, BitBtn6);
    connect(JcGrid->view(), &QTableView::doubleClicked, this, &TJcMdForm::JcGridDblClick);
    // Typing runs a search only in Wired windows, and not while reload is running. Pending edits
    // are settled first, and a refused save leaves the list unsearched.
    connect(qkedit, &QLineEdit::textChanged, this, [this] {
        if (m_search == QuickSearch::Wired && !m_loading)
            guarded([this] {
                if (resolvePending()) {
                    search();
                    m_binder->showRows();
                }
            });
    });
}

TJcMdForm::~TJcMdForm() = default;

// Must run in the derived constructor before list() is first used, because list() builds the list
// through m_makeList.
void TJcMdForm::setup(std::function<MasterList(Store&)> makeList, const Texts& texts, const QList<GridColumn>& columns,
                      QuickSearch search, bool searchBeforeExport)
{
    m_makeList = std::move(makeList);
    m_texts = texts;
    m_search = search;
    m_searchBeforeExport = searchBeforeExport;
    setWindowTitle(texts.caption);
    jcpc->setTabText(0, texts.browsePage);
    jcpc->setTabText(1, texts.detailPage);
    JcGrid->setColumns(columns);
    // The strip is hidden only for Hidden; Shown displays it without reacting to typing.
    Panel2->setVisible(search != QuickSearch::Hidden);
}

QLineEdit* TJcMdForm::addEdit(const QString& label, const QString& field)
{
    // Each call adds one label and edit row below the previous ones. The edit's object name is the
    // field name, so it can be found by that name.
    const int row = m_detail->rowCount();
    auto* edit = new QLineEdit(mxpg);
    edit->setObjectName(field);
    auto* caption = new QLabel(label, mxpg);
    caption->setBuddy(edit);
    m_detail->addWidget(caption, row, 0, Qt::AlignRight);
    m_detail->addWidget(edit, row, 1);
    m_detail->setColumnStretch(1, 1);
    m_binder->bind(field, edit);
    return edit;
}

MasterList& TJcMdForm::list()
{
    // Built on first use and then kept for the life of the window. The binder is given the list at
    // the same moment.
    if (!m_list) {
        m_list = std::make_unique<MasterList>(m_makeList(store()));
        // The window outlives the Store object (a restore reopens it): the
        // list asks for the current one at each use.
        m_list->setStoreSource([this]() -> Store& { return store(); });
        m_binder->setList(m_list.get());
    }
    return *m_list;
}

void TJcMdForm::reload()
{
    list();
    m_loading = true;
    // A Wired window keeps its search text across reloads; otherwise openList loads the full list.
    if (m_search == QuickSearch::Wired && !qkedit->text().isEmpty())
        search();
    else
        openList();
    m_loading = false;
    m_binder->showRows();
}

void TJcMdForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The list is reloaded on every showing, so changes made elsewhere appear.
    guarded([this] { reload(); });
}

void TJcMdForm::focusFirstEdit()
{
    const QStringList fields = m_binder->fields();
    if (!fields.isEmpty())
        if (QLineEdit* e = m_binder->edit(fields.first()))
            e->setFocus(Qt::OtherFocusReason);
}

void TJcMdForm::BitBtn1Click()
{
    guarded([this] {
        list();
        // 0 means nothing was added, for example when the previous new row's save was refused, and
        // the page is not switched.
        if (m_binder->beginNew(this, newRow(), [this](const QString& field) { showField(field); }) == 0)
            return;
        jcpc->setCurrentWidget(mxpg);
        focusFirstEdit();
    });
}

void TJcMdForm::BitBtn2Click()
{
    jcpc->setCurrentWidget(mxpg);
    // Edit mode begins only on an existing current row of a list that has already been built.
    if (m_binder->currentId() > 0 && m_list)
        m_list->beginEdit(m_binder->currentId());
    focusFirstEdit();
}

void TJcMdForm::BitBtn3Click()
{
    const int id = m_binder->currentId();
    // With no current row, or before the list exists, there is nothing to delete.
    if (id <= 0 || !m_list)
        return;
    if (!messages::ask(this, m_texts.deleteQuestion))
        return;
    guarded([this, id] {
        m_list->remove(id);
        m_binder->showRows();
    });
}

// announce is true only for the 保存 button; saves made while settling pending edits give no
// message.
bool TJcMdForm::saveAll(bool announce)
{
    const bool saved = m_binder->save(this, [this](const QString& field) { showField(field); });
    if (saved && announce)
        messages::show(this, m_texts.saveMessage);
    return saved;
}

void TJcMdForm::BitBtn4Click() { saveAll(true); }

void TJcMdForm::BitBtn5Click()
{
    // With pending edits the search is skipped and the grid is exported as shown. Otherwise the
    // search is rerun with the current text, and a failing search cancels the export.
    if (m_searchBeforeExport && m_list && !m_list->hasPending()) {
        if (!guarded([this] {
                search();
                m_binder->showRows();
            }))
            return;
    }
    ExportGridToExcel(this, *JcGrid, m_texts.sheetTitle, exportHooks);
}

void TJcMdForm::BitBtn6Click() { close(); }

void TJcMdForm::JcGridDblClick() { jcpc->setCurrentWidget(mxpg); }

void TJcMdForm::showField(const QString& field)
{
    jcpc->setCurrentWidget(mxpg);
    if (QLineEdit* e = m_binder->edit(field))
        e->setFocus(Qt::OtherFocusReason);
}

bool TJcMdForm::resolvePending()
{
    // Returns false only when the user chose to save and the save was refused or failed. Dropping
    // the edits returns true.
    if (!m_list || !m_list->hasPending())
        return true;
    if (messages::ask(this, kUnsavedQuestion))
        return saveAll(false);
    m_list->cancel();
    m_binder->showRows();
    return true;
}

void TJcMdForm::done(int result)
{
    // A refused or failed save keeps the window open. formClose runs under guarded, and the window
    // closes even if formClose fails.
    if (!resolvePending())
        return;
    guarded([this] { formClose(); });
    PosWindow::done(result);
}

} // namespace xmpos
