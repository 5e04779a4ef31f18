#pragma once
// The command stream of an ESC/POS receipt printer. Such a printer prints
// the bytes it is sent: ASCII as it is, Chinese as GB18030 between the
// commands that switch its Chinese mode on and off. On its paper an ASCII
// character takes one column and a Chinese character two.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace xmpos::devices {

// GB18030 bytes of the text, through the C library's iconv.
QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);

// Columns the text takes on the paper.
int printWidth(const QString& text);
// The text in exactly `width` columns: cut at a whole character, then filled
// with blanks on the right (padRight) or the left (padLeft) or both (centred).
QString padRight(const QString& text, int width);
QString padLeft(const QString& text, int width);
QString centred(const QString& text, int width);
// The text in lines of at most `width` columns, never splitting a character.
QStringList wrapToWidth(const QString& text, int width);

class EscPos {
public:
    enum class Align : char { Left = 0, Center = 1, Right = 2 };

    EscPos& init();                                        // ESC @
    EscPos& align(Align a);                                // ESC a n
    EscPos& bold(bool on);                                 // ESC E n
    EscPos& size(bool doubleWidth, bool doubleHeight);     // GS ! n
    // Printable text: control characters become blanks, so that no shop
    // text can send a command; non-ASCII runs go in Chinese mode.
    EscPos& text(const QString& text);
    EscPos& line(const QString& text = {});                // text, LF
    EscPos& feed(int lines);                               // ESC d n
    EscPos& cut();                                         // GS V 66 0: feed to the knife, partial cut
    EscPos& drawerKick();                                  // ESC p 0 60 255

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// What a stream prints, as text: lines as on the paper, the cut as
// "[切纸]", the drawer kick as "[钱箱]"; other commands leave no trace.
QString decodeEscPos(const QByteArray& stream);

} // namespace xmpos::devices
