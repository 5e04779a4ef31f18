#pragma once
// A grid over rows read from the Store, with a footer row of sums and texts
// (red) under its columns, optional title-click sorting (each click on the
// same title flips between ascending and descending) and optional editable
// columns. Every list window of the program uses it.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QTableView;
class QTableWidget;

namespace xmpos {

struct GridColumn {
    enum class Format {
        Text,      // as stored
        Money,     // "0.00"
        Plain,     // plain decimal: 3, 2.5
        Thousands, // 1,234.50
        Check,     // yes/no as a check box
    };
    enum class Footer { None, Sum, Text };

    QString field;
    QString title;
    int width = 80;
    Format format = Format::Text;
    Footer footer = Footer::None;
    QString footerText; // Footer::Text
    bool editable = false;
    // How a Sum footer is shown; Plain for quantities, Money for amounts.
    Format footerFormat = Format::Money;
    // The cells' background (the columns the user types into are light green); none when invalid.
    QColor background;

    // Builders: GridColumn::money("金额").withSum(), GridColumn::text("名称").withFooter("合计：").
    static GridColumn make(const QString& field, Format format, int width, const QString& title);
    static GridColumn text(const QString& field, int width = 80, const QString& title = {});
    static GridColumn money(const QString& field, int width = 80, const QString& title = {});
    static GridColumn plain(const QString& field, int width = 80, const QString& title = {});
    static GridColumn thousands(const QString& field, int width = 80, const QString& title = {});
    static GridColumn check(const QString& field, int width = 60, const QString& title = {});
    GridColumn& withSum();
    GridColumn& withFooter(const QString& text);
    GridColumn& makeEditable();
    GridColumn& withBackground(const QColor& color);
};

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the rows from offset on, at most count of them; fewer means the end.
    // It must not throw: a failure returns no rows.
    using PageFetcher = std::function<QList<QVariantMap>(int offset, int count)>;

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    void setRows(QList<QVariantMap> rows);
    // A long list read a page at a time: the first page now, the next ones
    // when the view scrolls to the end of what is loaded.
    void setPagedRows(QList<QVariantMap> firstPage, PageFetcher more, int pageSize);
    // The same when the rows given are not one page (some read before, some
    // added or removed since) and the caller knows whether more follow.
    void setPagedRows(QList<QVariantMap> rows, PageFetcher more, int pageSize, bool hasMore);
    const QList<QVariantMap>& rows() const { return m_rows; }
    QVariantMap row(int i) const { return m_rows.value(i); }
    void setValue(int row, const QString& field, const QVariant& value);
    int columnOf(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static QString formatted(const QVariant& v, GridColumn::Format f);

signals:
    // A user edited an editable cell; the row already holds the new value.
    void edited(int row, const QString& field, const QVariant& value);

private:
    QList<GridColumn> m_columns;
    QList<QVariantMap> m_rows;
    PageFetcher m_more;
    int m_pageSize = 0;
    bool m_hasMore = false;
};

class SumGrid : public QWidget {
    Q_OBJECT
public:
    explicit SumGrid(QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    void setRows(QList<QVariantMap> rows);
    // Rows loaded a page at a time (see RowsModel::setPagedRows).
    void setPagedRows(QList<QVariantMap> firstPage, RowsModel::PageFetcher more, int pageSize);
    void setPagedRows(QList<QVariantMap> rows, RowsModel::PageFetcher more, int pageSize, bool hasMore);
    void setSortable(bool on);
    // A list read a page at a time cannot be sorted by the grid: a title
    // click asks the window to read the list again in the column's order.
    using SortRequest = std::function<void(const QString& field, Qt::SortOrder order)>;
    void setSortRequest(SortRequest request);
    // Footer sums computed elsewhere (by the Store over the whole list), shown
    // instead of summing the loaded rows until the rows are set again.
    void setFooterSums(const QVariantMap& sums);
    // Enter moves to the next row in the same column (an open cell editor
    // commits first), so that quantities are typed down the list; cells are
    // edited as plain text. Off by default.
    void setEnterMovesDown(bool on);
    // Writes a cell being edited into its row and closes the editor (a
    // window's keys act while a cell is still being typed into).
    void commitEdit();

    RowsModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    QVariantMap currentRecord() const;

    // The sum of a column over every row, in four-decimal fixed point.
    double sum(const QString& field) const;
    // The text the footer shows under a column.
    QString footerText(const QString& field) const;

signals:
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveDown();
    void refreshFooter();
    void syncFooterWidths();

    RowsModel* m_model;
    QTableView* m_view;
    QTableWidget* m_footer;
    QVariantMap m_footerSums;
    bool m_hasFooterSums = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    SortRequest m_sortRequest;
};

} // namespace xmpos
