#pragma once
// The master-data list windows: a browse page with a quick search and a
// read-only grid, a detail page with one edit per column, and the buttons
// 增加 F2, 修改 F3, 删除 F4, 保存 F5, 导出Excel F6, 关闭 Esc. Rows are edited
// in place and written together by 保存; leaving the window or reloading
// the list with unsaved changes asks first, so nothing typed is lost unseen.

#include "masterdata/masterlist.h"
#include "widgets/poswindow.h"
#include "widgets/sumgrid.h"

#include <QMap>
#include <functional>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace xmpos {

// Ties a master list to its grid and to the edits of the detail page: the
// edits show the grid's current row, and what is typed goes into that row.
class MasterBinder : public QObject {
    Q_OBJECT
public:
    MasterBinder(SumGrid* grid, QObject* parent = nullptr);

    void setList(MasterList* list);
    MasterList* list() const { return m_list; }
    // The edit takes the column's width; a number column keeps what is typed
    // (a number as the number, other text as text for the save to refuse).
    void bind(const QString& field, QLineEdit* edit);
    QLineEdit* edit(const QString& field) const { return m_edits.value(field); }
    QStringList fields() const { return m_order; }

    // Shows the list's rows, keeping the current row when it is still there.
    void showRows();
    int currentId() const;
    void select(int rowId);
    // A new row, made current.
    int append(const QVariantMap& values);
    // A new row begun by 增加. A new row that the last save refused is dealt
    // with first (saved on Yes, the refusal shown on it again; dropped on
    // No), so an entry the user moved away from is never blamed by a later
    // save; a new row still as it began is begun again rather than doubled.
    // Returns the new row, or 0 when the refused row stays current.
    int beginNew(QWidget* window, const QVariantMap& values,
                 const std::function<void(const QString& field)>& showField);
    // Writes a value into the current row (as if typed).
    void setValue(const QString& field, const QVariant& value);
    void refreshEdits();

    // Saves the pending rows. A refusal is shown, its row made current and
    // showField called with its field; a Store failure is shown. False then.
    bool save(QWidget* window, const std::function<void(const QString& field)>& showField);
    // Before the list is replaced or the window left: unsaved changes are
    // saved (Yes) or dropped (No). False when saving failed.
    bool resolvePending(QWidget* window, const std::function<void(const QString& field)>& showField);

    static QString editText(const QVariant& v);

private:
    // Hands the list's rows to the grid (the next pages too, for a paged list).
    void fillGrid();
    void typed(const QString& field, const QString& text);
    void showInGrid(int rowId, const QString& field, const QVariant& value);
    bool untouched(int rowId, const QVariantMap& start) const;

    SumGrid* m_grid;
    MasterList* m_list = nullptr;
    QMap<QString, QLineEdit*> m_edits;
    QStringList m_order;
    bool m_filling = false;
    // The row the last save refused, while it is not saved.
    int m_refused = 0;
};

// How an export finds its file and what happens to the file made; the
// window asks with a file dialog and opens the workbook with the desktop's
// spreadsheet program. The name chosen is only ever a file name.
struct ExportHooks {
    std::function<QString(QWidget* parent, const QString& suggestedName)> chooseFile;
    std::function<void(QWidget* parent, const QString& path)> exported;
};
ExportHooks defaultExportHooks();

// Exports the grid's visible columns in display order and its rows as shown.
// Returns the file written, or an empty text when cancelled or failed
// (a failure is shown).
QString ExportGridToExcel(QWidget* window, const SumGrid& grid, const QString& sheetTitle, const ExportHooks& hooks);
// The titles and shown texts of the visible columns, as the export writes them.
QStringList visibleTitles(const SumGrid& grid);
QList<QStringList> visibleRows(const SumGrid& grid);

class TJcMdForm : public PosWindow {
    Q_OBJECT
public:
    explicit TJcMdForm(AppWindows& app, QWidget* parent = nullptr);
    ~TJcMdForm() override;

    MasterList& list();
    MasterBinder& binder() { return *m_binder; }
    QLineEdit* edit(const QString& field) const { return m_binder->edit(field); }
    ExportHooks exportHooks = defaultExportHooks();

    void BitBtn1Click(); // 增加
    void BitBtn2Click(); // 修改
    void BitBtn3Click(); // 删除
    void BitBtn4Click(); // 保存
    void BitBtn5Click(); // 导出Excel
    void BitBtn6Click(); // 关闭
    void JcGridDblClick();

    // Saves the pending rows; a refusal goes back to the row and its field.
    bool saveAll(bool announce);
    // Before the list is replaced or the window left: unsaved changes are
    // saved (Yes) or dropped (No). False when saving failed.
    bool resolvePending();

protected:
    // Controls the derived windows work with.
    QPushButton* BitBtn6; // 关闭 Esc
    QHBoxLayout* buttonBar;
    QLineEdit* qkedit; // quick search

    enum class QuickSearch { Hidden, Shown, Wired };
    struct Texts {
        QString caption;
        QString browsePage;
        QString detailPage;
        QString deleteQuestion;
        QString saveMessage;
        QString sheetTitle;
    };
    // Called once by each window's constructor.
    void setup(std::function<MasterList(Store&)> makeList, const Texts& texts, const QList<GridColumn>& columns,
               QuickSearch search, bool searchBeforeExport);
    // A labelled edit of the detail page bound to a column.
    QLineEdit* addEdit(const QString& label, const QString& field);

    // The list as the window opens it.
    virtual void openList() = 0;
    // The quick search (only where it is wired).
    virtual void search() {}
    // The values a row begun by 增加 starts with.
    virtual QVariantMap newRow() { return {}; }
    // The window is being left (after unsaved changes were dealt with).
    virtual void formClose() {}

    // Opens the list: the search when one is typed, else the window's own list.
    void reload();
    void showEvent(QShowEvent* event) override;

public:
    void done(int result) override;

private:
    // Controls; from outside the window they are found by object name.
    QPushButton* BitBtn1; // 增加 F2
    QPushButton* BitBtn2; // 修改 F3
    QPushButton* BitBtn3; // 删除 F4
    QPushButton* BitBtn4; // 保存 F5
    QPushButton* BitBtn5; // 导出Excel F6
    QTabWidget* jcpc; // list and detail pages
    QWidget* llpg; // list page
    QWidget* mxpg; // detail page
    QWidget* Panel2; // quick-search strip
    SumGrid* JcGrid; // the rows

    void focusFirstEdit();
    // A refused field: the detail page, the focus in the field's edit.
    void showField(const QString& field);

    std::function<MasterList(Store&)> m_makeList;
    std::unique_ptr<MasterList> m_list;
    MasterBinder* m_binder;
    QGridLayout* m_detail;
    Texts m_texts;
    QuickSearch m_search = QuickSearch::Shown;
    bool m_searchBeforeExport = false;
    bool m_loading = false;
};

} // namespace xmpos
