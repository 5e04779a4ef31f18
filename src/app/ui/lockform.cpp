/*
 * Builds and runs the lock window. lockNow shows the one shared instance modally and maximised,
 * and showEvent clears the password and starts the banner timer. F2, Esc, the button and any
 * reject all go to tryUnlock, which accepts only when screenlock::unlocks approves the text for
 * the session. closeEvent refuses every close, so accept is the one way out.
 */
#include "app/ui/lockform.h"

#include "app/screenlock.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace xmpos {

Trlog_Form::Trlog_Form(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("Trlog_Form");
    setWindowTitle("系统锁定");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Application-modal, so no other window of the program takes input while it is locked.
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(2);
    m_banner = new QLabel("系统已锁定，请输入密码解锁！", this);
    m_banner->setObjectName("banner");
    QFont bannerFont = m_banner->font();
    bannerFont.setPointSize(28);
    bannerFont.setBold(true);
    m_banner->setFont(bannerFont);
    m_banner->setStyleSheet("color: #c00000;");
    layout->addWidget(m_banner);
    layout->addStretch(1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new QLabel("密码：", this));
    m_redit = new QLineEdit(this);
    m_redit->setObjectName("redit");
    m_redit->setEchoMode(QLineEdit::Password);
    m_redit->setMinimumWidth(220);
    row->addWidget(m_redit);
    m_ok = new QPushButton("确定 F2", this);
    m_ok->setObjectName("okbtn");
    connect(m_ok, &QPushButton::clicked, this, &Trlog_Form::tryUnlock);
    row->addWidget(m_ok);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);

    bindKey(Qt::Key_F2, [this] { tryUnlock(); });
    bindKey(Qt::Key_Escape, [this] { tryUnlock(); });
    setEnterAsTab(this);

    // The banner moves across the window.
    m_bannerTimer = new QTimer(this);
    m_bannerTimer->setInterval(80);
    connect(m_bannerTimer, &QTimer::timeout, this, &Trlog_Form::moveBanner);
}

void Trlog_Form::lockNow(AppWindows& app)
{
    Trlog_Form& lock = app.get<Trlog_Form>();
    // A second lock request, such as the idle watch firing while the lock is already up, returns
    // here instead of nesting a second exec.
    if (lock.isVisible())
        return;
    lock.setWindowState(Qt::WindowMaximized);
    // exec blocks until tryUnlock calls accept.
    lock.exec();
}

void Trlog_Form::tryUnlock()
{
    if (screenlock::unlocks(ctx().session(), m_redit->text())) {
        accept();
        return;
    }
    messages::warn(this, screenlock::kWrongPassword);
    m_redit->setFocus();
}

void Trlog_Form::reject()
{
    // Nothing but the password leaves the lock.
    tryUnlock();
}

void Trlog_Form::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    m_redit->clear();
    m_redit->setFocus();
    m_bannerStep = 0;
    m_bannerTimer->start();
}

void Trlog_Form::closeEvent(QCloseEvent* event)
{
    // The window frame offers no way out either.
    event->ignore();
}

void Trlog_Form::moveBanner()
{
    // The timer is stopped here rather than on hide, so the first tick after the window goes away
    // ends it; showEvent starts it again.
    if (!isVisible()) {
        m_bannerTimer->stop();
        return;
    }
    // room is how far the banner can shift before its text runs past the right edge; the step
    // grows by 8 each tick and wraps, e.g. a 600-wide window and 400-wide text give room 200, so
    // the steps run 0, 8, …, 200 and then 208 % 201 = 7.
    const int room = qMax(0, width() - m_banner->sizeHint().width());
    m_bannerStep = (m_bannerStep + 8) % (room + 1);
    m_banner->setContentsMargins(m_bannerStep, 0, 0, 0);
}

} // namespace xmpos
