#pragma once
// The import of products from a file: a preview of the file's first rows,
// one column picker per field of goods, what to do with codes already in
// the Store, and the list of rows that cannot be imported.

#include "masterdata/catalogueimport.h"
#include "widgets/poswindow.h"

#include <QMap>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace xmpos {

class TSpdrForm : public PosWindow {
    Q_OBJECT
public:
    explicit TSpdrForm(AppWindows& app, QWidget* parent = nullptr);

    // The file to import, read already; the pickers start on the columns
    // whose titles name a field.
    void setSource(const QString& path, const catalogue::SourceTable& table);

    catalogue::Mapping mapping() const;
    // Checks every row, shows the problems, asks, and imports. True when
    // something was written.
    bool BitBtn1Click();
    const catalogue::Result& result() const { return m_result; }
    // The window lives for the whole run; a large file's rows do not.
    void done(int result) override;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* wjlabel;       // the file and its encoding
    QTableWidget* ylgrid;  // preview of the first rows
    QComboBox* czcl;       // existing codes: skip or update
    QListWidget* wtlb;     // rows that cannot be imported
    QPushButton* BitBtn1;  // 导入 F2
    QPushButton* BitBtn2;  // 关闭 Esc

    QMap<QString, QComboBox*> m_pickers;
    QString m_path;
    catalogue::SourceTable m_table;
    catalogue::Result m_result;
};

} // namespace xmpos
