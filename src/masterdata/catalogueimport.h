#pragma once
// Products brought in from a supplier's or an older program's list: a CSV
// file or an Excel workbook, whose columns the user matches to ten fields of
// goods. Every row is judged before anything is written; the rows that pass
// are then written in one transaction, each new product with its automatic
// 拼音码 and 五笔码.

#include "store/failure.h"
#include "store/offthread.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <stdexcept>

namespace xmpos {

class InputCodes;
class Store;

// A file that cannot be read; the message says why in Chinese.
class ImportError : public Failure {
public:
    using Failure::Failure;
};

namespace catalogue {

// The fields of goods a file may fill, in the order the dialog offers them.
QStringList fields();
// The field's caption in the dialog (分类 is called 类别 there, as on price lists).
QString caption(const QString& field);

struct SourceTable {
    // Row n of the file is element n - 1; the first non-empty row holds the titles.
    QList<QStringList> rows;
    // "UTF-8", "GB18030" or "xlsx".
    QString format;
    int headerIndex() const;
    QStringList header() const;
};

// Reads a .xlsx workbook's first sheet or a CSV file (any other name).
// Throws ImportError.
SourceTable readFile(const QString& path);

// Field → column index (from 0); a field missing or -1 is not imported.
using Mapping = QMap<QString, int>;
// The columns whose titles name a field ("条码" and "商品编号" for 编号,
// "品名" for 名称, "零售价" for 售价, …).
Mapping guessMapping(const QStringList& header);
// Why a mapping cannot be used (编号 or 名称 without a column, a column
// used twice); empty when it can.
QString mappingRefusal(const Mapping& mapping);

struct Problem {
    int row = 0; // as the spreadsheet numbers it
    QString text;
};

struct Item {
    int row = 0;
    // Field → value: text fields trimmed, numbers as double; only fields
    // with a value in the file.
    QVariantMap values;
    bool exists = false; // the 编号 is in the Store already
};

struct Checked {
    QList<Item> items;
    QList<Problem> problems;
    int existing = 0;
};

// Judges every row under the titles; blank rows are passed over. A number
// is taken exactly as written (plain decimals) or refused; prices may not
// be negative; texts must fit their columns; a 编号 may appear once in the
// file; a new product needs a 售价. Progress counts rows judged.
Checked check(Store& store, const SourceTable& table, const Mapping& mapping, const Progress& progress = {});

enum class Existing { Skip, Update };

struct Result {
    int added = 0;
    int updated = 0;
    int skipped = 0;
};

// Writes the items in one transaction: new codes become products; codes in
// the Store (found again under the write lock) are skipped or have the
// file's values written over theirs, empty cells leaving a value as it is.
// Empty 拼音码 and 五笔码 are filled from the name. Categories and units not
// yet in their lists are added to them. Progress counts items written.
Result write(Store& store, const Checked& checked, Existing existing, const InputCodes& codes,
             const Progress& progress = {});

} // namespace catalogue
} // namespace xmpos
