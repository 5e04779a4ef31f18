// The main window: its menus, the permission gate in front of every window
// (keys, picture buttons and menus), the login log, help and leaving.

#include "testsupport.h"

#include "app/ui/mainentries.h"
#include "app/ui/mainwindow.h"
#include "session/login.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace xmpos;

namespace {

// Every entry key the main window can open; any key left out of this list would keep its real
// opener inside a Station.
const QStringList kAllEntries = {
    entry::Sale,          entry::SaleRecords,     entry::SaleReturn,   entry::SaleReturnRecords,
    entry::Purchase,      entry::PurchaseRecords, entry::PurchaseReturn, entry::PurchaseReturnRecords,
    entry::Transfer,      entry::TransferRecords, entry::WriteOff,     entry::WriteOffRecords,
    entry::Stock,         entry::PurchasePlan,    entry::ShiftSettlement, entry::Profit,
    entry::Overview,      entry::Ledger,          entry::Ranking,      entry::Performance,
    entry::ShiftQuery,    entry::LoginQuery,      entry::Products,     entry::Categories,
    entry::Units,         entry::Warehouses,      entry::Customers,    entry::Suppliers,
    entry::Members,       entry::Staff,           entry::Operators,    entry::PasswordChange,
    entry::Permissions,   entry::SysParams,       entry::SystemInit,   entry::Backup,
    entry::Restore,       entry::LockTime,        entry::Lock};

// A main window whose every entry records that it was opened instead of
// opening a window.
struct Station {
    // The app comes first in the struct, so it is built before the constructor body asks it for
    // the main window.
    test::TestApp app;
    Tmain* main = nullptr;
    QStringList opened;

    // Each entry's opener is replaced by one that appends the entry key to opened, and help
    // appends "help:" followed by the path, so every test checks what was opened and in what
    // order.
    Station()
    {
        main = &app.windows().get<Tmain>();
        for (const QString& e : kAllEntries)
            main->setOpener(e, [this, e] { opened << e; });
        main->setHelpOpener([this](const QString& path) { opened << "help:" + path; });
    }

    // Logs operator "2" in again after its permission cell changed.
    void relogin()
    {
        // Both steps are needed after a permission cell changes: logging in again reads the row
        // into the session, and applyPermissions sets the controls from it; a failing QVERIFY here
        // returns only from relogin.
        QVERIFY(app.login("2", "2"));
        main->applyPermissions();
    }

    void show()
    {
        // The window must be active for key clicks to reach its shortcuts.
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
    }
};

// Lists a menu's entries as their texts, with "-" for each separator.
QStringList menuLayout(QMenu* menu)
{
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QString("-") : a->text());
    return items;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menusAsTheShopKnowsThem()
    {
        Station st;
        QStringList titles;
        for (QAction* a : st.main->menuBar()->actions())
            titles << a->text();
        // The titles are compared exactly as they stand, including the brackets and the blanks
        // before &.
        QCOMPARE(titles, (QStringList{"[销售管理 &A ]", "采购管理 &B]", "[库存管理 &C]", "[统计报表 &D]",
                                      "[基础信息 &E]", "[系统设置 &F]", "[关于系统 &H]", "[退出 &X]"}));
        QCOMPARE(menuLayout(st.main->menu("[销售管理 &A ]")),
                 (QStringList{"商品销售 ", "销售记录及款项查询 ", "-", "销售退货 ", "退货记录及款项查询 "}));
        QCOMPARE(menuLayout(st.main->menu("采购管理 &B]")),
                 (QStringList{"商品采购", "采购记录及款项查询", "-", "采购退货", "退货记录及款项查询"}));
        QCOMPARE(menuLayout(st.main->menu("[库存管理 &C]")),
                 (QStringList{"商品调拨", "商品调拨查询", "-", "商品报废", "商品报废查询", "-", "商品库存及盘点",
                              "采购计划"}));
        QCOMPARE(menuLayout(st.main->menu("[统计报表 &D]")),
                 (QStringList{"交班结算", "销售利润统计表", "经营情况及合计利润统计", "商品进销存统计明细表",
                              "销售排行榜", "销售业绩统计(业务员、收银员)", "-", "交班情况查询", "用户登录查询"}));
        QCOMPARE(menuLayout(st.main->menu("[基础信息 &E]")),
                 (QStringList{"商品资料", "商品类别", "商品单位", "仓库资料", "-", "客户资料", "供应商资料",
                              "会员卡资料", "员工资料"}));
        QCOMPARE(menuLayout(st.main->menu("[系统设置 &F]")),
                 (QStringList{"添加删除操作员", "用户密码修改", "权限管理", "-", "系统参数设置", "系统初始化", "-",
                              "数据备份", "数据恢复", "-", "自动锁定设置", "锁定系统"}));
        QCOMPARE(menuLayout(st.main->menu("[关于系统 &H]")), QStringList{"帮助"});
        QCOMPARE(st.main->windowTitle(), QString("溪茗超市店铺POS收银管理系统"));
        const QStringList captions = {"商品销售 F2", "销售退货 F3", "商品采购 F4", "采购退货 F5", "商品调拨 F6",
                                      "商品报废 F7", "商品库存Home", "交班结算F8", "锁定系统F9", "会员资料F10",
                                      "修改密码F11", "帮助 F1", "退出系统Esc"};
        // Names and captions pair up by position; "Image6" is the stock button that Home opens.
        const QStringList names = {"f2btn", "f3btn", "f4btn", "f5btn", "f6btn",  "f7btn", "Image6",
                                   "f8btn", "f9btn", "f10btn", "f11btn", "f1btn", "escbtn"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(st.main->findChild<QToolButton*>(names[i])->text(), captions[i]);
        // The exit button is a push button, not one of the tool buttons above.
        QCOMPARE(st.main->findChild<QPushButton*>("exitbtn")->text(), QString("&X  退出"));
    }

    // Each permission switches its key, picture button and menu entry; a
    // switched-off function does nothing by any route, with no message.
    void permissionGate_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("entryKey");
        // Key 0 and an empty button mean that function has no key or picture-button route.
        QTest::addColumn<int>("key");       // 0: none
        QTest::addColumn<QString>("button"); // empty: none
        QTest::addColumn<QString>("menuTitle");
        QTest::addColumn<QString>("menuCaption");
        // Set when the permission switches off a whole menu, not just one entry.
        QTest::addColumn<bool>("wholeMenu");
        // Both 0 and a null cell must count as not permitted.
        QTest::addColumn<QVariant>("off"); // the cell value that means "not permitted"
        QTest::newRow("sale, no") << "商品销售" << entry::Sale << int(Qt::Key_F2) << "f2btn" << "[销售管理 &A ]"
                                  << "商品销售 " << false << QVariant(0);
        QTest::newRow("sale, empty cell") << "商品销售" << entry::Sale << int(Qt::Key_F2) << "f2btn"
                                          << "[销售管理 &A ]" << "商品销售 " << false << QVariant();
        QTest::newRow("sales return") << "销售退货" << entry::SaleReturn << int(Qt::Key_F3) << "f3btn"
                                      << "[销售管理 &A ]" << "销售退货 " << false << QVariant(0);
        QTest::newRow("return records of sales") << "销售退货记录" << entry::SaleReturnRecords << 0 << ""
                                                 << "[销售管理 &A ]" << "退货记录及款项查询 " << false << QVariant(0);
        QTest::newRow("purchase") << "商品采购" << entry::Purchase << int(Qt::Key_F4) << "f4btn" << "采购管理 &B]"
                                  << "商品采购" << false << QVariant(0);
        QTest::newRow("purchase return records") << "采购退货记录" << entry::PurchaseReturnRecords << 0 << ""
                                                 << "采购管理 &B]" << "退货记录及款项查询" << false << QVariant(0);
        QTest::newRow("write-off") << "商品报废" << entry::WriteOff << int(Qt::Key_F7) << "f7btn" << "[库存管理 &C]"
                                   << "商品报废" << false << QVariant(0);
        QTest::newRow("stock") << "库存盘点" << entry::Stock << int(Qt::Key_Home) << "Image6" << "[库存管理 &C]"
                               << "商品库存及盘点" << false << QVariant(0);
        QTest::newRow("purchase plan") << "进货计划" << entry::PurchasePlan << 0 << "" << "[库存管理 &C]"
                                       << "采购计划" << false << QVariant(0);
        // The reports permission covers the whole statistics menu; F8 opens shift settlement.
        QTest::newRow("reports") << "统计报表" << entry::ShiftSettlement << int(Qt::Key_F8) << "f8btn"
                                 << "[统计报表 &D]" << "交班结算" << true << QVariant(0);
        QTest::newRow("master data") << "基础信息" << entry::Products << 0 << "" << "[基础信息 &E]" << "商品资料"
                                     << true << QVariant(0);
        QTest::newRow("system settings") << "系统设置" << entry::SysParams << 0 << "" << "[系统设置 &F]"
                                         << "系统参数设置" << true << QVariant(0);
        // Members has no menu entry in this table, so only its key and picture button are tried.
        QTest::newRow("members") << "会员资料" << entry::Members << int(Qt::Key_F10) << "f10btn" << "" << ""
                                 << false << QVariant(0);
    }

    void permissionGate()
    {
        QFETCH(QString, permission);
        QFETCH(QString, entryKey);
        QFETCH(int, key);
        QFETCH(QString, button);
        QFETCH(QString, menuTitle);
        QFETCH(QString, menuCaption);
        QFETCH(bool, wholeMenu);
        QFETCH(QVariant, off);

        Station st;
        messages::Script script;
        // There is no where clause, so the permission is set on every operator row, including "2".
        st.app.store().exec(QString("update usertable set %1 = :v").arg(permission), {{"v", off}});
        st.relogin();
        st.show();
        QAction* menuAction = menuTitle.isEmpty() ? nullptr : st.main->menuEntry(menuTitle, menuCaption);
        QToolButton* picture = button.isEmpty() ? nullptr : st.main->findChild<QToolButton*>(button);

        auto tryEveryRoute = [&] {
            if (key)
                QTest::keyClick(st.main, Qt::Key(key));
            if (picture)
                QTest::mouseClick(picture, Qt::LeftButton);
            if (menuAction)
                menuAction->trigger(); // even a greyed entry reached some other way
        };
        // Number of routes this row has, which is how many times the entry must open once it is
        // permitted.
        const int routes = (key ? 1 : 0) + (picture ? 1 : 0) + (menuAction ? 1 : 0);

        tryEveryRoute();
        // Nothing may open while the permission is off; on failure the entries opened are printed.
        QVERIFY2(st.opened.isEmpty(), qPrintable(st.opened.join(",")));
        QVERIFY(script.shown().isEmpty());
        if (picture)
            QVERIFY(!picture->isEnabled());
        if (menuAction)
            QVERIFY(!menuAction->isEnabled());
        if (wholeMenu)
            QVERIFY(!st.main->menu(menuTitle)->menuAction()->isEnabled());
        // The window stays out of reach even when a control is switched on
        // by mistake: the permission is checked again when it is chosen.
        for (QAction* a : st.main->findChildren<QAction*>())
            a->setEnabled(true);
        tryEveryRoute();
        QVERIFY2(st.opened.isEmpty(), qPrintable(st.opened.join(",")));

        // Switching the permission back on only takes effect in the session and the controls after
        // relogin.
        st.app.store().exec(QString("update usertable set %1 = 1").arg(permission));
        st.relogin();
        tryEveryRoute();
        // Each route opens the entry once, so the expected list is routes copies of the key.
        QCOMPARE(st.opened, QStringList(routes, entryKey));
        if (picture)
            QVERIFY(picture->isEnabled());
        if (wholeMenu)
            QVERIFY(st.main->menu(menuTitle)->menuAction()->isEnabled());
    }

    // Lock, password change, help and exit need no permission.
    void alwaysAvailable()
    {
        Station st;
        // Every permission column is switched off for every operator.
        for (const QString& p : login::permissionColumns())
            st.app.store().exec(QString("update usertable set %1 = 0").arg(p));
        st.relogin();
        st.show();
        QTest::keyClick(st.main, Qt::Key_F9);
        QTest::keyClick(st.main, Qt::Key_F11);
        QTest::keyClick(st.main, Qt::Key_F1);
        QTest::mouseClick(st.main->findChild<QToolButton*>("f9btn"), Qt::LeftButton);
        // F2 is a sale, which is off here, so it adds nothing to the list below.
        QTest::keyClick(st.main, Qt::Key_F2);
        st.main->findChild<QAction*>("menu_help")->trigger();
        // The help path is the app directory followed by the help document's name.
        const QString help = "help:" + st.app.dir() + "/溪茗POS收银帮助.html";
        // F9, F11 and F1, then the lock picture button, then the help menu entry: F2 adds nothing
        // between them.
        QCOMPARE(st.opened, (QStringList{entry::Lock, entry::PasswordChange, help, entry::Lock, help}));
        QVERIFY(st.main->isVisible());
    }

    void entryWithoutWindowStaysDisabled()
    {
        Station st;
        // Removing an entry's opener disables its picture button and menu entry even though the
        // permission is on.
        st.main->setOpener(entry::Sale, nullptr);
        st.show();
        QVERIFY(!st.main->findChild<QToolButton*>("f2btn")->isEnabled());
        QVERIFY(!st.main->menuEntry("[销售管理 &A ]", "商品销售 ")->isEnabled());
        QTest::keyClick(st.main, Qt::Key_F2);
        QVERIFY(st.opened.isEmpty());
        // The windows built so far are hooked up by the program itself.
        test::TestApp plain;
        Tmain& main = plain.windows().get<Tmain>();
        QVERIFY(main.hasOpener(entry::SysParams));
        QVERIFY(main.hasOpener(entry::LockTime));
        QVERIFY(main.hasOpener(entry::Lock));
        QVERIFY(main.hasOpener(entry::SystemInit));
        QVERIFY(main.hasOpener(entry::Products));
    }

    void showingWritesOneLoginLogRow()
    {
        test::TestApp app;
        app.login(" 2");
        // The clock is set before the window is shown, and the log row must carry that time.
        app.clock().set(QDateTime(QDate(2026, 3, 16), QTime(8, 5, 9)));
        Tmain& main = app.windows().get<Tmain>();
        main.showAfterLogin();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Minimising and showing the window again writes no second row: the row is written once
        // per login, not on every show.
        main.showMinimized();
        main.showMaximized();
        const auto rows = app.store().rows("select * from logintime");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("工号").toString(), QString(" 2"));
        QCOMPARE(rows[0].value("姓名").toString(), QString("管理员"));
        QCOMPARE(rows[0].value("登录时间").toString(), QString("2026-03-16 08:05:09"));
        QCOMPARE(main.windowModality(), Qt::ApplicationModal);
    }

    void aFailingLoginLogStillOpensTheWindow()
    {
        test::TestApp app;
        // Dropping the log table makes writing the login row fail.
        app.store().exec("drop table logintime");
        messages::Script script;
        Tmain& main = app.windows().get<Tmain>();
        main.show();
        QCOMPARE(script.shown().size(), 1);
        // The failure is reported once, as a critical message, and the window is still shown.
        QCOMPARE(script.shown().first().icon, messages::Icon::Critical);
        QVERIFY(main.isVisible());
    }

    void exitAsksFirst()
    {
        Station st;
        QSignalSpy closed(st.main, &Tmain::closed);
        st.show();
        // The script is created after the window is shown, so it only records messages caused by
        // the exit keys.
        messages::Script script;
        // The answer set here is given to the next question; "no" must leave the window open and
        // emit no closed signal.
        script.answer(false);
        QTest::keyClick(st.main, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.lastText(), QString("您是否确定要退出系统?"));
        QCOMPARE(script.shown().first().caption, QString("信息"));
        QVERIFY(script.shown().first().question);
        QVERIFY(st.main->isVisible());
        QCOMPARE(closed.count(), 0);

        script.answer(true);
        // With "yes", the exit menu entry closes the window and emits closed exactly once.
        st.main->findChild<QAction*>("menu_exit")->trigger();
        QVERIFY(!st.main->isVisible());
        QCOMPARE(closed.count(), 1);
    }

    void leavingWithoutQuestion_data()
    {
        // Esc, the Esc picture button, the exit push button and the window frame all leave without
        // the question that Alt+X asks.
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("退出系统Esc") << "escbtn";
        QTest::newRow("&X  退出") << "exitbtn";
        QTest::newRow("window frame") << "frame";
    }

    void leavingWithoutQuestion()
    {
        QFETCH(QString, how);
        Station st;
        QSignalSpy closed(st.main, &Tmain::closed);
        st.show();
        messages::Script script;
        if (how == "esc")
            QTest::keyClick(st.main, Qt::Key_Escape);
        else if (how == "frame")
            st.main->close();
        else
            QTest::mouseClick(st.main->findChild<QAbstractButton*>(how), Qt::LeftButton);
        QVERIFY(script.shown().isEmpty());
        QVERIFY(!st.main->isVisible());
        QCOMPARE(closed.count(), 1);
    }

    void helpDocumentShipsBesideTheProgram()
    {
        // The help document is read from the source tree named by the environment; if the variable
        // is unset, the path starts at "/help/" and the open fails.
        const QString source = qEnvironmentVariable("XMPOS_SOURCE_DIR");
        QFile help(source + "/help/" + kHelpDocument);
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(help.readAll());
        // Each topic must appear somewhere in the document; the literals are UTF-8 and converted
        // before searching.
        for (const char* topic : {"登录", "结帐", "挂单", "退货", "交班"})
            QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
    }
};

XMPOS_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
