/*
 * Builds and reads back the byte stream of an ESC/POS receipt printer. Text is converted to
 * GB18030 through iconv and measured as one column per ASCII character and two per any other.
 * fitting cuts text to a column count, and the padding and wrapping helpers build on it. Each
 * EscPos method appends one command to m_bytes and returns the object, so calls chain in the order
 * the printer acts. decodeEscPos turns such a stream back into readable text.
 */
#include "devices/escpos.h"

#include "devices/devices.h"

#include <cerrno>
#include <iconv.h>

namespace xmpos::devices {
namespace {

constexpr char ESC = 0x1b;
constexpr char GS = 0x1d;
constexpr char FS = 0x1c;
constexpr char LF = 0x0a;

// Converts through a 256-byte buffer until all input is used. On E2BIG the full buffer is kept and
// the loop goes on; any other error costs one input byte and adds one '?'. If the converter cannot
// be opened, the result is empty.
QByteArray convert(const char* to, const char* from, const QByteArray& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    QByteArray source = in;
    char* inPtr = source.data();
    size_t inLeft = size_t(source.size());
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, int(sizeof buffer - outLeft));
        if (r == size_t(-1) && errno != E2BIG) {
            // A byte that is no character: shown as "?" and skipped.
            out.append('?');
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

// Every code point from 0x80 counts as two columns, accented Latin letters included, so "A中" takes
// 3.
int charWidth(char32_t c) { return c < 0x80 ? 1 : 2; }

} // namespace

QByteArray toGb18030(const QString& text) { return convert("GB18030", "UTF-8", text.toUtf8()); }

QString fromGb18030(const QByteArray& bytes) { return QString::fromUtf8(convert("UTF-8", "GB18030", bytes)); }

int printWidth(const QString& text)
{
    int w = 0;
    for (const char32_t c : text.toUcs4())
        w += charWidth(c);
    return w;
}

namespace {

// The longest start of the text that fits in `width` columns.
QString fitting(const QString& text, int width)
{
    QList<uint> kept;
    int w = 0;
    // Stops at the first character that would overflow, even if later ones are narrower: "ab中c" in
    // 3 columns gives "ab".
    for (const char32_t c : text.toUcs4()) {
        if (w + charWidth(c) > width)
            break;
        w += charWidth(c);
        kept << c;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

} // namespace

QString padRight(const QString& text, int width)
{
    const QString t = fitting(text, width);
    return t + QString(width - printWidth(t), ' ');
}

QString padLeft(const QString& text, int width)
{
    const QString t = fitting(text, width);
    return QString(width - printWidth(t), ' ') + t;
}

QString centred(const QString& text, int width)
{
    const QString t = fitting(text, width);
    const int room = width - printWidth(t);
    // An odd remainder puts the extra blank on the right: "中" in 5 columns gets 1 blank before and
    // 2 after.
    return QString(room / 2, ' ') + t + QString(room - room / 2, ' ');
}

QStringList wrapToWidth(const QString& text, int width)
{
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        QString part = fitting(rest, width);
        // Taking one code point when none fits guarantees progress, so even width 0 ends with one
        // character per line.
        if (part.isEmpty()) // a character wider than the paper: print it alone
            part = QString::fromUcs4(reinterpret_cast<const char32_t*>(rest.toUcs4().constData()), 1);
        lines << part;
        rest.remove(0, part.size());
    }
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

EscPos& EscPos::init()
{
    m_bytes.append(ESC).append('@');
    return *this;
}

EscPos& EscPos::align(Align a)
{
    m_bytes.append(ESC).append('a').append(char(a));
    return *this;
}

EscPos& EscPos::bold(bool on)
{
    m_bytes.append(ESC).append('E').append(char(on ? 1 : 0));
    return *this;
}

EscPos& EscPos::size(bool doubleWidth, bool doubleHeight)
{
    // 0x10 doubles the width and 0x01 the height; both together send 0x11.
    m_bytes.append(GS).append('!').append(char((doubleWidth ? 0x10 : 0) | (doubleHeight ? 0x01 : 0)));
    return *this;
}

EscPos& EscPos::text(const QString& text)
{
    QString run;
    bool chinese = false;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        if (chinese)
            m_bytes.append(FS).append('&').append(toGb18030(run)).append(FS).append('.');
        else
            m_bytes.append(run.toLatin1());
        run.clear();
    };
    // Runs split at each change between ASCII and non-ASCII: "A中B" becomes 'A', then FS & with the
    // GB18030 bytes of 中 and FS ., then 'B'.
    for (const char32_t raw : text.toUcs4()) {
        const char32_t c = (raw < 0x20 || raw == 0x7f) ? U' ' : raw;
        const bool wide = c >= 0x80;
        if (wide != chinese) {
            flush();
            chinese = wide;
        }
        run += QString::fromUcs4(&c, 1);
    }
    flush();
    return *this;
}

EscPos& EscPos::line(const QString& t)
{
    text(t);
    m_bytes.append(LF);
    return *this;
}

EscPos& EscPos::feed(int lines)
{
    m_bytes.append(ESC).append('d').append(char(qBound(0, lines, 255)));
    return *this;
}

EscPos& EscPos::cut()
{
    m_bytes.append(GS).append('V').append(char(66)).append(char(0));
    return *this;
}

EscPos& EscPos::drawerKick()
{
    // These are the same bytes openCashDrawer sends; decodeEscPos recognises them as ESC p and
    // skips five bytes.
    m_bytes.append(cashDrawerPulse());
    return *this;
}

QString decodeEscPos(const QByteArray& s)
{
    QString out;
    QByteArray pending; // printable bytes not yet decoded
    // Printable bytes are buffered and decoded as GB18030 at each command or LF; ASCII is valid
    // GB18030, so a mixed run decodes in one piece.
    auto flush = [&] {
        out += fromGb18030(pending);
        pending.clear();
    };
    // Reads past the end give 0, so a truncated command never reads outside the stream; i then
    // passes the end and the loop stops.
    auto at = [&](qsizetype i) { return i < s.size() ? uchar(s[i]) : 0; };
    for (qsizetype i = 0; i < s.size();) {
        const uchar b = uchar(s[i]);
        if (b == uchar(ESC)) {
            flush();
            const uchar c = at(i + 1);
            if (c == 'd') {
                out += QString(at(i + 2), '\n');
                i += 3;
            } else if (c == 'p') {
                out += "[钱箱]\n";
                i += 5;
            } else if (c == 'a' || c == 'E' || c == '!' || c == '-' || c == 'M' || c == 't') {
                i += 3;
            } else {
                i += 2; // ESC @ and the like
            }
        } else if (b == uchar(GS)) {
            flush();
            const uchar c = at(i + 1);
            if (c == 'V') {
                out += "[切纸]\n";
                const uchar m = at(i + 2);
                // Modes 65 and 66 carry one more byte than the other modes.
                i += (m == 65 || m == 66) ? 4 : 3;
            } else {
                i += 3; // GS ! n and the like
            }
        } else if (b == uchar(FS)) {
            flush();
            i += 2; // FS & / FS . : the printer's Chinese mode on and off
        } else if (b == uchar(LF)) {
            flush();
            out += '\n';
            ++i;
        } else {
            pending.append(char(b));
            ++i;
        }
    }
    flush();
    return out;
}

} // namespace xmpos::devices
