#pragma once
// The export of a list to a spreadsheet workbook (.xlsx): the sheet title in
// row 1, column 3; the titles of the visible columns, blanks removed, in row
// 2; the rows as their shown texts from row 3 on, one line each. Every cell is
// text. A list without rows gives a sheet with the title only.

#include <QList>
#include <QString>
#include <QStringList>

namespace xmpos {

// A column title as it goes to the sheet: without any blank.
QString exportTitle(const QString& title);

// Writes the workbook to path (replacing a file there). Returns an empty
// text on success, otherwise a Chinese message saying what went wrong.
QString writeGridWorkbook(const QString& path, const QString& sheetTitle, const QStringList& titles,
                          const QList<QStringList>& rows);

} // namespace xmpos
