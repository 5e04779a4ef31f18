#pragma once
// The first worksheet of an .xlsx workbook as text: shared and inline
// strings, numbers as a spreadsheet shows them (up to 15 digits), truth
// values, empty cells. Formats, formulas and other sheets are not read.

#include <QList>
#include <QString>
#include <QStringList>

namespace xmpos::xlsx {

// Row n of the sheet is element n - 1 (rows missing from the file are
// empty); column "A" is field 0, "AA" field 26. Throws ImportError when the
// file is no workbook that can be read.
QList<QStringList> readFirstSheet(const QString& path);

// The field index of a column's letters ("A" → 0, "Z" → 25, "AA" → 26),
// the digits of a cell reference after them ignored; -1 without letters.
int columnIndex(QStringView reference);

} // namespace xmpos::xlsx
