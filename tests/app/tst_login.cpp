// Logging in: which ID and password open the program, the identity kept as
// typed, the lock time handed to the main window, and the login window's keys.

#include "operators.h"
#include "testsupport.h"

#include "app/ui/loginform.h"
#include "app/ui/mainwindow.h"
#include "session/login.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace xmpos;

namespace {

// Sends each character as its own key click carrying the character as text, so the widget gets the
// same key events as real typing, unlike setText, and any key handlers on the way see every
// letter.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The checkLogin rows all read one store built once for the whole class, while each window test
// builds its own TestApp and store, so changes made there never reach m_store.
class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestStore> m_store;

private slots:
    void initTestCase()
    {
        // The data rows expect an operator "2" named 管理员 with password "2", which this method does
        // not add, so the test store starts with that row; every row added below gets every
        // permission from addOperator.
        m_store = std::make_unique<test::TestStore>();
        Store& s = **m_store;
        // A1 carries the lock time "300", which a successful login must hand back in the session
        // unchanged.
        test::addOperator(s, "A1", "张丽", "Secret", "300");
        // With storeBlank set, the password cell keeps the text as given: an empty cell for B2 and
        // three blanks for B3, never a hash.
        test::addOperator(s, "B2", "王强", "", "", true);
        test::addOperator(s, "B3", "李明", "   ", "", true);
        // Two rows with one ID and one password: neither may log in.
        test::addOperator(s, "7", "甲", "same");
        // Both "7" rows hash the same password, so one ID and password pair matches two rows.
        test::addOperator(s, "7", "乙", "same");
        // One ID, two passwords: each password opens its own row.
        test::addOperator(s, "8", "丙", "p1");
        // The two "8" rows differ only in password, so the password decides which row logs in.
        test::addOperator(s, "8", "丁", "p2");
        // Apostrophes in both the ID and the password, to show they are matched as ordinary
        // characters.
        test::addOperator(s, "O'Neil", "欧", "it's");
    }

    void checkLogin_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lockTime");
        // Outcomes are stored and compared as ints; name and lockTime are only checked for rows
        // whose outcome is Ok.
        const int ok = int(login::Outcome::Ok), refused = int(login::Outcome::Refused),
                  empty = int(login::Outcome::EmptyId);
        QTest::newRow("first operator") << "2" << "2" << ok << "管理员" << "";
        // Blanks around the ID and the password are ignored when matching, yet checkLogin compares
        // the session's ID with the text as typed, so this session keeps " 2 ".
        QTest::newRow("blanks around both") << " 2 " << "  2 " << ok << "管理员" << "";
        QTest::newRow("wrong password") << "2" << "3" << refused << "" << "";
        QTest::newRow("empty password for a set one") << "2" << "" << refused << "" << "";
        QTest::newRow("empty ID") << "" << "2" << empty << "" << "";
        // Only a truly empty ID gives EmptyId; two blanks pass that check and are then refused
        // like an unknown ID.
        QTest::newRow("blank ID") << "  " << "2" << refused << "" << "";
        QTest::newRow("unknown ID") << "99" << "99" << refused << "" << "";
        // The password is matched without letter case and without surrounding blanks, here and in
        // the next row.
        QTest::newRow("password in capitals") << "A1" << "SECRET" << ok << "张丽" << "300";
        QTest::newRow("password in small letters, blanks") << "A1" << "  secret " << ok << "张丽" << "300";
        QTest::newRow("ID in other letter case") << "a1" << "Secret" << ok << "张丽" << "300";
        // One letter more is refused, so the match is on the whole password, not a prefix.
        QTest::newRow("password with a letter more") << "A1" << "Secret1" << refused << "" << "";
        // An empty cell accepts an empty or all-blank password, and a blank cell accepts an empty
        // one; any real text against an empty cell is refused.
        QTest::newRow("empty password, empty cell") << "B2" << "" << ok << "王强" << "";
        QTest::newRow("blank password, empty cell") << "B2" << "   " << ok << "王强" << "";
        QTest::newRow("empty password, blank cell") << "B3" << "" << ok << "李明" << "";
        QTest::newRow("some password, empty cell") << "B2" << "x" << refused << "" << "";
        // When two rows match, the login is refused rather than picking one of them.
        QTest::newRow("two rows match") << "7" << "same" << refused << "" << "";
        QTest::newRow("one ID, first password") << "8" << "p1" << ok << "丙" << "";
        QTest::newRow("one ID, second password") << "8" << "P2" << ok << "丁" << "";
        QTest::newRow("apostrophes are plain characters") << "o'neil" << "IT'S" << ok << "欧" << "";
        // Quote characters that would widen a spliced query must be refused like any other wrong
        // text.
        QTest::newRow("quote trick") << "2' or '1'='1" << "x' or '1'='1" << refused << "" << "";
    }

    void checkLogin()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        QFETCH(QString, name);
        QFETCH(QString, lockTime);
        const login::Result r = login::checkLogin(**m_store, id, password);
        QCOMPARE(int(r.outcome), outcome);
        // Refused outcomes carry no session worth checking, so only the outcome is compared for
        // them.
        if (!r.ok())
            return;
        // The ID is kept exactly as typed, with its blanks and letter case ("a1" stays "a1"), not
        // as stored in the row.
        QCOMPARE(r.session.operatorId, id); // exactly as typed
        QCOMPARE(r.session.operatorName, name);
        QCOMPARE(r.session.lockTime, lockTime);
        QVERIFY(r.session.can("商品销售"));
        // The login password is non-empty even for B2, where both the cell and the typed text are
        // empty.
        QVERIFY(!r.session.loginPassword.isEmpty());
    }

    void permissionsFollowTheRow()
    {
        Store& s = **m_store;
        // Changes the shared A1 row; the last statement switches both cells back on so that later
        // tests using m_store see every permission, and it only runs if every check before it
        // passes.
        s.exec("update usertable set 商品销售 = 0, 系统设置 = null where 工号 = 'A1'");
        const login::Result r = login::checkLogin(s, "A1", "secret");
        QVERIFY(r.ok());
        QVERIFY(!r.session.can("商品销售"));
        // A null cell counts as not permitted, the same as 0.
        QVERIFY(!r.session.can("系统设置")); // empty is no
        QVERIFY(r.session.can("销售记录"));
        // The session holds one entry for every permission column, whatever the cell values are.
        QCOMPARE(r.session.permissions.size(), login::permissionColumns().size());
        s.exec("update usertable set 商品销售 = 1, 系统设置 = 1 where 工号 = 'A1'");
    }

    void operatorListIsInIdOrder()
    {
        // One ID per row, duplicates included, in text order: digits before capital letters.
        QCOMPARE(login::operatorIds(**m_store), (QStringList{"2", "7", "7", "8", "8", "A1", "B2", "B3", "O'Neil"}));
    }

    // The login window itself: typed ID kept with its blank, lock time to the
    // main window, one login log row, and the login window hidden.
    void loginWindowOpensTheMainWindow()
    {
        test::TestApp app;
        // Gives operator "2" in this test's own store a lock time, to check that it reaches the
        // main window.
        app.store().exec("update usertable set 锁定时间 = '300' where 工号 = '2'");
        // The script records every message the code shows while it exists; a successful login must
        // show none.
        messages::Script script;
        TLoginForm& login = app.windows().get<TLoginForm>();
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // The login window opens with "2" already in the ID box.
        QCOMPARE(test::child<QLineEdit>(login, "idedit")->text(), QString("2"));
        QVERIFY(test::child<QComboBox>(login, "sid")->count() > 0);
        test::child<QLineEdit>(login, "idedit")->setFocus();
        // Home and then Space put a blank in front of "2", so the ID typed is " 2", which the
        // session and the log must both keep.
        QTest::keyClick(test::child<QLineEdit>(login, "idedit"), Qt::Key_Home);
        QTest::keyClick(test::child<QLineEdit>(login, "idedit"), Qt::Key_Space);
        // Enter goes on to the password box, past the closed operator list;
        // the password is typed where the focus is.
        QTest::keyClick(test::child<QLineEdit>(login, "idedit"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(login, "mm"));
        typeText(QApplication::focusWidget(), "2");
        // F1 submits the login from the password box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);

        QVERIFY(script.shown().isEmpty());
        Tmain& main = app.windows().get<Tmain>();
        QVERIFY(!login.isVisible());
        QVERIFY(main.isVisible());
        // The session keeps the leading blank typed into the ID box.
        QCOMPARE(app.ctx().session().operatorId, QString(" 2"));
        QCOMPARE(app.ctx().session().operatorName, QString("管理员"));
        QCOMPARE(main.lockTime(), QString("300"));
        // Exactly one login log row, written with the ID as typed; its time comes from the test
        // app's clock, not the wall clock.
        const auto log = app.store().rows("select * from logintime");
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].value("工号").toString(), QString(" 2"));
        QCOMPARE(log[0].value("姓名").toString(), QString("管理员"));
        QCOMPARE(log[0].value("登录时间").toString(), QString("2026-03-15 09:30:00"));
        // The password does not stay in the hidden window.
        QVERIFY(test::child<QLineEdit>(login, "mm")->text().isEmpty());

        // Closing the main window closes the login window: the program ends.
        main.close();
        QVERIFY(!main.isVisible());
        QVERIFY(!login.isVisible());
        // With quit-on-close set on the login window, its closing, together with the main
        // window's, ends the program.
        QVERIFY(login.testAttribute(Qt::WA_QuitOnClose));
    }

    // Each refusal has its own message, and afterwards the focus goes to the box to correct: the
    // ID box for an empty ID, the password box otherwise.
    void refusalsKeepTheLoginWindow_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty ID") << "" << "2" << "请输入用户ID..." << "idedit";
        QTest::newRow("wrong password") << "2" << "9" << "用户ID或用户密码不对,请检查..." << "mm";
        QTest::newRow("unknown operator") << "55" << "55" << "用户ID或用户密码不对,请检查..." << "mm";
    }

    void refusalsKeepTheLoginWindow()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        test::TestApp app;
        messages::Script script;
        TLoginForm& login = app.windows().get<TLoginForm>();
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // The ID is set directly, and only the password goes through key events.
        test::child<QLineEdit>(login, "idedit")->setText(id);
        test::child<QLineEdit>(login, "mm")->setFocus();
        typeText(test::child<QLineEdit>(login, "mm"), password);
        // F1 is sent to the window itself, so the login key works from the window and not only
        // from the password box.
        QTest::keyClick(&login, Qt::Key_F1);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.lastText(), message);
        QCOMPARE(script.shown().first().caption, QString("提示信息"));
        QCOMPARE(script.shown().first().icon, messages::Icon::Warning);
        QVERIFY(login.isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(!app.windows().get<Tmain>().isVisible());
        // A refused login writes no login log row.
        QCOMPARE(app.store().scalar("select count(*) from logintime").toInt(), 0);
    }

    // An ID whose password begins with letters of other IDs in the list: the
    // list is never touched on the way from the ID to the password.
    void idEnterPasswordF1LogsIn()
    {
        test::TestApp app;
        // "b2a1" begins with the letters of the ID B2, so a keyboard search in the operator list
        // would pick B2 while the password is typed.
        test::addOperator(app.store(), "A1", "张丽", "b2a1", "");
        test::addOperator(app.store(), "B2", "王强", "x", "");
        messages::Script script;
        TLoginForm& login = app.windows().get<TLoginForm>();
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        test::child<QLineEdit>(login, "idedit")->setFocus();
        // Selecting everything first lets the typed "A1" replace the "2" the window starts with.
        test::child<QLineEdit>(login, "idedit")->selectAll();
        typeText(test::child<QLineEdit>(login, "idedit"), "A1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Typed where the focus is, so if Return left the focus in the list, the password would go
        // there and the login would fail.
        typeText(QApplication::focusWidget(), "b2a1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // On failure this prints the text of the message that was shown.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        // The ID box still holds "A1", so nothing typed into the password changed the chosen
        // operator.
        QCOMPARE(test::child<QLineEdit>(login, "idedit")->text(), QString("A1"));
        QCOMPARE(app.ctx().session().operatorName, QString("张丽"));
        QVERIFY(app.windows().get<Tmain>().isVisible());
        app.windows().get<Tmain>().close();
    }

    // The password is the last box: Enter there logs in, with no second key.
    void enterInThePasswordBoxLogsIn()
    {
        test::TestApp app;
        test::addOperator(app.store(), "A1", "张丽", "b2a1", "");
        messages::Script script;
        TLoginForm& login = app.windows().get<TLoginForm>();
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        test::child<QLineEdit>(login, "idedit")->setFocus();
        test::child<QLineEdit>(login, "idedit")->selectAll();
        typeText(test::child<QLineEdit>(login, "idedit"), "A1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return in the ID box moves the focus to the password box before the password is typed.
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(login, "mm"));
        typeText(QApplication::focusWidget(), "b2a1");
        // The second Return, in the password box, logs in by itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(app.ctx().session().operatorName, QString("张丽"));
        QVERIFY(!login.isVisible());
        QVERIFY(app.windows().get<Tmain>().isVisible());
        app.windows().get<Tmain>().close();
    }

    // An ID typed in full-width mode is the operator's ID, and is kept in its ASCII spelling.
    void fullWidthIdIsTheAsciiId()
    {
        // Full-width letters and digits match the ASCII ID.
        const login::Result r = login::checkLogin(**m_store, "Ａ１", "Secret");
        QVERIFY(r.ok());
        QCOMPARE(r.session.operatorName, QString("张丽"));
        // Unlike other IDs, which are kept exactly as typed, a full-width ID is kept in its ASCII
        // spelling.
        QCOMPARE(r.session.operatorId, QString("A1"));
    }

    void choosingFromTheListCopiesTheId()
    {
        test::TestApp app;
        test::addOperator(app.store(), "5", "赵", "5");
        TLoginForm& login = app.windows().get<TLoginForm>();
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // F2 opens the drop-down operator list "sid" on the login window.
        QTest::keyClick(&login, Qt::Key_F2);
        QComboBox* sid = test::child<QComboBox>(login, "sid");
        QVERIFY(sid->view()->isVisible());
        // The arrow keys and Return go to the popup view, which has the keyboard while the list is
        // open; they end on "5".
        QTest::keyClick(sid->view(), Qt::Key_Down);
        QTest::keyClick(sid->view(), Qt::Key_Down);
        QTest::keyClick(sid->view(), Qt::Key_Return);
        QCOMPARE(test::child<QLineEdit>(login, "idedit")->text(), QString("5"));
        // QTRY_COMPARE keeps checking until the focus reaches the password box, because it may
        // only get there after the popup closes.
        QTRY_COMPARE(QApplication::focusWidget(), test::child<QLineEdit>(login, "mm"));
    }

    void escEndsTheProgram()
    {
        test::TestApp app;
        TLoginForm& login = app.windows().get<TLoginForm>();
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // Esc in the ID box hides the login window without opening the main window.
        QTest::keyClick(test::child<QLineEdit>(login, "idedit"), Qt::Key_Escape);
        QVERIFY(!login.isVisible());
        QVERIFY(!app.windows().get<Tmain>().isVisible());
    }
};

XMPOS_TEST_MAIN(TestLogin)
#include "tst_login.moc"
