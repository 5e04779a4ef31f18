/*
 * Builds the login window and runs a login. The operator list is reloaded from the Store on each
 * show or activation, and picking from it copies the ID into the ID box. tryLogin checks ID and
 * password through login::checkLogin, stores the resulting session in the shared context, hands
 * the lock time and permissions to the main window and swaps this window for it. The main window's
 * closed signal then closes this one, which ends the program.
 */
#include "app/ui/loginform.h"

#include "app/ui/mainwindow.h"
#include "session/login.h"
#include "widgets/appstyle.h"
#include "widgets/appwindows.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

TLoginForm::TLoginForm(AppWindows& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName("TLoginForm");
    setWindowTitle("登录系统");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(kAppTitle, this);
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    m_idedit = new QLineEdit("2", this);
    m_idedit->setObjectName("idedit");
    m_sid = new QComboBox(this);
    m_sid->setObjectName("sid");
    m_sid->setToolTip("右箭头进行选择");
    m_sid->setMinimumWidth(100);
    // Reached by F2 (or a click), never by Enter or Tab from the ID box: a
    // password typed into the closed list would pick an operator by its
    // letters and overwrite the ID.
    m_sid->setFocusPolicy(Qt::ClickFocus);
    m_sid->installEventFilter(this);
    m_mm = new QLineEdit(this);
    m_mm->setObjectName("mm");
    m_mm->setEchoMode(QLineEdit::Password);
    // The password is the last thing typed: Enter there logs in at once
    // instead of walking on to the button.
    m_mm->setProperty("handlesEnter", true);
    grid->addWidget(new QLabel("用户  ID：", this), 0, 0);
    grid->addWidget(m_idedit, 0, 1);
    grid->addWidget(m_sid, 0, 2);
    grid->addWidget(new QLabel("F2", this), 0, 3);
    grid->addWidget(new QLabel("用户密码：", this), 1, 0);
    grid->addWidget(m_mm, 1, 1, 1, 2);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    m_login = new QPushButton("F1 登录", this);
    m_login->setObjectName("BitBtn1");
    m_exit = new QPushButton("ESC 退出", this);
    m_exit->setObjectName("BitBtn2");
    buttons->addWidget(m_login);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);

    auto* hint = new QLabel("(密码与ID相同，进入系统后可以增加用户和修改密码)", this);
    hint->setObjectName("Label5");
    layout->addWidget(hint);
    auto* version = new QLabel("Ver 1.0", this);
    version->setObjectName("Label3");
    version->setAlignment(Qt::AlignRight);
    layout->addWidget(version);

    // The tab chain still names the operator box, but with ClickFocus it is passed over by Tab.
    setTabOrder(m_idedit, m_sid);
    setTabOrder(m_sid, m_mm);
    setTabOrder(m_mm, m_login);
    setTabOrder(m_login, m_exit);

    connect(m_login, &QPushButton::clicked, this, &TLoginForm::tryLogin);
    connect(m_mm, &QLineEdit::returnPressed, this, &TLoginForm::tryLogin);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    // activated fires only on the user's own choice, not on the clear and setCurrentIndex(-1) of
    // refreshOperators, so a reload never overwrites a typed ID.
    connect(m_sid, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        m_idedit->setText(m_sid->itemText(index));
        m_mm->setFocus();
    });

    // Window-wide shortcuts, so F1, F2 and Esc work from whichever child has focus.
    auto addKey = [this](Qt::Key key, auto handler) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKey(Qt::Key_F1, [this] { tryLogin(); });
    addKey(Qt::Key_F2, [this] { dropOperatorList(); });
    addKey(Qt::Key_Escape, [this] { close(); });
    setEnterAsTab(this);
}

void TLoginForm::refreshOperators()
{
    AppContext& ctx = m_app.ctx();
    // Without a Store the one error box of start-up has said it all.
    if (!ctx.hasStore())
        return;
    QStringList ids;
    try {
        ids = login::operatorIds(ctx.store());
    } catch (const StoreError& e) {
        messages::storeError(this, e);
        return;
    }
    // The list is replaced only after a successful read, so a Store error keeps the previous
    // entries.
    m_sid->clear();
    m_sid->addItems(ids);
    // No operator is preselected, so the box stays empty until one is picked.
    m_sid->setCurrentIndex(-1);
}

void TLoginForm::dropOperatorList()
{
    m_sid->setFocus();
    m_sid->showPopup();
}

bool TLoginForm::tryLogin()
{
    const QString id = m_idedit->text();
    // An empty ID is refused before the Store is asked.
    if (id.isEmpty()) {
        messages::warn(this, login::kEmptyId, login::kCaption);
        m_idedit->setFocus();
        return false;
    }
    login::Result result;
    try {
        result = login::checkLogin(m_app.ctx().store(), id, m_mm->text());
    } catch (const StoreError& e) {
        messages::storeError(this, e);
        return false;
    }
    // A refused login leaves the password as typed and the session in the context unchanged.
    if (!result.ok()) {
        messages::warn(this, login::kRefused, login::kCaption);
        m_mm->setFocus();
        return false;
    }
    // The session must be set before applyPermissions, which reads it from the context.
    m_app.ctx().session() = result.session;
    m_mm->clear(); // the session keeps only a fingerprint of it

    Tmain& main = m_app.get<Tmain>();
    main.setLockTime(result.session.lockTime);
    main.applyPermissions();
    // UniqueConnection keeps a later login from connecting the same pair a second time.
    connect(&main, &Tmain::closed, this, &QWidget::close, Qt::UniqueConnection);
    hide();
    main.showAfterLogin();
    return true;
}

bool TLoginForm::event(QEvent* event)
{
    // Reloads on each show and each activation, so the list reflects the Store whenever the window
    // is brought back.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        refreshOperators();
    return QWidget::event(event);
}

bool TLoginForm::eventFilter(QObject* watched, QEvent* event)
{
    // The operator list drops down with the right arrow, as its hint says.
    if (watched == m_sid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right) {
        m_sid->showPopup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace xmpos
