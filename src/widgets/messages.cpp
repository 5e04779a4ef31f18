/*
 * Shows message boxes and Yes/No questions with Chinese button texts or, while a Script is alive,
 * records them instead. Scripts form a stack through g_script and m_previous: constructing one
 * makes it current, and destroying it restores the one before, so they must end in the reverse
 * order of their creation.
 */
#include "widgets/messages.h"

#include "store/storeerror.h"
#include "store/storefailure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace xmpos::messages {
namespace {

Script* g_script = nullptr;

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Plain:
        return QMessageBox::NoIcon;
    case Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void show(QWidget* parent, const QString& message, const QString& caption, Icon icon)
{
    // Every text the program words itself is Chinese; one without Chinese is
    // the database layer's own (a Store failure passed on as it came), and
    // is explained here, the one place every box goes through.
    const QString text = explainStoreFailure(message);
    // The explained text is recorded, so tests see what a user would read.
    if (g_script) {
        g_script->record({caption, text, icon, false});
        return;
    }
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText("确定");
    box.exec();
}

void warn(QWidget* parent, const QString& text, const QString& caption) { show(parent, text, caption, Icon::Warning); }

bool ask(QWidget* parent, const QString& text, const QString& caption)
{
    // Questions do not pass through explainStoreFailure; their text is recorded or shown as given.
    if (g_script)
        return g_script->record({caption, text, Icon::Question, true});
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default so that an Enter pressed by habit does not confirm.
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText("是(&Y)");
    box.button(QMessageBox::No)->setText("否(&N)");
    return box.exec() == QMessageBox::Yes;
}

void error(QWidget* parent, const QString& text)
{
    const QString caption = QApplication::applicationDisplayName();
    // The application's display name is the caption; when none is set, the generic error caption
    // is used instead.
    show(parent, text, caption.isEmpty() ? QStringLiteral("错误") : caption, Icon::Critical);
}

void storeError(QWidget* parent, const StoreError& e) { error(parent, e.message()); }

Script::Script() : m_previous(g_script) { g_script = this; }

Script::~Script() { g_script = m_previous; }

Script& Script::answer(bool yes)
{
    m_answers << yes;
    return *this;
}

QStringList Script::texts() const
{
    QStringList t;
    for (const Shown& s : m_shown)
        t << s.text;
    return t;
}

bool Script::record(const Shown& s)
{
    m_shown << s;
    if (!s.question)
        return false;
    // Answers are consumed in the order they were scripted; once none is left, every question is
    // answered No.
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

} // namespace xmpos::messages
