/*
 * Builds the main window and gates its entries. Menu entries and picture-button actions are
 * registered by addControl as action, entry and permission; triggering one calls open, which
 * checks the permission again and runs the opener stored by setOpener. applyPermissions enables a
 * control only when its permission is empty or granted and an opener exists, and enables whole
 * menus by their permission; it runs again on each setOpener and must be called after a login
 * changes the session. A one-second timer feeds idle seconds and the lock time held in the hidden
 * em label to the auto-lock check.
 */
#include "app/ui/mainwindow.h"

#include "app/ui/inputidle.h"
#include "app/ui/lockform.h"
#include "app/ui/mainentries.h"
#include "app/ui/windowentries.h"
#include "session/login.h"
#include "widgets/appstyle.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/screenfit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// The picture buttons use one icon set, Adwaita (adwaita-icon-theme), when it
// is installed; a missing theme or picture falls back to the style's own.
QIcon picture(const QString& themeName, QStyle::StandardPixmap fallback, const QStyle* style)
{
    // Runs once per process: themeChosen is a function-local static, so the search paths are set
    // up only on the first call.
    static const bool themeChosen = [] {
        const QString current = QIcon::themeName();
        // A theme already set by the desktop, other than the bare hicolor fallback, is left as it
        // is.
        if (current.isEmpty() || current == QLatin1String("hicolor")) {
            // Platforms without a desktop (offscreen, a bare X server) look
            // nowhere for themes: add the system's icon folders.
            QStringList paths = QIcon::themeSearchPaths();
            for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                                 QStandardPaths::LocateDirectory))
                if (!paths.contains(dir))
                    paths << dir;
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        }
        return true;
    }();
    Q_UNUSED(themeChosen);
    const QIcon themed = QIcon::fromTheme(themeName);
    return themed.isNull() ? style->standardIcon(fallback) : themed;
}

} // namespace

Tmain::Tmain(AppWindows& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName("Tmain");
    setWindowTitle(kAppTitle);
    buildMenus();
    buildButtons();
    setEnterAsTab(this);

    // Help opens the document with the desktop's handler for local files; setHelpOpener can
    // replace this.
    m_helpOpener = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    // The idle watch runs from the moment the main window exists; it does
    // nothing until a login gives it a lock time.
    m_inputIdle = new InputIdleClock(this);
    // Idle time is read through m_idleMs, so setIdleSource can swap in another source.
    m_idleMs = [this] { return m_inputIdle->idleMs(); };
    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName("idleTimer");
    // Ticks each second; tick divides milliseconds by 1000, so idle time is counted in whole
    // seconds.
    m_idleTimer->setInterval(1000);
    connect(m_idleTimer, &QTimer::timeout, this, &Tmain::tick);
    m_idleTimer->start();

    // An entry with no opener stays disabled; the call after attachWindows sets every control's
    // state from the current session even if nothing was attached.
    attachWindows(*this, app);
    applyPermissions();
}

Tmain::~Tmain() = default;

QAction* Tmain::addControl(QAction* action, const QString& entry, const QString& permission)
{
    // Registers the control for applyPermissions; entry and permission are captured by value, so
    // open receives them as they were at registration.
    m_controls.append({action, entry, permission});
    connect(action, &QAction::triggered, this, [this, entry, permission] { open(entry, permission); });
    return action;
}

QAction* Tmain::addMenuEntry(QMenu* menu, const QString& caption, const QString& entry, const QString& permission)
{
    QAction* a = menu->addAction(caption);
    // Object names follow menu_<entry>, e.g. menu_sale for entry::Sale.
    a->setObjectName(QString("menu_%1").arg(entry));
    return addControl(a, entry, permission);
}

void Tmain::buildMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* sales = bar->addMenu("[销售管理 &A ]");
    addMenuEntry(sales, "商品销售 ", entry::Sale, "商品销售");
    addMenuEntry(sales, "销售记录及款项查询 ", entry::SaleRecords, "销售记录");
    sales->addSeparator();
    addMenuEntry(sales, "销售退货 ", entry::SaleReturn, "销售退货");
    addMenuEntry(sales, "退货记录及款项查询 ", entry::SaleReturnRecords, "销售退货记录");

    QMenu* purchase = bar->addMenu("采购管理 &B]");
    addMenuEntry(purchase, "商品采购", entry::Purchase, "商品采购");
    addMenuEntry(purchase, "采购记录及款项查询", entry::PurchaseRecords, "采购记录");
    purchase->addSeparator();
    addMenuEntry(purchase, "采购退货", entry::PurchaseReturn, "采购退货");
    addMenuEntry(purchase, "退货记录及款项查询", entry::PurchaseReturnRecords, "采购退货记录");

    QMenu* stock = bar->addMenu("[库存管理 &C]");
    addMenuEntry(stock, "商品调拨", entry::Transfer, "商品调拨");
    addMenuEntry(stock, "商品调拨查询", entry::TransferRecords, "调拨记录");
    stock->addSeparator();
    addMenuEntry(stock, "商品报废", entry::WriteOff, "商品报废");
    addMenuEntry(stock, "商品报废查询", entry::WriteOffRecords, "报废记录");
    stock->addSeparator();
    addMenuEntry(stock, "商品库存及盘点", entry::Stock, "库存盘点");
    addMenuEntry(stock, "采购计划", entry::PurchasePlan, "进货计划");

    // Whole menus follow one permission: each entry checks it as well.
    const QString reportsPermission = "统计报表";
    QMenu* reports = bar->addMenu("[统计报表 &D]");
    // applyPermissions reads m_gatedMenus to enable or disable the whole menu title.
    m_gatedMenus.append({reports, reportsPermission});
    addMenuEntry(reports, "交班结算", entry::ShiftSettlement, reportsPermission);
    addMenuEntry(reports, "销售利润统计表", entry::Profit, reportsPermission);
    addMenuEntry(reports, "经营情况及合计利润统计", entry::Overview, reportsPermission);
    addMenuEntry(reports, "商品进销存统计明细表", entry::Ledger, reportsPermission);
    addMenuEntry(reports, "销售排行榜", entry::Ranking, reportsPermission);
    addMenuEntry(reports, "销售业绩统计(业务员、收银员)", entry::Performance, reportsPermission);
    reports->addSeparator();
    addMenuEntry(reports, "交班情况查询", entry::ShiftQuery, reportsPermission);
    addMenuEntry(reports, "用户登录查询", entry::LoginQuery, reportsPermission);

    const QString basePermission = "基础信息";
    QMenu* base = bar->addMenu("[基础信息 &E]");
    m_gatedMenus.append({base, basePermission});
    addMenuEntry(base, "商品资料", entry::Products, basePermission);
    addMenuEntry(base, "商品类别", entry::Categories, basePermission);
    addMenuEntry(base, "商品单位", entry::Units, basePermission);
    addMenuEntry(base, "仓库资料", entry::Warehouses, basePermission);
    base->addSeparator();
    addMenuEntry(base, "客户资料", entry::Customers, basePermission);
    addMenuEntry(base, "供应商资料", entry::Suppliers, basePermission);
    addMenuEntry(base, "会员卡资料", entry::Members, basePermission);
    addMenuEntry(base, "员工资料", entry::Staff, basePermission);

    const QString systemPermission = "系统设置";
    QMenu* system = bar->addMenu("[系统设置 &F]");
    m_gatedMenus.append({system, systemPermission});
    addMenuEntry(system, "添加删除操作员", entry::Operators, systemPermission);
    addMenuEntry(system, "用户密码修改", entry::PasswordChange, systemPermission);
    addMenuEntry(system, "权限管理", entry::Permissions, systemPermission);
    system->addSeparator();
    addMenuEntry(system, "系统参数设置", entry::SysParams, systemPermission);
    // Stays disabled unless an opener is attached for entry::SystemInit.
    addMenuEntry(system, "系统初始化", entry::SystemInit, systemPermission);
    system->addSeparator();
    addMenuEntry(system, "数据备份", entry::Backup, systemPermission);
    addMenuEntry(system, "数据恢复", entry::Restore, systemPermission);
    system->addSeparator();
    addMenuEntry(system, "自动锁定设置", entry::LockTime, systemPermission);
    addMenuEntry(system, "锁定系统", entry::Lock, systemPermission);

    QMenu* about = bar->addMenu("[关于系统 &H]");
    QAction* help = about->addAction("帮助");
    help->setObjectName("menu_help");
    // Help and exit are not registered with addControl, so no permission ever disables them.
    connect(help, &QAction::triggered, this, &Tmain::openHelp);

    // This exit asks for confirmation first; the Esc and exit buttons close directly.
    QAction* exit = bar->addAction("[退出 &X]");
    exit->setObjectName("menu_exit");
    connect(exit, &QAction::triggered, this, &Tmain::askExit);
}

void Tmain::buildButtons()
{
    auto* central = new QWidget(this);
    central->setObjectName("mainPanel");
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    auto* title = new QLabel(kAppTitle, central);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addStretch(1);

    // Each picture button and its key are one action: the key does exactly
    // what the button does, and both are off together.
    auto makeButton = [this, central](const char* name, const QString& caption, const QKeySequence& key,
                                      const char* themeIcon, QStyle::StandardPixmap pixmap, int iconSize) {
        // The action is added to the window itself with a window-wide shortcut, so the key works
        // whatever child has focus.
        auto* action = new QAction(picture(QString::fromLatin1(themeIcon), pixmap, style()), caption, this);
        action->setObjectName(QString("%1Action").arg(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        auto* button = new QToolButton(central);
        button->setObjectName(name);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(iconSize, iconSize));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return std::pair{action, button};
    };

    auto* pictures = new QGridLayout;
    struct Picture {
        const char* name;
        const char* caption;
        Qt::Key key;
        const char* entry;
        const char* permission;
        const char* themeIcon;
        QStyle::StandardPixmap pixmap;
    };
    const Picture big[] = {
        {"f2btn", "商品销售 F2", Qt::Key_F2, entry::Sale, "商品销售", "accessories-calculator", QStyle::SP_DialogApplyButton},
        {"f3btn", "销售退货 F3", Qt::Key_F3, entry::SaleReturn, "销售退货", "edit-undo", QStyle::SP_ArrowBack},
        {"f4btn", "商品采购 F4", Qt::Key_F4, entry::Purchase, "商品采购", "list-add", QStyle::SP_FileDialogNewFolder},
        {"f5btn", "采购退货 F5", Qt::Key_F5, entry::PurchaseReturn, "采购退货", "document-revert", QStyle::SP_BrowserReload},
        {"f6btn", "商品调拨 F6", Qt::Key_F6, entry::Transfer, "商品调拨", "go-jump", QStyle::SP_ArrowRight},
        {"f7btn", "商品报废 F7", Qt::Key_F7, entry::WriteOff, "商品报废", "edit-delete", QStyle::SP_TrashIcon},
        {"Image6", "商品库存Home", Qt::Key_Home, entry::Stock, "库存盘点", "system-file-manager", QStyle::SP_DirIcon},
    };
    int column = 0;
    for (const Picture& p : big) {
        auto [action, button] = makeButton(p.name, p.caption, QKeySequence(p.key), p.themeIcon, p.pixmap, 64);
        addControl(action, p.entry, p.permission);
        // The seven big buttons fill row 0, columns 0 to 6, in table order.
        pictures->addWidget(button, 0, column++);
    }
    layout->addLayout(pictures);
    layout->addStretch(1);

    auto* row = new QHBoxLayout;
    const Picture small[] = {
        {"f8btn", "交班结算F8", Qt::Key_F8, entry::ShiftSettlement, "统计报表", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView},
        {"f9btn", "锁定系统F9", Qt::Key_F9, entry::Lock, "", "system-lock-screen", QStyle::SP_DialogNoButton},
        {"f10btn", "会员资料F10", Qt::Key_F10, entry::Members, "会员资料", "system-users", QStyle::SP_FileDialogContentsView},
        {"f11btn", "修改密码F11", Qt::Key_F11, entry::PasswordChange, "", "dialog-password", QStyle::SP_DialogResetButton},
    };
    for (const Picture& p : small) {
        auto [action, button] = makeButton(p.name, p.caption, QKeySequence(p.key), p.themeIcon, p.pixmap, 32);
        addControl(action, p.entry, p.permission);
        row->addWidget(button);
    }
    {
        auto [action, button] =
            makeButton("f1btn", "帮助 F1", QKeySequence(Qt::Key_F1), "help-browser", QStyle::SP_DialogHelpButton, 32);
        // Not registered, so permissions never turn F1 off.
        connect(action, &QAction::triggered, this, &Tmain::openHelp);
        row->addWidget(button);
    }
    {
        auto [action, button] =
            makeButton("escbtn", "退出系统Esc", QKeySequence(Qt::Key_Escape), "application-exit", QStyle::SP_DialogCloseButton, 32);
        // Esc closes without asking, unlike the menu exit.
        connect(action, &QAction::triggered, this, &QWidget::close);
        row->addWidget(button);
    }
    auto* exit = new QPushButton("&X  退出", central);
    exit->setObjectName("exitbtn");
    // Alt+X belongs to the menu "[退出 &X]", which asks first.
    exit->setShortcut(QKeySequence());
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(exit);
    layout->addLayout(row);

    m_em = new QLabel(central);
    m_em->setObjectName("em");
    // em and tm are hidden holders: em keeps the lock time in seconds as text and tm the last idle
    // second count, and lockTime and idleText read them back.
    m_em->hide();
    m_tm = new QLabel(central);
    m_tm->setObjectName("tm");
    m_tm->hide();
}

void Tmain::setOpener(const QString& entryKey, std::function<void()> open)
{
    // A null function removes the entry's opener, which disables its controls on the reapply
    // below.
    if (open)
        m_openers.insert(entryKey, std::move(open));
    else
        m_openers.remove(entryKey);
    applyPermissions();
}

bool Tmain::hasOpener(const QString& entryKey) const { return m_openers.contains(entryKey); }

void Tmain::applyPermissions()
{
    const Session& s = m_app.ctx().session();
    for (const Control& c : std::as_const(m_controls))
        c.action->setEnabled((c.permission.isEmpty() || s.can(c.permission)) && hasOpener(c.entry));
    for (const auto& [menu, permission] : std::as_const(m_gatedMenus))
        menu->menuAction()->setEnabled(s.can(permission));
}

void Tmain::open(const QString& entry, const QString& permission)
{
    // Checked again here, whatever the state of the control that asked.
    if (!permission.isEmpty() && !m_app.ctx().session().can(permission))
        return;
    const auto found = m_openers.constFind(entry);
    if (found == m_openers.constEnd())
        return;
    // The opener is copied before it runs, so it stays alive even if the call changes m_openers
    // through setOpener.
    const std::function<void()> opener = *found;
    opener();
}

void Tmain::setLockTime(const QString& seconds) { m_em->setText(seconds); }

QString Tmain::lockTime() const { return m_em->text(); }

QString Tmain::idleText() const { return m_tm->text(); }

void Tmain::showAfterLogin()
{
    setWindowModality(Qt::ApplicationModal);
    setWindowState(windowState() | Qt::WindowMaximized);
    fitToScreen(this);
    showMaximized();
    activateWindow();
}

void Tmain::setIdleSource(std::function<qint64()> idleMs) { m_idleMs = std::move(idleMs); }

void Tmain::tick()
{
    // Whole seconds, truncated: 59999 ms counts as 59.
    const qint64 idle = m_idleMs() / 1000;
    m_tm->setText(QString::number(idle));
    // m_autoLock decides from the idle seconds and the lock-time text; when it answers true the
    // lock window opens, and lockNow ignores the call while the lock is already up.
    if (m_autoLock.tick(idle, m_em->text()))
        Trlog_Form::lockNow(m_app);
}

// Resolved against the context's program directory each time it is asked for.
QString Tmain::helpPath() const { return QDir(m_app.ctx().programDir()).filePath(kHelpDocument); }

void Tmain::setHelpOpener(std::function<void(const QString&)> open) { m_helpOpener = std::move(open); }

void Tmain::openHelp()
{
    // A null opener makes help do nothing.
    if (m_helpOpener)
        m_helpOpener(helpPath());
}

void Tmain::askExit()
{
    if (messages::ask(this, kExitQuestion))
        close();
}

// Matches the full title text, mnemonic marker included, e.g. "[销售管理 &A ]"; returns null when no
// title matches or the matching action has no menu.
QMenu* Tmain::menu(const QString& menuTitle) const
{
    for (QAction* a : menuBar()->actions())
        if (a->text() == menuTitle)
            return a->menu();
    return nullptr;
}

QAction* Tmain::menuEntry(const QString& menuTitle, const QString& caption) const
{
    // Captions must match exactly, trailing spaces included, as in "商品销售 " of the sales menu.
    if (QMenu* m = menu(menuTitle))
        for (QAction* a : m->actions())
            if (a->text() == caption)
                return a;
    return nullptr;
}

void Tmain::writeLoginLog()
{
    const Session& s = m_app.ctx().session();
    // Nothing is written while no one is logged in.
    if (!s.loggedIn())
        return;
    try {
        // A Store error is reported and swallowed, so the window still shows.
        login::writeLoginLog(m_app.ctx().store(), m_app.ctx().clock(), s);
    } catch (const StoreError& e) {
        messages::storeError(this, e);
    }
}

void Tmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring a minimised window is no new login.
    if (!event->spontaneous())
        writeLoginLog();
}

void Tmain::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // closed is emitted only for an accepted close, and the login window uses it to close itself
    // and end the program.
    if (event->isAccepted())
        emit closed();
}

} // namespace xmpos
