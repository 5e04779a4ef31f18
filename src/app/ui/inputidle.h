#pragma once
// How long this program has gone without keyboard or mouse input: an event
// filter on the application notes the moment of each input.

#include <QElapsedTimer>
#include <QObject>

namespace xmpos {

class InputIdleClock : public QObject {
public:
    explicit InputIdleClock(QObject* parent = nullptr);
    ~InputIdleClock() override;

    // Milliseconds since the last input (since creation before any input).
    qint64 idleMs() const { return m_lastInput.elapsed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_lastInput;
};

} // namespace xmpos
