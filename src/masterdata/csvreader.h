#pragma once
// Comma-separated text as spreadsheets save it: fields in double quotes may
// hold commas, line breaks and doubled quotes. Shops in China get files in
// UTF-8 (with or without the mark Windows puts in front) or in the older
// national encoding GB18030; the bytes tell which.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace xmpos::csv {

// "UTF-8" when the bytes are valid UTF-8, otherwise "GB18030"; "UTF-16"
// for the byte order mark of a spreadsheet's "Unicode text".
QString detectEncoding(const QByteArray& bytes);
// The text of the bytes in the detected encoding, without a byte order
// mark. Throws ImportError when the bytes are neither.
QString decode(const QByteArray& bytes, QString* encoding = nullptr);
// The records of the text; a record is a list of fields. A blank line is
// an empty record (record n is row n of the file opened in a spreadsheet);
// the line break at the end of the text starts none. A quote left open runs
// to the end of the text.
QList<QStringList> parse(const QString& text, QChar separator = u',');
// The separator of a file: a tab when its first line has tabs and no
// commas (a spreadsheet's "text" files), otherwise a comma.
QChar separatorOf(const QString& text);

} // namespace xmpos::csv
