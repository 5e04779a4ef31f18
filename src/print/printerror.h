#pragma once
// A printout that cannot be made: a missing or broken layout file, no
// printer, a PDF file that cannot be written. The message is shown to the
// user as it is.

#include <QString>
#include <exception>

namespace xmpos::print {

class PrintError : public std::exception {
public:
    explicit PrintError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace xmpos::print
