/*
 * A table grid with a footer row of sums or texts. RowsModel keeps rows as field maps, shown
 * through a list of GridColumn descriptions. SumGrid puts a QTableView over the model and a
 * one-row QTableWidget below it, which mirrors the view's column widths, hidden columns and
 * horizontal scroll. The footer is rebuilt whenever the model resets, changes data or gains rows,
 * either from sums over the loaded rows or from sums the caller set. Rows come all at once or in
 * pages the view pulls through canFetchMore and fetchMore, and an optional mode makes Enter commit
 * an edit and move down.
 */
#include "widgets/sumgrid.h"

#include "store/numbers.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace xmpos {
namespace {

// Numeric formats are the ones data() aligns to the right.
bool isNumericFormat(GridColumn::Format f)
{
    return f == GridColumn::Format::Money || f == GridColumn::Format::Plain || f == GridColumn::Format::Thousands;
}

// Nulls sort before any value. Two values that both read as numbers compare numerically, otherwise
// as locale-aware text. Example: "9" and "10" give 9 < 10, where text order would put "10" first.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB)
        return da < db ? -1 : (da > db ? 1 : 0);
    return QString::localeAwareCompare(a.toString(), b.toString());
}

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Return or keypad Enter with no modifier besides the keypad flag counts, so Shift+Enter
    // and Ctrl+Enter are left to others.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier);
}

// Cells edited as plain text; Enter in an editor commits it and moves down.
class MoveDownDelegate : public QStyledItemDelegate {
public:
    MoveDownDelegate(std::function<void()> moveDown, QObject* parent)
        : QStyledItemDelegate(parent), m_moveDown(std::move(moveDown))
    {
    }

    // Every editable cell gets a frameless line edit, whatever the column's format.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Numbers as the grid shows quantities (4, 2.5), text as stored.
        const QVariant v = index.data(Qt::EditRole);
        // A null or string value goes into the editor as it is; anything else is written with the
        // Plain format.
        const bool text = v.isNull() || v.typeId() == QMetaType::QString;
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text ? v.toString() : RowsModel::formatted(v, GridColumn::Format::Plain));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The edited text is handed to the model as a string; RowsModel::setData stores it
        // unchanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text(), Qt::EditRole);
    }

protected:
    // The view installs the delegate as filter on each editor. Enter is consumed here, so the view
    // does not also act on it. Committing before closing keeps the typed text, and the move comes
    // after the editor is closed.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && isEnter(event)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_moveDown();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void()> m_moveDown;
};

} // namespace

// An empty title falls back to the field name. The footer format keeps Plain and Thousands and
// uses Money for every other format, Text and Check included.
GridColumn GridColumn::make(const QString& field, Format format, int width, const QString& title)
{
    GridColumn c;
    c.field = field;
    c.title = title.isEmpty() ? field : title;
    c.width = width;
    c.format = format;
    // Quantity columns sum as plain decimals, amounts as "0.00".
    c.footerFormat = format == Format::Plain ? Format::Plain : (format == Format::Thousands ? format : Format::Money);
    return c;
}

// Shorthands for make; the with and make setters below return the column itself so calls can be
// chained.
GridColumn GridColumn::text(const QString& f, int w, const QString& t) { return make(f, Format::Text, w, t); }
GridColumn GridColumn::money(const QString& f, int w, const QString& t) { return make(f, Format::Money, w, t); }
GridColumn GridColumn::plain(const QString& f, int w, const QString& t) { return make(f, Format::Plain, w, t); }
GridColumn GridColumn::thousands(const QString& f, int w, const QString& t) { return make(f, Format::Thousands, w, t); }
GridColumn GridColumn::check(const QString& f, int w, const QString& t) { return make(f, Format::Check, w, t); }

GridColumn& GridColumn::withSum()
{
    footer = Footer::Sum;
    return *this;
}

GridColumn& GridColumn::withFooter(const QString& text)
{
    footer = Footer::Text;
    footerText = text;
    return *this;
}

GridColumn& GridColumn::makeEditable()
{
    editable = true;
    return *this;
}

GridColumn& GridColumn::withBackground(const QColor& color)
{
    background = color;
    return *this;
}

void RowsModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void RowsModel::setRows(QList<QVariantMap> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Plain rows drop any page fetcher, so the view asks for no more.
    m_more = nullptr;
    m_hasMore = false;
    endResetModel();
}

void RowsModel::setPagedRows(QList<QVariantMap> firstPage, PageFetcher more, int pageSize)
{
    beginResetModel();
    // Computed before firstPage is moved from. More pages are expected only with a fetcher, a
    // positive page size and a full first page. Example: page size 50 and 50 rows means more; 37
    // rows means none.
    m_hasMore = more && pageSize > 0 && firstPage.size() >= pageSize;
    m_rows = std::move(firstPage);
    m_more = std::move(more);
    m_pageSize = pageSize;
    endResetModel();
}

void RowsModel::setPagedRows(QList<QVariantMap> rows, PageFetcher more, int pageSize, bool hasMore)
{
    beginResetModel();
    // Here the caller says whether more rows exist, for a first load whose length says nothing
    // about it.
    m_hasMore = more && pageSize > 0 && hasMore;
    m_rows = std::move(rows);
    m_more = std::move(more);
    m_pageSize = pageSize;
    endResetModel();
}

bool RowsModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_hasMore; }

void RowsModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_hasMore)
        return;
    // The fetcher gets the count already loaded as offset, with the page size: e.g. (100, 50) for
    // the third page of 50.
    QList<QVariantMap> page = m_more(m_rows.size(), m_pageSize);
    // A short page ends fetching; an empty one also adds no rows.
    m_hasMore = page.size() >= m_pageSize;
    if (page.isEmpty())
        return;
    // New rows go after the loaded ones, so existing indexes stay valid.
    beginInsertRows({}, m_rows.size(), m_rows.size() + page.size() - 1);
    m_rows.append(std::move(page));
    endInsertRows();
}

void RowsModel::setValue(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // insert adds the field when the row lacks it. A field without a column changes the row but
    // signals nothing, so the footer is not refreshed.
    m_rows[row].insert(field, value);
    const int col = columnOf(field);
    if (col >= 0)
        emit dataChanged(index(row, col), index(row, col));
}

int RowsModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return i;
    return -1;
}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int RowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns.size(); }

// Static, so the footer and the editor format exactly as the cells do. A null value shows empty,
// and Check cells show no text, only their check box.
QString RowsModel::formatted(const QVariant& v, GridColumn::Format f)
{
    if (v.isNull())
        return {};
    switch (f) {
    case GridColumn::Format::Money:
        return formatMoney(v.toDouble());
    case GridColumn::Format::Plain:
        return formatPlain(v.toDouble());
    case GridColumn::Format::Thousands:
        return formatThousands(v.toDouble());
    case GridColumn::Format::Check:
        return {};
    case GridColumn::Format::Text:
        break;
    }
    return v.toString();
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const GridColumn& c = m_columns[index.column()];
    const QVariant v = m_rows[index.row()].value(c.field);
    switch (role) {
    case Qt::DisplayRole:
        return formatted(v, c.format);
    case Qt::EditRole:
        return v;
    case Qt::CheckStateRole:
        // Any non-zero number reads as checked.
        if (c.format == GridColumn::Format::Check)
            return v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (isNumericFormat(c.format))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        if (c.background.isValid())
            return c.background;
        return {};
    default:
        return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // value() gives a default column instead of reading past the list. Check columns become
    // user-checkable, and all others editable as text.
    if (index.isValid() && m_columns.value(index.column()).editable) {
        if (m_columns[index.column()].format == GridColumn::Format::Check)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool RowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_columns.value(index.column()).editable)
        return false;
    const GridColumn& c = m_columns[index.column()];
    QVariant v = value;
    // A check click arrives as CheckStateRole and is stored as 1 or 0; any role other than
    // EditRole is refused.
    if (role == Qt::CheckStateRole && c.format == GridColumn::Format::Check)
        v = (value.toInt() == Qt::Checked) ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    m_rows[index.row()].insert(c.field, v);
    emit dataChanged(index, index);
    // Emitted after dataChanged, so the footer already shows the new sum when listeners run.
    emit edited(index.row(), c.field, v);
    return true;
}

void RowsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    const QString field = m_columns[column].field;
    emit layoutAboutToBeChanged();
    // A stable sort keeps rows with equal values in their order. Descending flips the comparison
    // rather than reversing the result, so equal rows keep their order there too.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        const int c = compareValues(a.value(field), b.value(field));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

SumGrid::SumGrid(QWidget* parent) : QWidget(parent), m_model(new RowsModel(this))
{
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_view->verticalHeader()->setDefaultSectionSize(24);
    m_view->verticalHeader()->setVisible(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The last column takes the room the others leave, so a wide window
    // shows no empty strip and a long last text is not cut short.
    m_view->horizontalHeader()->setStretchLastSection(true);

    // One row and no columns until setColumns. It takes no focus, edits and selections, so it
    // stays a static strip under the grid.
    m_footer = new QTableWidget(1, 0, this);
    m_footer->horizontalHeader()->setVisible(false);
    m_footer->verticalHeader()->setVisible(false);
    m_footer->setFocusPolicy(Qt::NoFocus);
    m_footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_footer->setSelectionMode(QAbstractItemView::NoSelection);
    m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setFixedHeight(26);
    m_footer->verticalHeader()->setDefaultSectionSize(24);
    m_footer->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { syncFooterWidths(); });
    // The footer has no scroll bar of its own but follows the grid's horizontal scroll, keeping
    // sums under their columns.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Resets, data changes and inserted rows can all change a sum, so each rebuilds the footer;
    // sorting only reorders rows and leaves sums alone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refreshFooter(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { refreshFooter(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { refreshFooter(); });
    // -1 when no cell is current.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { emit currentRowChanged(cur.isValid() ? cur.row() : -1); });
}

void SumGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    m_footer->setColumnCount(columns.size());
    // Widths are given for a 9-point font (12 pixels); the program's larger
    // font widens every column alike so that a 13-digit code still fits.
    const double scale = std::max(1.0, QFontInfo(m_view->font()).pixelSize() / 12.0);
    // Example: a 16-pixel font gives scale 1.33, so a width of 90 becomes 120. Fonts below 12
    // pixels never shrink columns, as the scale is at least 1.
    for (int i = 0; i < columns.size(); ++i)
        m_view->setColumnWidth(i, qRound(columns[i].width * scale));
    syncFooterWidths();
    refreshFooter();
}

void SumGrid::setRows(QList<QVariantMap> rows)
{
    // Caller-set sums belong to the old rows and are dropped, so the footer adds up the new rows
    // again.
    m_hasFooterSums = false;
    m_footerSums.clear();
    m_model->setRows(std::move(rows));
    // A sort picked earlier is reapplied to new rows. When a sort request is set, the caller's
    // rows are taken as already in that order.
    if (m_sortColumn >= 0 && !m_sortRequest)
        m_model->sort(m_sortColumn, m_sortOrder);
    // The first row becomes current. An empty grid announces -1 itself, since setting no current
    // index would emit nothing.
    if (m_model->rowCount() > 0)
        setCurrentRow(0);
    else
        emit currentRowChanged(-1);
}

void SumGrid::setPagedRows(QList<QVariantMap> firstPage, RowsModel::PageFetcher more, int pageSize)
{
    m_hasFooterSums = false;
    m_footerSums.clear();
    // Unlike setRows, paged rows are not re-sorted here.
    m_model->setPagedRows(std::move(firstPage), std::move(more), pageSize);
    if (m_model->rowCount() > 0)
        setCurrentRow(0);
    else
        emit currentRowChanged(-1);
}

void SumGrid::setPagedRows(QList<QVariantMap> rows, RowsModel::PageFetcher more, int pageSize, bool hasMore)
{
    m_hasFooterSums = false;
    m_footerSums.clear();
    m_model->setPagedRows(std::move(rows), std::move(more), pageSize, hasMore);
    if (m_model->rowCount() > 0)
        setCurrentRow(0);
    else
        emit currentRowChanged(-1);
}

// With a request set, header clicks hand the field and order to the caller instead of sorting the
// loaded rows.
void SumGrid::setSortRequest(SortRequest request) { m_sortRequest = std::move(request); }

void SumGrid::setFooterSums(const QVariantMap& sums)
{
    // From here until the next rows are set, sum() and the footer use these values; a field
    // missing from them counts as 0.
    m_footerSums = sums;
    m_hasFooterSums = true;
    refreshFooter();
}

void SumGrid::setSortable(bool on)
{
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsClickable(on);
    // The old click handler is removed first, so calling this twice does not sort twice per click,
    // and switching off leaves none.
    disconnect(header, &QHeaderView::sectionClicked, this, nullptr);
    if (!on)
        return;
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on a column sorted ascending turns it descending; any other click starts
        // ascending.
        m_sortOrder = (column == m_sortColumn && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                                      : Qt::AscendingOrder;
        m_sortColumn = column;
        // columns().value gives an empty field for a column outside the list.
        if (m_sortRequest)
            m_sortRequest(m_model->columns().value(column).field, m_sortOrder);
        else
            m_model->sort(column, m_sortOrder);
        m_view->horizontalHeader()->setSortIndicator(column, m_sortOrder);
        m_view->horizontalHeader()->setSortIndicatorShown(true);
    });
}

void SumGrid::setEnterMovesDown(bool on)
{
    m_view->setProperty("handlesEnter", on);
    if (on) {
        m_view->setItemDelegate(new MoveDownDelegate([this] { moveDown(); }, m_view));
        // The view's filter handles Enter when no editor is open; the delegate handles it inside
        // an editor.
        m_view->installEventFilter(this);
    } else {
        m_view->setItemDelegate(new QStyledItemDelegate(m_view));
        m_view->removeEventFilter(this);
    }
}

bool SumGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && isEnter(event)) {
        moveDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SumGrid::commitEdit()
{
    // Open editors are direct children of the viewport. Each visible one is committed and closed
    // through the view's slots, invoked by name because they are protected.
    for (QWidget* editor : m_view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        QMetaObject::invokeMethod(m_view, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(m_view, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void SumGrid::moveDown()
{
    const QModelIndex cur = m_view->currentIndex();
    if (!cur.isValid())
        return;
    // On the last row the index stays where it is; the column is kept.
    const int row = std::min(cur.row() + 1, m_model->rowCount() - 1);
    m_view->setCurrentIndex(m_model->index(row, cur.column()));
}

int SumGrid::rowCount() const { return m_model->rowCount(); }

int SumGrid::currentRow() const
{
    const QModelIndex cur = m_view->currentIndex();
    return cur.isValid() ? cur.row() : -1;
}

void SumGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Keeps the current column, or column 0 when nothing is current.
    const int col = std::max(0, m_view->currentIndex().column());
    m_view->setCurrentIndex(m_model->index(row, col));
}

QVariantMap SumGrid::currentRecord() const { return m_model->row(currentRow()); }

double SumGrid::sum(const QString& field) const
{
    // Caller-set sums win over adding up rows.
    if (m_hasFooterSums)
        return m_footerSums.value(field).toDouble();
    // Only loaded rows count, so with paged rows the sum covers what has been fetched so far.
    Money s;
    for (const QVariantMap& r : m_model->rows())
        s += Money::fromDouble(r.value(field).toDouble());
    return s.toDouble();
}

QString SumGrid::footerText(const QString& field) const
{
    const int col = m_model->columnOf(field);
    // Empty when the field has no column or its footer cell has no item yet.
    if (col < 0 || !m_footer->item(0, col))
        return {};
    return m_footer->item(0, col)->text();
}

void SumGrid::refreshFooter()
{
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns[i];
        QString text;
        // Columns with neither footer kind get an empty item, so every footer cell exists.
        if (c.footer == GridColumn::Footer::Sum)
            text = RowsModel::formatted(sum(c.field), c.footerFormat);
        else if (c.footer == GridColumn::Footer::Text)
            text = c.footerText;
        // Items are replaced on every refresh; setItem deletes the item it replaces.
        auto* item = new QTableWidgetItem(text);
        item->setForeground(Qt::red);
        if (c.footer == GridColumn::Footer::Sum)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_footer->setItem(0, i, item);
    }
}

void SumGrid::syncFooterWidths()
{
    // A hidden column of the grid is hidden under it too, or the sums would
    // stand one column off.
    for (int i = 0; i < m_footer->columnCount(); ++i) {
        // The footer has as many columns as the grid, since setColumns sets both from the same
        // list.
        const bool hidden = m_view->isColumnHidden(i);
        m_footer->setColumnHidden(i, hidden);
        if (!hidden)
            m_footer->setColumnWidth(i, m_view->columnWidth(i));
    }
}

} // namespace xmpos
