/*
 * Turns the raw bytes of a CSV or tab-separated file into records. decode picks UTF-16 from its
 * byte order mark, otherwise UTF-8 when every byte sequence is valid, otherwise GB18030.
 * separatorOf then looks at the decoded text, and parse splits it into records with quoted fields.
 * Callers decode first, because separatorOf and parse work on text, not bytes.
 */
#include "masterdata/csvreader.h"

#include "masterdata/catalogueimport.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace xmpos::csv {
namespace {

// Only a mark at the very start is dropped; the same three bytes later in the file stay.
QByteArray withoutMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

// The whole buffer is decoded at once, so any invalid sequence means not UTF-8. Pure ASCII is
// valid UTF-8, so an ASCII file reports "UTF-8".
bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// Qt's own decoders know no GB18030; glibc's iconv does.
QString fromGb18030(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == iconv_t(-1))
        throw ImportError("本机不能读取 GB18030 编码的文件，请把文件另存为 UTF-8 编码后再导入。");
    QByteArray out;
    // Starts at twice the input plus 16 bytes. On E2BIG the buffer doubles, and dst is rebuilt
    // from the byte count already written, because resize may move the data.
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    bool bad = false;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // Any other failure, an invalid sequence or one cut off at the end, ends the conversion
        // and the file is refused.
        bad = true;
        break;
    }
    iconv_close(cd);
    if (bad)
        throw ImportError("文件既不是 UTF-8 也不是 GB18030 编码，无法读取。请把文件另存为 UTF-8 编码的 CSV 后再导入。");
    out.resize(dst - out.data());
    return QString::fromUtf8(out);
}

} // namespace

// Both byte orders are accepted: FF FE is little-endian and FE FF is big-endian.
bool isUtf16(const QByteArray& bytes) { return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"); }

QString detectEncoding(const QByteArray& bytes)
{
    if (isUtf16(bytes))
        return "UTF-16";
    // The UTF-8 mark is removed before the test, so a marked file with valid UTF-8 after it
    // reports "UTF-8".
    return isUtf8(withoutMark(bytes)) ? "UTF-8" : "GB18030";
}

QString decode(const QByteArray& bytes, QString* encoding)
{
    if (isUtf16(bytes)) {
        if (encoding)
            *encoding = "UTF-16";
        // The two mark bytes are skipped, so the text starts with the first character.
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    const QByteArray body = withoutMark(bytes);
    const QString found = isUtf8(body) ? "UTF-8" : "GB18030";
    if (encoding)
        *encoding = found;
    return found == "UTF-8" ? QString::fromUtf8(body) : fromGb18030(body);
}

QChar separatorOf(const QString& text)
{
    const qsizetype end = text.indexOf(u'\n');
    // Only the first line decides; without a line break the whole text is that line. For example,
    // "名称\t售价" gives a tab, and "a,b\tc" gives a comma.
    const QStringView first = QStringView(text).left(end < 0 ? text.size() : end);
    return first.contains(u'\t') && !first.contains(u',') ? QChar(u'\t') : QChar(u',');
}

// A character-by-character state machine. A quote opens a quoted field only at the start of a
// field, so ab"c stays literal. Inside quotes, "" adds one quote. After a closing quote, any
// following characters join the same field.
QList<QStringList> parse(const QString& text, QChar separator)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;    // inside a quoted field
    bool anything = false;  // the record has begun
    auto endField = [&] {
        record << field;
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        // A blank line is an empty record, so that record numbers stay the
        // row numbers a spreadsheet shows for the file.
        if (record.size() == 1 && record.first().isEmpty() && !anything)
            record.clear();
        records << record;
        record.clear();
        anything = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            anything = true;
        } else if (c == separator) {
            endField();
            anything = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break, and a lone CR also ends a record.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
        } else {
            field += c;
            anything = true;
        }
    }
    // Covers text without a final line break. For example, "a," ends with ["a", ""]. After a final
    // break everything is already empty, so no extra record is made.
    if (anything || !field.isEmpty() || !record.isEmpty())
        endRecord();
    return records;
}

} // namespace xmpos::csv
