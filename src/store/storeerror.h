#pragma once

#include <QString>
#include <stdexcept>

namespace xmpos {

// A failure of the Store: the engine's own message, shown to the user as is.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace xmpos
