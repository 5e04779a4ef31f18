/*
 * Reads an .xlsx container with minizip and turns its first worksheet into rows of text.
 * readFirstSheet opens the zip and reads the shared-string table once. It then finds the first
 * sheet's part through the workbook and its relationships, and streams that sheet's XML cell by
 * cell, converting each value by its type. member pulls out one part's bytes, itemText serves both
 * shared and inline strings, and numberText formats numbers. Failing to open or parse the file
 * raises an ImportError naming it.
 */
#include "masterdata/xlsxreader.h"

#include "masterdata/catalogueimport.h"

#include <QFile>
#include <QXmlStreamReader>
#include <memory>
#include <unzip.h>

namespace xmpos::xlsx {
namespace {

// unzClose runs when the Zip leaves scope, so the container is closed on every throw in
// readFirstSheet as well.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

ImportError unreadable(const QString& path)
{
    return ImportError(QString("无法读取文件“%1”：它不是有效的 Excel(.xlsx) 工作簿。").arg(path));
}

// The bytes of one member of the container; empty and false when it is not there.
bool member(unzFile zip, const QString& name, QByteArray& out)
{
    out.clear();
    // The final 1 asks minizip for a case-sensitive match of the part name.
    if (unzLocateFile(zip, name.toUtf8().constData(), 1) != UNZ_OK)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    unz_file_info64 info{};
    // The header's size only reserves room, and only below 2^31 bytes; the loop still appends
    // whatever the reads deliver.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        info.uncompressed_size < (quint64(1) << 31))
        out.reserve(qsizetype(info.uncompressed_size));
    char buffer[1 << 16];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    // unzReadCurrentFile returns 0 at the end of the part and a negative code on error, so only a
    // clean end counts; the part is closed either way.
    const bool good = n == 0;
    return unzCloseCurrentFile(zip) == UNZ_OK && good;
}

// The text of a string item: its <t> pieces, rich-text runs joined,
// phonetic guides (<rPh>) left out. The reader stands on the item's start.
QString itemText(QXmlStreamReader& xml)
{
    QString text;
    // The item's own name (si or is) marks where it ends, since rich-text runs nest further
    // elements inside it.
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A <t> inside <rPh> is a phonetic guide, kept out by the depth counter;
            // readElementText consumes through </t>, so this loop never sees that end tag.
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray& bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Items are appended in file order, so an "s" cell's value is its index into this list.
        if (xml.isStartElement() && xml.name() == u"si")
            strings << itemText(xml);
    }
    return strings;
}

// Where the first sheet of the workbook is kept inside the container.
QString firstSheetPath(unzFile zip)
{
    const QString fallback = "xl/worksheets/sheet1.xml";
    QByteArray workbook, rels;
    if (!member(zip, "xl/workbook.xml", workbook) || !member(zip, "xl/_rels/workbook.xml.rels", rels))
        return fallback;
    QString id;
    QXmlStreamReader wb(workbook);
    while (!wb.atEnd() && id.isEmpty()) {
        wb.readNext();
        // Only the first <sheet> counts; its r:id attribute matches here by its local name "id".
        if (wb.isStartElement() && wb.name() == u"sheet")
            for (const QXmlStreamAttribute& a : wb.attributes())
                if (a.name() == u"id")
                    id = a.value().toString();
    }
    QXmlStreamReader rx(rels);
    while (!rx.atEnd()) {
        rx.readNext();
        // A target is relative to xl/ unless it starts with '/': "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml", and "/xl/worksheets/s2.xml" becomes "xl/worksheets/s2.xml".
        if (rx.isStartElement() && rx.name() == u"Relationship" && rx.attributes().value("Id") == id) {
            const QString target = rx.attributes().value("Target").toString();
            if (target.startsWith('/'))
                return target.mid(1);
            return "xl/" + target;
        }
    }
    return fallback;
}

QString numberText(const QString& raw)
{
    // Most cells hold short plain numbers, written as the sheet shows them.
    if (raw.size() <= 15) {
        bool plain = !raw.isEmpty();
        for (const QChar c : raw)
            plain = plain && ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-');
        // A trailing point, or a trailing zero after the point, goes through conversion: "12.50"
        // becomes "12.5", while "100" and "6901234567892" stay as written.
        if (plain && !raw.endsWith(u'.') && !(raw.contains(u'.') && raw.endsWith(u'0')))
            return raw;
    }
    bool ok = false;
    const double v = raw.toDouble(&ok);
    // As the spreadsheet shows it: 15 significant digits, so 0.1 + 0.2 is
    // 0.3 and a 13-digit barcode keeps every digit.
    return ok ? QString::number(v, 'g', 15) : raw;
}

} // namespace

int columnIndex(QStringView reference)
{
    int index = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        // This is bijective base 26: "AA" gives 1·26 + 1 = 27, returned as 26; for "B12" the loop
        // stops at the 1 and returns 1.
        index = index * 26 + (u - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : index - 1;
}

QList<QStringList> readFirstSheet(const QString& path)
{
    if (!QFile::exists(path))
        throw ImportError(QString("文件“%1”不存在。").arg(path));
    Zip zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip)
        throw unreadable(path);
    QByteArray bytes;
    QStringList strings;
    // A workbook without shared strings is allowed; every "s" cell then comes out empty and is
    // skipped.
    if (member(zip.get(), "xl/sharedStrings.xml", bytes))
        strings = sharedStrings(bytes);
    if (!member(zip.get(), firstSheetPath(zip.get()), bytes))
        throw unreadable(path);

    QList<QStringList> rows;
    QXmlStreamReader xml(bytes);
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1StringView("r")).toInt(&ok);
            // The r attribute is 1-based; a row without a usable one follows the previous row, so
            // bare <row> elements fill rows 0, 1, 2.
            row = ok && r > 0 ? r - 1 : row + 1;
            column = -1;
            continue;
        }
        // Cells before any <row> have no row to land in and are ignored.
        if (xml.name() != u"c" || row < 0)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const int at = columnIndex(a.value(QLatin1StringView("r")));
        // A cell without a usable reference goes to the right of the previous one, starting at 0
        // after each row.
        column = at >= 0 ? at : column + 1;
        const QString type = a.value(QLatin1StringView("t")).toString();
        QString value;
        bool hasValue = false;
        // The cell's children: <v> (its value), <f> (a formula), <is> (an inline string).
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"v") {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"is") {
                value = itemText(xml);
                hasValue = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        // A cell with neither <v> nor <is>, including a formula with no cached value, leaves no
        // text.
        if (!hasValue)
            continue;
        QString text;
        if (type == "s") {
            bool ok = false;
            const int i = value.trimmed().toInt(&ok);
            // A shared index that is not a number, or is out of range, yields empty text, and the
            // cell is then skipped.
            text = ok && i >= 0 && i < strings.size() ? strings.at(i) : QString();
        } else if (type == "b") {
            text = value.trimmed() == "1" ? "TRUE" : "FALSE";
        } else if (type == "inlineStr" || type == "str" || type == "e") {
            text = value;
        } else {
            text = numberText(value.trimmed());
        }
        // Empty cells add nothing, so a row only reaches its last non-empty cell, and trailing
        // blank rows never appear.
        if (text.isEmpty())
            continue;
        // Rows and fields up to this cell are padded with empty entries, so indexes match the
        // sheet's positions.
        while (rows.size() <= row)
            rows << QStringList();
        QStringList& cells = rows[row];
        while (cells.size() <= column)
            cells << QString();
        cells[column] = text;
    }
    // A malformed or truncated sheet part fails the whole import rather than returning partial
    // rows.
    if (xml.hasError())
        throw unreadable(path);
    return rows;
}

} // namespace xmpos::xlsx
