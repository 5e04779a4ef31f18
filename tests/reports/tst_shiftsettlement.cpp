// Shift settlement: the checks before anything is written, the totals of
// the outgoing operator's shift, the handover cash, the rows recorded, the
// receipt, and the window driven from the keyboard.

#include "documents.h"
#include "testsupport.h"

#include "print/report.h"
#include "reports/shiftsettlement.h"
#include "reports/ui/jbjsform.h"
#include "session/passwords.h"
#include "session/session.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace xmpos;
using namespace xmpos::reports;

namespace {

// Builds the operator row a picker holds: number, name, password hash, and 名称 as number, one
// space, name.
QVariantMap operatorRow(const QString& id, const QString& name, const QString& hash)
{
    return {{"工号", id}, {"姓名", name}, {"密码", hash}, {"名称", id + ' ' + name}};
}

// Copies a layout from the source tree's layouts folder into the program directory; a failed copy,
// for example onto a file already there, fails the test and returns from this helper only.
void copyLayout(const QString& name, const QString& toDir)
{
    const QString from = QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts/" + name);
    QVERIFY2(QFile::copy(from, QDir(toDir).filePath(name)), qPrintable(from));
}

// Row count of a table. The name is spliced into the query, so only fixed table names are passed.
int count(Store& s, const QString& table) { return s.scalar("select count(*) from " + table).toInt(); }

} // namespace

class TestShiftSettlement : public QObject {
    Q_OBJECT

    QString m_hashA; // "abc"
    QString m_hashB; // "xyz"

    // A handover that passes every check: operator 2 with password "abc" hands to operator 8 with
    // "xyz" for 08:00:00 to 17:00:00 on 2026-03-15. Each test changes only what it examines.
    ShiftInput validInput() const
    {
        ShiftInput in;
        in.outgoing = {"2", "王收银", operatorRow("2", "王收银", m_hashA), "abc"};
        in.incoming = {"8", "李接班", operatorRow("8", "李接班", m_hashB), "xyz"};
        in.date = "2026-03-15";
        in.start = "08:00:00";
        in.end = "17:00:00";
        return in;
    }

    // Adds a sale for one operator. 工号 is set after v is copied, so it overrides any 工号 in v; the
    // date defaults to the fixed day and the operator to 2.
    static void addSale(Store& s, const QString& no, const QString& time, const QVariantMap& v,
                        const QString& date = "2026-03-15", const QString& op = "2")
    {
        QVariantMap values = v;
        values.insert("工号", op);
        test::addMaster(s, "saleM", no, date, time, values);
    }

private slots:
    void initTestCase()
    {
        m_hashA = passwords::hash("abc");
        m_hashB = passwords::hash("xyz");
    }

    // Each row breaks one thing and names the single message and field expected. The order of the
    // rows is the order of the checks: operators, then passwords, then date, then times.
    void checksComeInOrder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no outgoing") << "noOut" << kShiftOperatorsMissing << int(ShiftField::Outgoing);
        // A missing incoming operator still puts the focus on the outgoing field, the first of the
        // operator fields.
        QTest::newRow("no incoming") << "noIn" << kShiftOperatorsMissing << int(ShiftField::Outgoing);
        QTest::newRow("same operator") << "same" << kShiftOperatorsMissing << int(ShiftField::Outgoing);
        // Both passwords wrong: the outgoing operator's is named first.
        QTest::newRow("both passwords wrong") << "bothPw" << kShiftOutgoingPassword << int(ShiftField::OutgoingPassword);
        QTest::newRow("incoming password wrong") << "inPw" << kShiftIncomingPassword << int(ShiftField::IncomingPassword);
        QTest::newRow("bad date") << "date" << kShiftDateInvalid << int(ShiftField::Date);
        // Both a wrong password and a blank start: the password is reported, so passwords are
        // checked before times.
        QTest::newRow("no start, wrong password") << "noStartInPw" << kShiftIncomingPassword
                                                  << int(ShiftField::IncomingPassword);
        QTest::newRow("no start") << "noStart" << kShiftTimeMissing << int(ShiftField::Start);
        QTest::newRow("no end") << "noEnd" << kShiftTimeMissing << int(ShiftField::End);
        QTest::newRow("unreadable end") << "badEnd" << kShiftTimeInvalid << int(ShiftField::End);
        QTest::newRow("accepted") << "none" << "" << int(ShiftField::None);
    }

    void checksComeInOrder()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ShiftInput in = validInput();
        if (change == "noOut")
            in.outgoing.id.clear();
        if (change == "noIn")
            in.incoming.id.clear();
        if (change == "same")
            in.incoming = in.outgoing;
        if (change == "bothPw") {
            in.outgoing.password = "xyz";
            in.incoming.password = "abc";
        }
        if (change == "inPw" || change == "noStartInPw")
            in.incoming.password = "wrong";
        if (change == "date")
            in.date = "15.03.2026x";
        if (change == "noStart" || change == "noStartInPw")
            in.start = " ";
        if (change == "noEnd")
            in.end.clear();
        if (change == "badEnd")
            in.end = "5点";
        const ShiftCheck c = checkShift(in);
        QCOMPARE(c.message, message);
        QCOMPARE(int(c.focus), focus);

        // A refused settlement writes nothing.
        test::TestStore store;
        ShiftDesk desk;
        FixedClock clock(test::fixedNow());
        // settle runs the same checks. Accepted, it writes one shift row and one login row into
        // the fresh store; refused, it writes neither.
        const ShiftResult r = desk.settle(*store, clock, in);
        QCOMPARE(r.ok(), message.isEmpty());
        QCOMPARE(count(*store, "jbtime"), message.isEmpty() ? 1 : 0);
        QCOMPARE(count(*store, "logintime"), message.isEmpty() ? 1 : 0);
    }

    void passwordsAreTrimmed()
    {
        ShiftInput in = validInput();
        // Surrounding blanks are dropped before the password is compared with the stored hash.
        in.outgoing.password = "  abc ";
        QVERIFY(checkShift(in).ok());
        // An operator row made without a password opens with an empty one only.
        in.incoming.row.insert("密码", "");
        in.incoming.password = "";
        // A blank stored password lets in a blank entry only; any other entry, such as "x", is
        // refused.
        QVERIFY(checkShift(in).ok());
        in.incoming.password = "x";
        QCOMPARE(checkShift(in).message, QString(kShiftIncomingPassword));
    }

    void timesAreReadInTheStoredForm()
    {
        ShiftInput in = validInput();
        in.start = "8:05";
        in.end = "17:30:15";
        in.date = "2026-3-5";
        // Accepted times and dates are rewritten into the stored form, with zero padding and
        // missing seconds: 8:05 becomes 08:05:00, 2026-3-5 becomes 2026-03-05. The window carries
        // that form.
        const ShiftCheck c = checkShift(in);
        QVERIFY(c.ok());
        QCOMPARE(c.window.start, QString("08:05:00"));
        QCOMPARE(c.window.end, QString("17:30:15"));
        QCOMPARE(c.window.date, QString("2026-03-05"));
    }

    void operatorWithoutDocumentsSettlesAtZero()
    {
        test::TestStore store;
        FixedClock clock(test::fixedNow());
        ShiftDesk desk;
        const ShiftResult r = desk.settle(*store, clock, validInput());
        QVERIFY(r.ok());
        QVERIFY(r.recorded);
        // With no documents the handover cash is 0, while the sales sums stay invalid, as a SQL
        // sum over no rows is null.
        QCOMPARE(r.summary.handoverCash, 0.0);
        QVERIFY(!r.summary.sales.value("折后金额").isValid());

        const QVariantMap row = store->rows("select * from jbtime").value(0);
        QCOMPARE(row.value("工号").toString(), QString("2"));
        QCOMPARE(row.value("姓名").toString(), QString("王收银"));
        QCOMPARE(row.value("日期").toString(), QString("2026-03-15"));
        QCOMPARE(row.value("上班时间").toString(), QString("08:00:00"));
        QCOMPARE(row.value("下班时间").toString(), QString("17:00:00"));
        // The money columns stay null rather than 0; only 交班现金 is written as a number.
        for (const char* c : {"销售金额", "来款现金", "销售找零", "客户欠款", "退货金额", "退货欠款"})
            QVERIFY2(row.value(c).isNull(), c);
        QCOMPARE(row.value("交班现金").toDouble(), 0.0);

        const QVariantMap login = store->rows("select * from logintime").value(0);
        QCOMPARE(login.value("工号").toString(), QString("8"));
        QCOMPARE(login.value("姓名").toString(), QString("李接班"));
        // The handover logs the incoming operator in at the shift's date and end time.
        QCOMPARE(login.value("登录时间").toString(), QString("2026-03-15 17:00:00"));
    }

    void documentsAtTheStartAndEndAreIncluded()
    {
        // Each sale's quantity is a distinct power of two, so each sum shows exactly which
        // documents it took.
        test::TestStore store;
        addSale(*store, "XS1", "07:59:59", {{"合计数量", 1}, {"折后金额", 1}});
        addSale(*store, "XS2", "08:00:00", {{"合计数量", 2}, {"折后金额", 10}});
        addSale(*store, "XS3", "12:30:00", {{"合计数量", 4}, {"折后金额", 20}});
        addSale(*store, "XS4", "17:00:00", {{"合计数量", 8}, {"折后金额", 40}});
        addSale(*store, "XS5", "17:00:01", {{"合计数量", 16}, {"折后金额", 80}});
        addSale(*store, "XS6", "12:00:00", {{"合计数量", 32}, {"折后金额", 160}}, "2026-03-14");
        addSale(*store, "XS7", "12:00:00", {{"合计数量", 64}, {"折后金额", 320}}, "2026-03-15", "3");
        test::addMaster(*store, "salethM", "XT1", "2026-03-15", "17:00:00", {{"合计数量", 1}, {"折后金额", 5}});
        test::addMaster(*store, "salethM", "XT2", "2026-03-15", "07:00:00", {{"合计数量", 1}, {"折后金额", 7}});
        const ShiftSummary s = summarizeShift(*store, {"2", "2026-03-15", "08:00:00", "17:00:00"});
        // The ends are inclusive: XS2 at 08:00:00, XS3 and XS4 at 17:00:00 count, 2 + 4 + 8 = 14.
        // XS1 a second early, XS5 a second late, XS6 on the day before and XS7 of operator 3 drop
        // out.
        QCOMPARE(s.sales.value("合计数量").toDouble(), 14.0);
        QCOMPARE(s.sales.value("折后金额").toDouble(), 70.0);
        // Returns follow the same window: XT1 at 17:00:00 counts, XT2 at 07:00:00 does not.
        // addMaster gives both operator 2.
        QCOMPARE(s.salesReturns.value("折后金额").toDouble(), 5.0);
        // The sales' 70 less the returns' 5 gives 65.
        QCOMPARE(s.handoverCash, 65.0);
    }

    void handoverCashTakesDebtsAsOwedAndLeavesPurchasesOut()
    {
        test::TestStore store;
        // Sold 100, of which the customer still owes 10; sold 50 paid in full.
        addSale(*store, "XS1", "09:00:00",
                {{"折后金额", 100}, {"欠款金额", -10}, {"来款金额", 90}, {"找回金额", -10}, {"合计数量", 1}});
        addSale(*store, "XS2", "10:00:00", {{"折后金额", 50}, {"来款金额", 100}, {"找回金额", 50}, {"合计数量", 1}});
        // Took back 20, of which 5 is still to be paid out.
        test::addMaster(*store, "salethM", "XT1", "2026-03-15", "11:00:00", {{"折后金额", 20}, {"欠款金额", -5}});
        const ShiftWindow w{"2", "2026-03-15", "08:00:00", "17:00:00"};
        const double before = summarizeShift(*store, w).handoverCash;
        // The drawer took 90 + 50 and paid out 15.
        QCOMPARE(before, 125.0);

        test::addMaster(*store, "purM", "JH1", "2026-03-15", "12:00:00",
                        {{"折后金额", 1000}, {"欠款金额", -100}, {"合计数量", 10}});
        test::addMaster(*store, "purthM", "JT1", "2026-03-15", "13:00:00", {{"折后金额", 300}, {"合计数量", 3}});
        const ShiftSummary s = summarizeShift(*store, w);
        // Purchases and purchase returns inside the same shift leave the handover cash unchanged,
        // although they are summed in their own sections.
        QCOMPARE(s.handoverCash, before);
        QCOMPARE(s.purchases.value("折后金额").toDouble(), 1000.0);
        QCOMPARE(s.purchaseReturns.value("合计数量").toDouble(), 3.0);
        QCOMPARE(s.sales.value("来款金额").toDouble(), 190.0);
        // The change is summed with its sign: −10 + 50 = 40.
        QCOMPARE(s.sales.value("找回金额").toDouble(), 40.0);
    }

    void earlierShiftDateIsRecordedToday()
    {
        test::TestStore store;
        addSale(*store, "XS1", "09:00:00", {{"折后金额", 30}}, "2026-03-10");
        addSale(*store, "XS2", "09:00:00", {{"折后金额", 70}});
        FixedClock clock(test::fixedNow());
        ShiftDesk desk;
        ShiftInput in = validInput();
        in.date = "2026-03-10";
        const ShiftResult r = desk.settle(*store, clock, in);
        QVERIFY(r.ok());
        // The sums use the date given: only XS1 of 03-10 counts, not today's XS2 with 70.
        QCOMPARE(r.summary.handoverCash, 30.0);
        const QVariantMap row = store->rows("select * from jbtime").value(0);
        // The shift row is dated by the clock, 2026-03-15, while the incoming login uses the
        // shift's own date with its end time.
        QCOMPARE(row.value("日期").toString(), QString("2026-03-15"));
        QCOMPARE(row.value("销售金额").toDouble(), 30.0);
        QCOMPARE(row.value("交班现金").toDouble(), 30.0);
        QCOMPARE(store->scalar("select 登录时间 from logintime").toString(), QString("2026-03-10 17:00:00"));
    }

    void shiftStartsAtTheLastLoginOfTheDay()
    {
        test::TestStore store;
        for (const auto& [id, at] : QList<std::pair<QString, QString>>{{"2", "2026-03-15 08:00:00"},
                                                                       {"2", "2026-03-15 12:15:30"},
                                                                       {"2", "2026-03-16 07:00:00"},
                                                                       {"3", "2026-03-15 13:00:00"}})
            test::insertRow(*store, "logintime", {{"工号", id}, {"姓名", "x"}, {"登录时间", at}});
        // The latest login of the operator on that day gives the start: 12:15:30 beats 08:00:00.
        // The login on 03-16 and operator 3's login are ignored.
        QCOMPARE(shiftStart(*store, "2", "2026-03-15"), QString("12:15:30"));
        // No login on that day, or none for that operator, gives an empty start.
        QCOMPARE(shiftStart(*store, "2", "2026-03-14"), QString());
        QCOMPARE(shiftStart(*store, "9", "2026-03-15"), QString());
    }

    void printingAfterSettlingRecordsOnce()
    {
        test::TestStore store;
        FixedClock clock(test::fixedNow());
        ShiftDesk desk;
        addSale(*store, "XS1", "09:00:00", {{"折后金额", 30}});
        // First settlement on this desk: XS1 with 30 is recorded.
        QVERIFY(desk.settle(*store, clock, validInput()).recorded);
        addSale(*store, "XS2", "09:30:00", {{"折后金额", 5}});
        // The same desk, given the input it has just settled, hands back that settlement without
        // writing again.
        const ShiftResult printed = desk.settleForPrint(*store, clock, validInput());
        QVERIFY(printed.ok());
        QVERIFY(!printed.recorded);
        // The receipt shows the settlement that was recorded.
        QCOMPARE(printed.summary.handoverCash, 30.0);
        QCOMPARE(count(*store, "jbtime"), 1);
        QCOMPARE(count(*store, "logintime"), 1);

        // The passwords are checked for the print as well.
        ShiftInput wrong = validInput();
        wrong.incoming.password = "nope";
        QVERIFY(!desk.settleForPrint(*store, clock, wrong).ok());

        // The next shift is another handover.
        ShiftInput later = validInput();
        // A window after the recorded one is a new handover; settleForPrint records it like
        // settle.
        later.start = "17:00:01";
        later.end = "18:00:00";
        QVERIFY(desk.settleForPrint(*store, clock, later).recorded);
        QCOMPARE(count(*store, "jbtime"), 2);
        // Printing without a settlement before it would record one, but
        // that shift is settled already.
        ShiftDesk fresh;
        // A new desk has no settlement of its own and tries to record the first shift again, which
        // the store already holds. The message names the settled start and end.
        const ShiftResult again = fresh.settleForPrint(*store, clock, validInput());
        QVERIFY(!again.ok());
        QCOMPARE(again.check.message, QString(kShiftAlreadySettled).arg("08:00:00", "17:00:00"));
        QCOMPARE(count(*store, "jbtime"), 2);
        QCOMPARE(count(*store, "logintime"), 2);
    }

    // A shift that reaches into one already settled for the operator that
    // day is refused and writes nothing; the second after it is free.
    void aShiftIsNeverSettledTwice_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("refused");
        // Starting at the settled end, 17:00:00, still overlaps, as both ends are inclusive.
        QTest::newRow("the same shift") << "08:00:00" << "17:00:00" << true;
        QTest::newRow("longer") << "08:00:00" << "18:00:00" << true;
        QTest::newRow("inside") << "09:00:00" << "10:00:00" << true;
        QTest::newRow("starting at its end") << "17:00:00" << "18:00:00" << true;
        QTest::newRow("after it") << "17:00:01" << "18:00:00" << false;
        // Ending a second before the settled start does not overlap.
        QTest::newRow("before it") << "06:00:00" << "07:59:59" << false;
    }
    void aShiftIsNeverSettledTwice()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, refused);
        test::TestStore store;
        FixedClock clock(test::fixedNow());
        addSale(*store, "XS1", "09:00:00", {{"折后金额", 30}});
        QVERIFY(ShiftDesk().settle(*store, clock, validInput()).recorded);
        ShiftInput next = validInput();
        next.start = start;
        next.end = end;
        // A new desk each time, so nothing remembered from the first settlement changes the
        // result.
        const ShiftResult r = ShiftDesk().settle(*store, clock, next);
        QCOMPARE(!r.ok(), refused);
        QCOMPARE(count(*store, "jbtime"), refused ? 1 : 2);
        QCOMPARE(count(*store, "logintime"), refused ? 1 : 2);
        if (refused) {
            QCOMPARE(r.check.message, QString(kShiftAlreadySettled).arg("08:00:00", "17:00:00"));
            // The refusal points at the start field.
            QVERIFY(r.check.focus == ShiftField::Start);
        }
    }

    // After a settlement the operator's next shift starts the second after it.
    void shiftStartsAfterTheLastHandover()
    {
        test::TestStore store;
        FixedClock clock(test::fixedNow());
        test::insertRow(*store, "logintime", {{"工号", "2"}, {"姓名", "x"}, {"登录时间", "2026-03-15 08:00:00"}});
        // Before any handover, the operator's login gives the start.
        QCOMPARE(shiftStart(*store, "2", "2026-03-15"), QString("08:00:00"));
        QVERIFY(ShiftDesk().settle(*store, clock, validInput()).recorded); // 08:00:00 to 17:00:00
        // The settled end 17:00:00 plus one second.
        QCOMPARE(shiftStart(*store, "2", "2026-03-15"), QString("17:00:01"));
        // The incoming operator's shift starts at the login the handover recorded.
        QCOMPARE(shiftStart(*store, "8", "2026-03-15"), QString("17:00:00"));
        // A later login of the operator counts from then.
        test::insertRow(*store, "logintime", {{"工号", "2"}, {"姓名", "x"}, {"登录时间", "2026-03-15 18:10:00"}});
        // The later of the last login and the second after the last handover wins: 18:10:00 beats
        // 17:00:01.
        QCOMPARE(shiftStart(*store, "2", "2026-03-15"), QString("18:10:00"));
    }

    void receiptTextsLeaveEmptySumsToTheLayout()
    {
        ShiftSummary s;
        // 欠款金额 is present as 0.0, unlike the returns, which are missing entirely.
        s.sales = {{"折后金额", 12.5}, {"来款金额", 20.0}, {"找回金额", 7.5}, {"欠款金额", 0.0}};
        s.handoverCash = 12.5;
        Session session;
        session.operatorId = "2";
        session.operatorName = "王收银";
        const auto t = handoverTexts(s, {"2", "2026-03-15", "08:00:00", "17:00:00"}, session, test::fixedNow());
        // The cashier text is the session's number and name joined by a space; the print date is
        // the clock's now.
        QCOMPARE(t.value("syy"), QString("2 王收银"));
        QCOMPARE(t.value("dyrq"), QString("2026-03-15 09:30:00"));
        QCOMPARE(t.value("sysj1"), QString("2026-03-15 08:00:00"));
        QCOMPARE(t.value("sysj2"), QString("2026-03-15 17:00:00"));
        // Amounts are written with two decimals: 12.5 becomes 12.50.
        QCOMPARE(t.value("xsxj"), QString("12.50"));
        QCOMPARE(t.value("fkzl"), QString("7.50"));
        // A sum that is present prints even when zero.
        QCOMPARE(t.value("khqk"), QString("0.00"));
        QCOMPARE(t.value("yjxj"), QString("12.50"));
        // Sums missing from the summary are left out of the texts, so the layout's own blank stays
        // on the receipt.
        QVERIFY(!t.contains("thje"));
        QVERIFY(!t.contains("thqk"));
    }

    // A shift without documents hands over 0.00, and the receipt says so
    // rather than leaving the amount blank; the empty sums stay blank.
    void receiptPrintsAZeroHandover()
    {
        // Loaded straight from the source tree's layouts, with no copy into a program directory.
        print::Report r = print::Report::load(QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts"),
                                              kHandoverLayout);
        Session session;
        session.operatorId = "2";
        r.setTexts(handoverTexts(ShiftSummary{}, {"2", "2026-03-15", "08:00:00", "17:00:00"}, session, test::fixedNow()));
        const print::Page page = r.render().pages.value(0);
        QCOMPARE(page.textOf("yjxj"), QString("0.00"));
        // A default summary has no sales sums, so only the handover amount is filled.
        QVERIFY(page.textOf("xsxj").isEmpty());
        QVERIFY(page.texts().contains("应交金额："));
    }

    // The whole settlement from the keyboard: pick both operators, type the
    // passwords, PageDown settles, F2 prints the same settlement.
    void keyFlowSettlesAndPrints()
    {
        test::TestApp app(false);
        // Operator 8 is added with the "xyz" hash; operator 2's row, updated below, already exists
        // in the app's store and gets the "abc" hash.
        test::insertRow(app.store(), "usertable", {{"工号", "8"}, {"姓名", "李接班"}, {"密码", m_hashB}});
        app.store().exec("update usertable set 密码 = :h where 工号 = '2'", {{"h", m_hashA}});
        // A login of operator 2 at 08:00:00 gives the start time the window fills in.
        test::insertRow(app.store(), "logintime", {{"工号", "2"}, {"姓名", "x"}, {"登录时间", "2026-03-15 08:00:00"}});
        addSale(app.store(), "XS1", "09:00:00", {{"折后金额", 40}, {"来款金额", 50}, {"找回金额", 10}, {"合计数量", 2}});
        copyLayout(kHandoverLayout, app.ctx().programDir());

        auto& w = app.windows().get<TjbjsForm>();
        QList<print::Report> shown;
        // Receipts are handed to this callback instead of being shown, so the test can inspect
        // them.
        w.setReceiptShower([&](const print::Report& r) { shown << r; });
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The date edit opens on the clock's day.
        QCOMPARE(test::child<QLineEdit>(w, "sd")->text(), QString("2026-03-15"));
        QCOMPARE(QApplication::focusWidget(), test::child<QComboBox>(w, "Sczy"));

        // Nothing picked yet: refused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString(kShiftOperatorsMissing));

        QTest::keyClick(test::child<QComboBox>(w, "Sczy"), Qt::Key_Down); // operator 2
        // Down picks the first entry, operator 2. The start comes from the 08:00:00 login and the
        // end is the clock's 09:30:00.
        QCOMPARE(test::child<QLineEdit>(w, "czy")->text(), QString("2"));
        QCOMPARE(test::child<QLineEdit>(w, "Ft")->text(), QString("08:00:00"));
        QCOMPARE(test::child<QLineEdit>(w, "Tt")->text(), QString("09:30:00"));
        // Return moves from each picker to its password edit, and from the password edit on to the
        // next picker.
        QTest::keyClick(test::child<QComboBox>(w, "Sczy"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w, "cm"));
        QTest::keyClicks(test::child<QLineEdit>(w, "cm"), "abc");
        QTest::keyClick(test::child<QLineEdit>(w, "cm"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), test::child<QComboBox>(w, "Sjby"));
        QTest::keyClick(test::child<QComboBox>(w, "Sjby"), Qt::Key_Down);
        QTest::keyClick(test::child<QComboBox>(w, "Sjby"), Qt::Key_Down); // operator 8
        QCOMPARE(test::child<QLineEdit>(w, "jby")->text(), QString("8"));
        QTest::keyClick(test::child<QComboBox>(w, "Sjby"), Qt::Key_Return);
        // A wrong password for operator 8.
        QTest::keyClicks(test::child<QLineEdit>(w, "jm"), "xyq");
        QTest::keyClick(test::child<QLineEdit>(w, "jm"), Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString(kShiftIncomingPassword));
        // The refusal puts the focus back on the wrong password and writes nothing.
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w, "jm"));
        QCOMPARE(count(app.store(), "jbtime"), 0);

        test::child<QLineEdit>(w, "jm")->clear();
        QTest::keyClicks(test::child<QLineEdit>(w, "jm"), "xyz");
        QTest::keyClick(test::child<QLineEdit>(w, "jm"), Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString(kShiftDone));
        // The 40 sold with nothing owed is the handover cash, while the grid shows the 50
        // received.
        QCOMPARE(test::child<QLineEdit>(w, "jbxj")->text(), QString("40.00"));
        QCOMPARE(test::child<SumGrid>(w, "商品销售：")->model()->row(0).value("来款金额").toDouble(), 50.0);
        QCOMPARE(count(app.store(), "jbtime"), 1);

        // F2 prints the settlement just made: one receipt and no second shift row. The two logins
        // are the seeded one and the one the handover wrote.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(count(app.store(), "jbtime"), 1);
        QCOMPARE(count(app.store(), "logintime"), 2);
        const print::Document doc = shown.first().render();
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.pages.first().size.width(), 56.0);
        QCOMPARE(doc.pages.first().textOf("xsxj"), QString("40.00"));
        QCOMPARE(doc.pages.first().textOf("yjxj"), QString("40.00"));
        // The receipt's end time is the shift's end, 09:30:00.
        QCOMPARE(doc.pages.first().textOf("sysj2"), QString("2026-03-15 09:30:00"));
        // No returns, so the return amount stays blank.
        QVERIFY(doc.pages.first().textOf("thje").isEmpty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());

        // Opened again after the settlement: the shift now open is the
        // incoming operator's, from the login the handover recorded until
        // now; nothing of the settled shift is shown and the passwords are gone.
        app.clock().advanceSeconds(600);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(test::child<QLineEdit>(w, "czy")->text(), QString("8"));
        QCOMPARE(test::child<QComboBox>(w, "Sczy")->currentText(), QString("8 李接班"));
        QVERIFY(test::child<QLineEdit>(w, "jby")->text().isEmpty());
        QCOMPARE(test::child<QComboBox>(w, "Sjby")->currentIndex(), -1);
        // The start is the incoming operator's login written at 09:30:00.
        QCOMPARE(test::child<QLineEdit>(w, "Ft")->text(), QString("09:30:00"));
        QCOMPARE(test::child<QLineEdit>(w, "Tt")->text(), QString("09:40:00"));
        QVERIFY(test::child<QLineEdit>(w, "jbxj")->text().isEmpty());
        QCOMPARE(test::child<SumGrid>(w, "商品销售：")->rowCount(), 0);
        QVERIFY(test::child<QLineEdit>(w, "cm")->text().isEmpty());
        QVERIFY(test::child<QLineEdit>(w, "jm")->text().isEmpty());
        // Without an incoming operator the settlement is refused, and nothing new is written.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString(kShiftOperatorsMissing));
        QCOMPARE(count(app.store(), "jbtime"), 1);
        w.close();
    }

    // Settle, Esc, a sale, F8 again, passwords, PageDown: the new sale is
    // settled in a second, different handover; nothing is recorded twice.
    void reopeningAfterASettlementSettlesOnlyWhatCameAfter()
    {
        test::TestApp app(false);
        test::insertRow(app.store(), "usertable", {{"工号", "8"}, {"姓名", "李接班"}, {"密码", m_hashB}});
        app.store().exec("update usertable set 密码 = :h where 工号 = '2'", {{"h", m_hashA}});
        test::insertRow(app.store(), "logintime", {{"工号", "2"}, {"姓名", "x"}, {"登录时间", "2026-03-15 08:00:00"}});
        addSale(app.store(), "XS1", "09:00:00", {{"折后金额", 40}});
        auto& w = app.windows().get<TjbjsForm>();
        messages::Script script;
        // Drives one handover by keys. outgoingKey moves the outgoing picker to its operator, and
        // the password is chosen by operator. The incoming picker is stepped down until its number
        // shows; the loop stops at the last entry, so a missing operator cannot loop for ever.
        auto settleByKeys = [&](int outgoingKey, const QString& outgoing) {
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(test::child<QComboBox>(w, "Sczy"), Qt::Key(outgoingKey));
            QCOMPARE(test::child<QLineEdit>(w, "czy")->text(), outgoing);
            QTest::keyClick(test::child<QComboBox>(w, "Sczy"), Qt::Key_Return);
            QTest::keyClicks(test::child<QLineEdit>(w, "cm"), outgoing == "2" ? "abc" : "xyz");
            QTest::keyClick(test::child<QLineEdit>(w, "cm"), Qt::Key_Return);
            const QString incoming = outgoing == "2" ? "8" : "2";
            while (test::child<QLineEdit>(w, "jby")->text() != incoming && test::child<QComboBox>(w, "Sjby")->currentIndex() < test::child<QComboBox>(w, "Sjby")->count() - 1)
                QTest::keyClick(test::child<QComboBox>(w, "Sjby"), Qt::Key_Down);
            QTest::keyClick(test::child<QComboBox>(w, "Sjby"), Qt::Key_Return);
            QTest::keyClicks(test::child<QLineEdit>(w, "jm"), incoming == "2" ? "abc" : "xyz");
            QTest::keyClick(test::child<QLineEdit>(w, "jm"), Qt::Key_PageDown);
        };
        settleByKeys(Qt::Key_Down, "2"); // 08:00:00 to 09:30:00
        QCOMPARE(script.lastText(), QString(kShiftDone));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());

        app.clock().advanceSeconds(1800); // 10:00:00
        addSale(app.store(), "XS2", "09:45:00", {{"折后金额", 7}});
        // Operator 8 took over; operator 2 sold again and is relieved again.
        settleByKeys(Qt::Key_Up, "2");
        QCOMPARE(script.lastText(), QString(kShiftDone));
        // Operator 2 has no newer login, so the start is the second after the first handover's
        // 09:30:00 end.
        QCOMPARE(test::child<QLineEdit>(w, "Ft")->text(), QString("09:30:01"));
        QCOMPARE(test::child<QLineEdit>(w, "Tt")->text(), QString("10:00:00"));
        // Only XS2 at 09:45:00 falls in the new window; XS1 stays with the first handover.
        QCOMPARE(test::child<QLineEdit>(w, "jbxj")->text(), QString("7.00"));
        w.close();

        const QList<QVariantMap> rows = app.store().rows("select * from jbtime order by 下班时间");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("上班时间").toString(), QString("08:00:00"));
        QCOMPARE(rows[0].value("下班时间").toString(), QString("09:30:00"));
        QCOMPARE(rows[0].value("销售金额").toDouble(), 40.0);
        QCOMPARE(rows[1].value("上班时间").toString(), QString("09:30:01"));
        QCOMPARE(rows[1].value("下班时间").toString(), QString("10:00:00"));
        QCOMPARE(rows[1].value("销售金额").toDouble(), 7.0);
        // Each handover logged operator 8 in once, at 09:30:00 and at 10:00:00.
        QCOMPARE(app.store().scalar("select count(distinct 登录时间) from logintime where 工号 = '8'").toInt(), 2);
    }

    void emptyTimeIsRefusedInTheWindow()
    {
        test::TestApp app(false);
        test::insertRow(app.store(), "usertable", {{"工号", "8"}, {"姓名", "李接班"}, {"密码", m_hashB}});
        app.store().exec("update usertable set 密码 = :h where 工号 = '2'", {{"h", m_hashA}});
        auto& w = app.windows().get<TjbjsForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Calls the pickers' slots with indexes: 0 is operator 2 and 1 is operator 8, the entries
        // the Down keys reach in the key tests.
        w.SczyClick(0);
        w.SjbyClick(1);
        // No login of operator 2 today: no start time.
        QVERIFY(test::child<QLineEdit>(w, "Ft")->text().isEmpty());
        test::child<QLineEdit>(w, "cm")->setText("abc");
        test::child<QLineEdit>(w, "jm")->setText("xyz");
        // Refused with exactly one message; the focus goes to the empty start and nothing is
        // written.
        QVERIFY(!w.RunShiftSettlement());
        QCOMPARE(script.texts(), QStringList{kShiftTimeMissing});
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w, "Ft"));
        QCOMPARE(count(app.store(), "jbtime"), 0);
        w.close();
    }
};

XMPOS_TEST_MAIN(TestShiftSettlement)
#include "tst_shiftsettlement.moc"
