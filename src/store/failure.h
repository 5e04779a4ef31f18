#pragma once
// Every failure the program tells its user about has one shape: a message,
// shown as it is, and the field it concerns (empty when none). Windows catch
// the base in one place (PosWindow::guarded); the kinds below it say how the
// message is shown.

#include <QByteArray>
#include <QString>
#include <exception>

namespace xmpos {

class Failure : public std::exception {
public:
    explicit Failure(QString message, QString field = {})
        : m_message(std::move(message)), m_field(std::move(field)), m_utf8(m_message.toUtf8())
    {
    }
    const QString& message() const { return m_message; }
    // The column or box the failure concerns, so a window can go back to it.
    const QString& field() const { return m_field; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_field;
    QByteArray m_utf8;
};

// What the user asked for breaks a rule; nothing was changed.
class Refusal : public Failure {
public:
    using Failure::Failure;
};

} // namespace xmpos
