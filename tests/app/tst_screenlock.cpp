// The screen lock: the idle watch that locks once per idle stretch, the lock
// window that only the login password opens, and the lock-time window.

#include "operators.h"
#include "testsupport.h"

#include "app/locktime.h"
#include "app/screenlock.h"
#include "app/ui/lockform.h"
#include "app/ui/locktimeform.h"
#include "app/ui/mainwindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

using namespace xmpos;

namespace {

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Arranges for the steps to run on the lock window from inside its modal
// loop. When the lock window does not come up, the steps never run; when
// they leave it locked, it is let go so that the test goes on (and fails).
struct LockDriver {
    AppWindows& windows;
    std::function<void(Trlog_Form&)> steps;
    int timesLocked = 0;
    // Set when the steps returned with the lock still visible and the driver had to accept it
    // itself to get out of the modal loop.
    bool leftLocked = false;

    // Queues a zero-delay timer that fires once an event loop runs, which is the modal loop the
    // lock window opens inside main.tick() or the F9 press. Each arm covers at most one lock, so
    // it is called again before every action that might lock. If no lock is up when the timer
    // fires, it counts nothing. The lambda captures this, so the driver must outlive the pending
    // timer.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            Trlog_Form& lock = windows.get<Trlog_Form>();
            if (!lock.isVisible())
                return;
            // Counts only the timers that found the lock window visible, which is how the test
            // tells whether a tick locked.
            ++timesLocked;
            steps(lock);
            if (lock.isVisible()) {
                leftLocked = true;
                lock.accept();
            }
        });
    }
};

// Clears the field before typing so each attempt starts from empty. F2 is the default key. If the
// window never becomes active it types nothing, and the caller's later checks then fail.
void unlockWith(Trlog_Form& lock, const QString& password, Qt::Key key = Qt::Key_F2)
{
    // Keys of a window reach it once it is the active window.
    if (!QTest::qWaitForWindowActive(&lock))
        return;
    test::child<QLineEdit>(lock, "redit")->clear();
    typeText(test::child<QLineEdit>(lock, "redit"), password);
    QTest::keyClick(test::child<QLineEdit>(lock, "redit"), key);
}

} // namespace

class TestScreenLock : public QObject {
    Q_OBJECT
private slots:
    // Idle seconds tick by tick, and the ticks at which the lock comes.
    void autoLockFiresOncePerIdleStretch_data()
    {
        QTest::addColumn<QString>("lockTime");
        QTest::addColumn<QList<int>>("idle");
        QTest::addColumn<QList<int>>("locksAt"); // indexes into idle
        // The lock comes on the first tick at or over the lock time (index 2, idle 300) and not
        // again at 301 or 302.
        QTest::newRow("reaches 300") << "300" << QList<int>{298, 299, 300, 301, 302} << QList<int>{2};
        QTest::newRow("input restarts the count")
            << "300" << QList<int>{299, 0, 1, 299, 300} << QList<int>{4};
        // Index 0 (300) locks. Index 1 (301) is the same stretch. The 0 at index 2 starts a new
        // stretch, so 300 at index 4 locks again.
        QTest::newRow("again after new input")
            << "300" << QList<int>{300, 301, 0, 150, 300, 301} << QList<int>{0, 4};
        // A tick that skips past 300 (298, then 302) still locks at the first tick over it.
        QTest::newRow("a late tick still locks") << "300" << QList<int>{298, 302, 303} << QList<int>{1};
        // An empty, non-numeric or zero lock time means the watch never locks, however long the
        // idle time.
        QTest::newRow("empty: never") << "" << QList<int>{0, 300, 1200, 7200} << QList<int>{};
        QTest::newRow("not a number: never") << "abc" << QList<int>{0, 300} << QList<int>{};
        QTest::newRow("zero: never") << "0" << QList<int>{0, 1, 2} << QList<int>{};
        // Blanks around the number are ignored, so " 1200 " locks at idle 1200.
        QTest::newRow("blanks around") << " 1200 " << QList<int>{1199, 1200} << QList<int>{1};
    }

    void autoLockFiresOncePerIdleStretch()
    {
        QFETCH(QString, lockTime);
        QFETCH(QList<int>, idle);
        QFETCH(QList<int>, locksAt);
        // A fresh watch for each row, so no idle stretch carries over between rows. tick returns
        // true only on the tick that locks.
        screenlock::AutoLock watch;
        QList<int> fired;
        for (int i = 0; i < idle.size(); ++i)
            if (watch.tick(idle[i], lockTime))
                fired << i;
        QCOMPARE(fired, locksAt);
    }

    // The lock opens only with the text typed at login, trimmed, letter case included.
    void unlockNeedsTheLoginText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("as at login") << "ABC" << true;
        QTest::newRow("with blanks") << "  ABC " << true;
        QTest::newRow("as stored") << "abc" << false;
        QTest::newRow("mixed case") << "Abc" << false;
        QTest::newRow("empty") << "" << false;
    }

    void unlockNeedsTheLoginText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        test::TestApp app;
        // The operator is stored with the password "abc" but logs in typing " ABC". The lock then
        // compares against the trimmed typed text "ABC", not the stored value.
        test::addOperator(app.store(), "C1", "陈", "abc");
        QVERIFY(app.login("C1", " ABC"));
        QCOMPARE(screenlock::unlocks(app.ctx().session(), typed), opens);
    }

    void idleMainWindowLocksAndUnlocks()
    {
        test::TestApp app;
        // The lock time is set before login because the session takes it at login. It is in
        // seconds, as text.
        app.store().exec("update usertable set 锁定时间 = '300' where 工号 = '2'");
        QVERIFY(app.login("2", "2"));
        Tmain& main = app.windows().get<Tmain>();
        // Stops the real idle timer so that only the explicit main.tick() calls below drive the
        // idle check. The idle source then returns idleMs instead of real input time.
        test::child<QTimer>(main, "idleTimer")->stop();
        qint64 idleMs = 0;
        main.setIdleSource([&] { return idleMs; });
        main.setLockTime(app.ctx().session().lockTime);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        messages::Script script;

        LockDriver driver{app.windows(), [&](Trlog_Form& lock) {
                              QVERIFY(QTest::qWaitForWindowActive(&lock));
                              QCOMPARE(lock.windowTitle(), QString("系统锁定"));
                              QVERIFY(test::child<QLineEdit>(lock, "redit")->text().isEmpty());
                              QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(lock, "redit"));
                              // A wrong password keeps the lock up and shows exactly one warning
                              // box.
                              unlockWith(lock, "3");
                              QVERIFY(lock.isVisible());
                              QCOMPARE(script.texts(), QStringList{"密码不正确，请重新输入!"});
                              QCOMPARE(script.shown().first().caption, QString("信息"));
                              QCOMPARE(script.shown().first().icon, messages::Icon::Warning);
                              // Esc and the frame are no way out either.
                              unlockWith(lock, "", Qt::Key_Escape);
                              lock.close();
                              QVERIFY(lock.isVisible());
                              // With the login password in the field, even Escape opens it.
                              unlockWith(lock, "2", Qt::Key_Escape);
                              QVERIFY(!lock.isVisible());
                          }};

        // 299 999 ms shows as 299 whole seconds, just under the 300 s lock time, so nothing locks.
        idleMs = 299'999;
        driver.arm();
        main.tick();
        // Runs the armed timer now, while no lock is up, so it cannot fire later inside some other
        // loop.
        QCoreApplication::processEvents();
        QCOMPARE(driver.timesLocked, 0);
        QCOMPARE(main.idleText(), QString("299"));

        idleMs = 300'000;
        driver.arm();
        main.tick();
        // The lock runs modally inside tick(), so the driver's steps have already run when tick
        // returns. No processEvents is needed here.
        QCOMPARE(driver.timesLocked, 1);
        QVERIFY(!driver.leftLocked);
        QCOMPARE(main.idleText(), QString("300"));

        // Still idle: the lock does not come again.
        idleMs = 301'000;
        driver.arm();
        main.tick();
        QCoreApplication::processEvents();
        QCOMPARE(driver.timesLocked, 1);

        // New input, then another idle stretch.
        script.clear();
        // A small idle time counts as new input and ends the stretch. 300.5 s then locks again,
        // and " 2 " opens it because the typed text is trimmed.
        idleMs = 2'000;
        main.tick();
        idleMs = 300'500;
        driver.steps = [](Trlog_Form& lock) { unlockWith(lock, " 2 "); };
        driver.arm();
        main.tick();
        QCOMPARE(driver.timesLocked, 2);
        QVERIFY(!driver.leftLocked);
        QVERIFY(main.isVisible());
    }

    void operatorWithoutLockTimeIsNeverLockedButF9Locks()
    {
        test::TestApp app;
        test::addOperator(app.store(), "C1", "陈", "abc");
        // This operator has no lock time, so the idle ticks below (300, 1200 and 7200 s) must
        // never lock.
        QVERIFY(app.login("C1", "ABC"));
        Tmain& main = app.windows().get<Tmain>();
        test::child<QTimer>(main, "idleTimer")->stop();
        qint64 idleMs = 0;
        main.setIdleSource([&] { return idleMs; });
        main.setLockTime(app.ctx().session().lockTime);
        main.applyPermissions();
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        messages::Script script;

        LockDriver driver{app.windows(), [&](Trlog_Form& lock) {
                              unlockWith(lock, "abc");
                              QVERIFY(lock.isVisible()); // the login was typed in capitals
                              unlockWith(lock, "ABC");
                          }};
        for (qint64 s : {300, 1200, 7200}) {
            idleMs = s * 1000;
            driver.arm();
            main.tick();
            QCoreApplication::processEvents();
        }
        QCOMPARE(driver.timesLocked, 0);

        driver.arm();
        // F9 locks even without a lock time. The steps show that "abc" fails and "ABC", as typed
        // at login, opens it.
        QTest::keyClick(&main, Qt::Key_F9);
        QCOMPARE(driver.timesLocked, 1);
        QVERIFY(!driver.leftLocked);
        QCOMPARE(script.texts(), QStringList{"密码不正确，请重新输入!"});
    }

    void lockTimeForTheLoggedInOperator()
    {
        test::TestApp app;
        // Operator 5 gets a lock time of 300 and operator 2 gets 3600. The form must change only
        // the logged-in operator's value.
        test::addOperator(app.store(), "5", "赵", "5", "300");
        app.store().exec("update usertable set 锁定时间 = '3600' where 工号 = '2'");
        // The leading blank in the id is ignored, and the login is operator 2's.
        QVERIFY(app.login(" 2", "2")); // typed with a blank
        Tmain& main = app.windows().get<Tmain>();
        main.setLockTime(app.ctx().session().lockTime);
        messages::Script script;
        Tstm_form& form = app.windows().get<Tstm_form>();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.windowTitle(), QString("锁定时间设置"));
        // The form opens on the first choice (id 0), not on the stored 3600.
        QCOMPARE(test::child<QButtonGroup>(form, "choices")->checkedId(), 0);
        QCOMPARE(test::child<QButtonGroup>(form, "choices")->checkedButton()->text(), QString("5 分钟"));
        // Button 4 is the 1800-second choice, going by the order checked in
        // choicesAndStoredValues.
        test::child<QButtonGroup>(form, "choices")->button(4)->click();
        QCOMPARE(test::child<QButtonGroup>(form, "choices")->checkedButton()->text(), QString("30 分钟"));
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"时间已设置!"});
        QCOMPARE(script.shown().first().caption, QString("信息"));
        auto lockTimeOf = [&](const char* id) {
            return app.store().scalar("select 锁定时间 from usertable where 工号 = :gh", {{"gh", id}}).toString();
        };
        QCOMPARE(lockTimeOf("2"), QString("1800"));
        QCOMPARE(lockTimeOf("5"), QString("300"));
        // The running auto-lock keeps the time read at login.
        QCOMPARE(main.lockTime(), QString("3600"));

        // With sztime checked, the chosen value is written for every operator. Button 5 stores an
        // empty lock time for both operators.
        form.findChild<QCheckBox*>("sztime")->setChecked(true);
        test::child<QButtonGroup>(form, "choices")->button(5)->click(); // 不锁定
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(lockTimeOf("2"), QString(""));
        QCOMPARE(lockTimeOf("5"), QString(""));

        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void choicesAndStoredValues()
    {
        // The choices are not in ascending order. value(i) gives the stored seconds for the choice
        // at index i, and the last choice stores an empty string.
        QCOMPARE(locktime::choices(), (QStringList{"5 分钟", "1 小时", "20 分钟", "2 小时", "30 分钟", "不锁定"}));
        const QStringList values = {"300", "3600", "1200", "7200", "1800", ""};
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(locktime::value(i), values[i]);
    }
};

XMPOS_TEST_MAIN(TestScreenLock)
#include "tst_screenlock.moc"
