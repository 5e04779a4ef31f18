#pragma once
// Every message box and Yes/No question of the program goes through here, so
// the texts stay uniform and tests can read them and script the answers.

#include <QList>
#include <QString>

class QWidget;

namespace xmpos {
class StoreError;
}

namespace xmpos::messages {

// Plain: a box with no icon.
enum class Icon { Information, Warning, Critical, Question, Plain };

inline constexpr const char* kCaption = "信息";

void show(QWidget* parent, const QString& text, const QString& caption = kCaption, Icon icon = Icon::Information);
void warn(QWidget* parent, const QString& text, const QString& caption = kCaption);
// A Yes/No question; true for Yes. No is the default button.
bool ask(QWidget* parent, const QString& text, const QString& caption = kCaption);
// A failure of the Store, in the program's standard error box.
void storeError(QWidget* parent, const StoreError& e);
void error(QWidget* parent, const QString& text);

struct Shown {
    QString caption;
    QString text;
    Icon icon = Icon::Information;
    bool question = false;
};

// While a Script lives, boxes are not shown: each one is recorded, and each
// question takes the next scripted answer (No when none is left).
class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& answer(bool yes);
    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

    // Called by the helper.
    bool record(const Shown& s);

private:
    QList<Shown> m_shown;
    QList<bool> m_answers;
    Script* m_previous;
};

} // namespace xmpos::messages
