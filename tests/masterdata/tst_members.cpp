// Member cards: the points rule, gift redemption and the conversion rate.

#include "testsupport.h"

#include "masterdata/members.h"
#include "masterdata/ui/dhlpform.h"
#include "masterdata/ui/hykzlform.h"
#include "masterdata/ui/jfhsform.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace xmpos;
using test::child;

namespace {

// Inserts a member row straight into the store, so tests can set up points without going through
// the list's checks. 折扣 is always 1 here, and the phone defaults to an empty string.
void addMember(Store& s, const QString& card, const QString& name, double amount, double used, double rate,
               const QString& phone = {})
{
    s.exec("insert into member (会员卡号, 姓名, 累计金额, 已用积分, 换算金额, 折扣, 电话) "
           "values (:kh, :xm, :lj, :yy, :hs, 1, :dh)",
           {{"kh", card}, {"xm", name}, {"lj", amount}, {"yy", used}, {"hs", rate}, {"dh", phone}});
}

// Finds a row by exact card number among the rows the list has loaded. It returns an empty map
// when no row matches, so the value() calls on the result then read as zero or empty.
QVariantMap memberRow(MasterList& list, const QString& card)
{
    for (const QVariantMap& r : list.rows())
        if (r.value("会员卡号").toString() == card)
            return r;
    return {};
}

} // namespace

class TestMembers : public QObject {
    Q_OBJECT
private slots:
    // Each row gives 累计金额 divided by the rate, rounded half to even. For example, 95 / 10 = 9.5
    // becomes 10 because 10 is even, while 85 / 10 = 8.5 becomes 8. A rate of 0 yields 0 points
    // instead of a division result.
    void pointsRoundHalfToEven_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qlonglong>("points");
        QTest::newRow("9.5 goes up to even 10") << 95.0 << 10.0 << 10LL;
        QTest::newRow("8.5 goes down to even 8") << 85.0 << 10.0 << 8LL;
        QTest::newRow("10.5 goes down to even 10") << 105.0 << 10.0 << 10LL;
        QTest::newRow("11.5 goes up to even 12") << 115.0 << 10.0 << 12LL;
        QTest::newRow("just below a half") << 94.99 << 10.0 << 9LL;
        QTest::newRow("just above a half") << 85.01 << 10.0 << 9LL;
        QTest::newRow("exact") << 100.0 << 10.0 << 10LL;
        QTest::newRow("cents at rate 1") << 1200.5 << 1.0 << 1200LL;
        QTest::newRow("cents at rate 1, odd") << 1201.5 << 1.0 << 1202LL;
        // 0.3 / 0.1 is taken to earn exactly 3 points, so any floating-point error in the quotient
        // must not push it below 3.
        QTest::newRow("decimal rate") << 0.3 << 0.1 << 3LL;
        QTest::newRow("nothing bought") << 0.0 << 10.0 << 0LL;
        QTest::newRow("no rate earns nothing") << 50.0 << 0.0 << 0LL;
    }
    void pointsRoundHalfToEven()
    {
        QFETCH(double, amount);
        QFETCH(double, rate);
        QFETCH(qlonglong, points);
        QCOMPARE(members::earnedPoints(amount, rate), points);
    }

    // Cards are inserted out of order to show that search sorts rows by card number. For card 002,
    // 95 / 10 = 9.5 earns 10 points, and 10 - 3 used leaves 7. For card 001, 85 / 10 = 8.5 earns 8
    // points, and with none used 8 remain.
    void listComputesEarnedAndRemainingPoints()
    {
        test::TestStore s;
        addMember(*s, "002", "乙", 95, 3, 10);
        addMember(*s, "001", "甲", 85, 0, 10);
        MasterList list = members::makeList(*s);
        // An empty search text loads every member; makeList alone leaves nothing to read.
        members::search(list, QString());
        QCOMPARE(list.rows().first().value("会员卡号").toString(), QString("001"));
        QCOMPARE(memberRow(list, "002").value("累计积分").toLongLong(), 10LL);
        QCOMPARE(memberRow(list, "002").value("剩余积分").toDouble(), 7.0);
        QCOMPARE(memberRow(list, "001").value("剩余积分").toDouble(), 8.0);
    }

    // The text "1111" matches the phones of 001 and 003 but none of the card numbers. The two
    // matches come back with 001 first.
    void searchFindsByAnyColumnOrderedByCard()
    {
        test::TestStore s;
        addMember(*s, "003", "丙", 0, 0, 1, "13900001111");
        addMember(*s, "001", "甲", 0, 0, 1, "13800001111");
        addMember(*s, "002", "乙", 0, 0, 1, "13800002222");
        MasterList list = members::makeList(*s);
        members::search(list, "1111");
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.rows().at(0).value("会员卡号").toString(), QString("001"));
        members::search(list, "乙");
        QCOMPARE(list.size(), 1);
        // A card or phone typed in full-width digits finds the member too.
        members::search(list, QString("１１１１"));
        QCOMPARE(list.size(), 2);
    }

    // The member has earned 1000 / 10 = 100 points and used 100, so nothing is left. Redeeming 0
    // points succeeds and leaves 已用积分 at 100. Redeeming 1 point is refused and also writes
    // nothing.
    void redeemingNeedsEnoughRemainingPoints_data()
    {
        QTest::addColumn<qlonglong>("points");
        QTest::addColumn<bool>("done");
        QTest::addColumn<double>("usedAfter");
        QTest::newRow("nothing") << 0LL << true << 100.0;
        QTest::newRow("one too many") << 1LL << false << 100.0;
    }
    void redeemingNeedsEnoughRemainingPoints()
    {
        QFETCH(qlonglong, points);
        QFETCH(bool, done);
        QFETCH(double, usedAfter);
        test::TestStore s;
        addMember(*s, "001", "甲", 1000, 100, 10); // earned 100, used 100, 0 left
        MasterList list = members::makeList(*s);
        members::search(list, QString());
        // redeem addresses a member by the list's row id, not by card number.
        const int id = list.rows().first().value(MasterList::kRowId).toInt();
        QCOMPARE(members::redeem(list, id, points) == members::Redeem::Done, done);
        QCOMPARE(s->scalar("select 已用积分 from member").toDouble(), usedAfter);
    }

    // 1000 / 10 = 100 points earned, minus 40 used, leaves 60. Redeeming all 60 raises 已用积分 to
    // 100.
    void redeemingExactlyTheRemainderIsAllowed()
    {
        test::TestStore s;
        addMember(*s, "001", "甲", 1000, 40, 10);
        MasterList list = members::makeList(*s);
        members::search(list, QString());
        const int id = list.rows().first().value(MasterList::kRowId).toInt();
        QVERIFY(members::redeem(list, id, 60) == members::Redeem::Done);
        QCOMPARE(s->scalar("select 已用积分 from member").toDouble(), 100.0);
        // redeem writes to the store at once and leaves no pending change in the list for a later
        // save().
        QVERIFY(!list.hasPending());
    }

    // The member has 100 points earned and 90 used, so 10 remain. Each refused entry must show a
    // warning and keep 已用积分 at 90. Redeeming exactly 10 is then accepted.
    void giftWindowRefusesTooManyPoints()
    {
        test::TestApp app(false);
        addMember(app.store(), "001", "甲", 1000, 90, 10);
        auto& members = app.windows().get<ThykzlForm>();
        members.show();
        QVERIFY(QTest::qWaitForWindowActive(&members));
        auto& gift = app.windows().get<TDhlpForm>();
        // The gift window works on the member window's list and its current row, so it reads and
        // writes the same data.
        gift.setMember(&members.list(), members.binder().currentId());
        QCOMPARE(child<QLineEdit>(gift, "hyxm")->text(), QString("甲"));
        messages::Script script;
        for (const auto& [typed, message] : QList<QPair<QString, QString>>{
                 {"11", "该会员剩余积分不够兑换礼品!"}, {"abc", "“abc”不是有效的整数，请重新输入!"},
                 {"-5", "兑换的积分不能是负数!"}}) {
            child<QLineEdit>(gift, "jfedit")->setText(typed);
            // BitBtn1Click returns false when it refuses the entry, and the test checks that value
            // directly instead of watching the window.
            QVERIFY(!gift.BitBtn1Click());
            QCOMPARE(script.lastText(), message);
            QCOMPARE(script.shown().last().icon, messages::Icon::Warning);
        }
        QCOMPARE(app.store().scalar("select 已用积分 from member").toDouble(), 90.0);
        child<QLineEdit>(gift, "jfedit")->setText("10");
        QVERIFY(gift.BitBtn1Click());
        QCOMPARE(app.store().scalar("select 已用积分 from member").toDouble(), 100.0);
        // Reopening reloads the grid from the store, so the remaining 0 shown proves the
        // redemption was written and not only held in memory.
        members.reopen();
        QCOMPARE(child<SumGrid>(members, "JcGrid")->currentRecord().value("剩余积分").toDouble(), 0.0);
        members.close();
    }

    // Changing the rate rewrites 换算金额 on every member row and keeps the shop rate that shopRate
    // returns. At rate 20, 1000 / 20 = 50 and 200 / 20 = 10, while 已用积分 stays as it was. At rate
    // 100, 1000 / 100 = 10 earned minus 30 used gives -20.
    void rateChangeRevaluesEveryMember()
    {
        test::TestStore s;
        addMember(*s, "001", "甲", 1000, 30, 10);
        addMember(*s, "002", "乙", 200, 0, 10);
        members::changeRate(*s, 20);
        QCOMPARE(members::shopRate(*s), 20.0);
        MasterList list = members::makeList(*s);
        members::search(list, QString());
        QCOMPARE(memberRow(list, "001").value("累计积分").toLongLong(), 50LL); // halved
        QCOMPARE(memberRow(list, "001").value("已用积分").toDouble(), 30.0);   // unchanged
        QCOMPARE(memberRow(list, "002").value("累计积分").toLongLong(), 10LL);
        members::changeRate(*s, 100);
        // The list caches rows, so search is run again to pick up the new rate.
        members::search(list, QString());
        QCOMPARE(memberRow(list, "001").value("剩余积分").toDouble(), -20.0); // may go below zero
    }

    void rateChangeIsAllOrNothing()
    {
        test::TestStore s;
        addMember(*s, "001", "甲", 1000, 0, 10);
        s->exec("drop table mbcount"); // the second statement cannot run
        // changeRate runs its statements together: when the later one fails, it throws StoreError
        // and the member's rate is still 10.
        QVERIFY_THROWS_EXCEPTION(StoreError, members::changeRate(*s, 20));
        QCOMPARE(s->scalar("select 换算金额 from member").toDouble(), 10.0);
    }

    // The rate box opens showing the shop rate, which is 1 here. Entering 0 or the non-digit text
    // "十" is refused and leaves the rate at 1. Entering 5 and pressing F2 saves it, closes the
    // window and revalues the member row.
    void rateWindowRefusesZeroAndText()
    {
        test::TestApp app(false);
        addMember(app.store(), "001", "甲", 100, 0, 1);
        auto& w = app.windows().get<TJfhsForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(child<QLineEdit>(w, "zsedit")->text(), QString("1"));
        messages::Script script;
        child<QLineEdit>(w, "zsedit")->setText("0");
        QVERIFY(!w.BitBtn1Click());
        QCOMPARE(script.lastText(), QString("换算金额必须大于0元!"));
        child<QLineEdit>(w, "zsedit")->setText("十");
        QVERIFY(!w.BitBtn1Click());
        QCOMPARE(members::shopRate(app.store()), 1.0);
        child<QLineEdit>(w, "zsedit")->setText("5");
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(!w.isVisible());
        QCOMPARE(members::shopRate(app.store()), 5.0);
        QCOMPARE(app.store().scalar("select 换算金额 from member").toDouble(), 5.0);
    }

    // The shop rate is set to 8 before the window opens. F2 starts a new card: it switches to the
    // mxpg tab and puts focus on the card box. F5 saves, and the new row takes 换算金额 8, 折扣 1 and
    // 累计金额 0 without the user typing them.
    void newCardGetsTheShopRateAndClosingAppliesIt()
    {
        test::TestApp app(false);
        members::changeRate(app.store(), 8);
        auto& w = app.windows().get<ThykzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(child<QTabWidget>(w, "jcpc")->currentWidget(), child<QWidget>(w, "mxpg"));
        QCOMPARE(QApplication::focusWidget(), w.edit("会员卡号"));
        QTest::keyClicks(w.edit("会员卡号"), "8800009");
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.lastText(), QString("资料已保存!"));
        const QVariantMap row = app.store().rows("select * from member").value(0);
        QCOMPARE(row.value("会员卡号").toString(), QString("8800009"));
        QCOMPARE(row.value("换算金额").toDouble(), 8.0);
        QCOMPARE(row.value("折扣").toDouble(), 1.0);
        QCOMPARE(row.value("累计金额").toDouble(), 0.0);

        // The rate is changed behind the window's back to prove that closing it writes the shop
        // rate 8 onto the members again.
        app.store().exec("update member set 换算金额 = 3");
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(app.store().scalar("select 换算金额 from member").toDouble(), 8.0);
    }

    // A second card with a number already held is refused by name, typed
    // from the keyboard; nothing is written and the holder keeps the card.
    void takenCardIsRefusedNamingTheHolder_data()
    {
        QTest::addColumn<QString>("card");
        QTest::newRow("same number") << "8001";
        QTest::newRow("blanks around") << " 8001 ";
        QTest::newRow("full-width digits") << QString("８００１");
    }
    // sendKeyEvent delivers the whole string as the text of one key event, so full-width and
    // padded input reach the box unchanged. After the refusal, focus returns to the card box and
    // the row count stays at 1. Typing a free number over it then saves.
    void takenCardIsRefusedNamingTheHolder()
    {
        QFETCH(QString, card);
        test::TestApp app(false);
        addMember(app.store(), "8001", "张三", 100, 0, 1);
        auto& w = app.windows().get<ThykzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::sendKeyEvent(QTest::Click, w.edit("会员卡号"), Qt::Key_unknown, card, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w.edit("姓名"), Qt::Key_unknown, QString("李四"), Qt::NoModifier);
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        // The message quotes "8001" in every data row, so the typed card is trimmed and converted
        // to ASCII digits before it is compared with stored cards.
        QCOMPARE(script.texts(), QStringList{"会员卡号“8001”已经是会员“张三”的卡，不能重复，请改用其它卡号!"});
        QCOMPARE(QApplication::focusWidget(), w.edit("会员卡号"));
        QCOMPARE(app.store().scalar("select count(*) from member").toInt(), 1);

        w.edit("会员卡号")->selectAll();
        QTest::keyClicks(w.edit("会员卡号"), "8002");
        script.clear();
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select 姓名 from member where 会员卡号 = '8002'").toString(), QString("李四"));
        w.close();
    }

    // Codes typed in full-width digits are kept as the ASCII ones, so the
    // counter finds the card, phone and ID however they were typed.
    void fullWidthCodesAreSavedInAscii()
    {
        test::TestStore s;
        MasterList list = members::makeList(*s);
        members::search(list, QString());
        // The full-width ID ends in a full-width X, which must also become an ASCII X.
        list.append({{"会员卡号", QString("８８０００００００２")}, {"姓名", "甲"}, {"电话", QString("１３９１２３４５６７８")},
                     {"身份证号", QString("１１０１０５１９９００１０１００１Ｘ")}});
        list.save();
        const QVariantMap row = s->rows("select * from member").value(0);
        QCOMPARE(row.value("会员卡号").toString(), QString("8800000002"));
        QCOMPARE(row.value("电话").toString(), QString("13912345678"));
        QCOMPARE(row.value("身份证号").toString(), QString("11010519900101001X"));
        // The ASCII form of the card just saved is refused as a duplicate, which shows that the
        // stored value is the converted one.
        list.append({{"会员卡号", "8800000002"}, {"姓名", "乙"}});
        QVERIFY_THROWS_EXCEPTION(SaveRefused, list.save());
        QCOMPARE(s->scalar("select count(*) from member").toInt(), 1);
    }

    // Every number box of a card has the same ceiling as a price.
    void numberBoxesHaveCeilings_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("ten-digit amount") << "累计金额" << "9999999999"
                                          << "累计金额“9999999999”超出范围：绝对值必须小于 10000000，请重新输入!";
        QTest::newRow("ten-digit points") << "已用积分" << "9999999999"
                                          << "已用积分“9999999999”超出范围：绝对值必须小于 10000000，请重新输入!";
        QTest::newRow("discount in exponent") << "折扣" << "1e308" << "折扣只能输入数字，“1e308”不是数字，请重新输入!";
        QTest::newRow("highest amount") << "累计金额" << "9999999.99" << "";
    }
    // A refusal is thrown as SaveRefused naming the field and leaves the stored value as addMember
    // set it: 1 for 折扣 and 0 for the others. The highest allowed amount, 9999999.99, is saved as
    // typed. "1e308" is refused as not a number rather than as out of range, so exponent notation
    // is not read as a number.
    void numberBoxesHaveCeilings()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        test::TestStore s;
        addMember(*s, "001", "甲", 0, 0, 1);
        MasterList list = members::makeList(*s);
        members::search(list, QString());
        const int id = memberRow(list, "001").value(MasterList::kRowId).toInt();
        list.setValue(id, field, typed);
        try {
            list.save();
            QVERIFY2(message.isEmpty(), "refused nothing");
            QCOMPARE(s->scalar("select " + field + " from member").toDouble(), typed.toDouble());
        } catch (const SaveRefused& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.field(), field);
            QCOMPARE(s->scalar("select " + field + " from member").toDouble(), field == "折扣" ? 1.0 : 0.0);
        }
    }

    void pointsAndRateHaveCeilings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("seven digits") << "9999999" << true;
        QTest::newRow("ten digits") << "9999999999" << false;
    }
    // The points and rate readers use the same ceiling as the list: seven digits pass and ten are
    // refused. A refusal is reported through a non-empty refusal text, not an exception.
    void pointsAndRateHaveCeilings()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QCOMPARE(members::readPoints(typed).refusal.isEmpty(), ok);
        QCOMPARE(members::readRate(typed).refusal.isEmpty(), ok);
    }

    void cardRulesOfTheList()
    {
        test::TestStore s;
        addMember(*s, "001", "甲", 0, 0, 1);
        addMember(*s, "002", "乙", 0, 0, 1);
        MasterList list = members::makeList(*s);
        members::search(list, QString());
        const int a = memberRow(list, "001").value(MasterList::kRowId).toInt();
        const int b = memberRow(list, "002").value(MasterList::kRowId).toInt();
        // Renamed onto another member's card.
        list.setValue(b, "会员卡号", "001");
        // The target card already belongs to another stored member, so the save is refused.
        QVERIFY_THROWS_EXCEPTION(SaveRefused, list.save());
        // Two new cards of one number in one save.
        list.cancel();
        list.append({{"会员卡号", "005"}, {"姓名", "丙"}});
        list.append({{"会员卡号", "005"}, {"姓名", "丁"}});
        // Both rows are new, so the clash is found among the pending rows themselves, with neither
        // stored yet.
        QVERIFY_THROWS_EXCEPTION(SaveRefused, list.save());
        list.cancel();
        list.append({{"会员卡号", ""}, {"姓名", "戊"}});
        // An empty card number is refused outright.
        QVERIFY_THROWS_EXCEPTION(SaveRefused, list.save());
        list.cancel();
        // A card given up by one member may be taken by another in the same save.
        list.setValue(a, "会员卡号", "009");
        list.setValue(b, "会员卡号", "001");
        // The checks look at the whole set of pending rows: once a gives up 001 in the same save,
        // b may take it. Checking each row against the stored cards alone would refuse this swap.
        list.save();
        QCOMPARE(s->scalar("select 姓名 from member where 会员卡号 = '001'").toString(), QString("乙"));
        // Points and discounts below zero are refused.
        list.setValue(a, "已用积分", "-5");
        try {
            list.save();
            QFAIL("a negative number of points was saved");
        } catch (const SaveRefused& e) {
            QCOMPARE(e.field(), QString("已用积分"));
            QCOMPARE(e.message(), QString("已用积分不能是负数（输入的是“-5”），请重新输入!"));
        }
    }

    // A Store that already holds one card twice still opens; the window names
    // the card and its holders, and one of them can be given another card.
    void sharedCardsAreShownToBeMended()
    {
        test::TestApp app(false);
        addMember(app.store(), "8001", "张三", 100, 0, 1);
        addMember(app.store(), "8001", "李四", 50, 0, 1);
        addMember(app.store(), "8003", "王五", 10, 0, 1);
        auto& w = app.windows().get<ThykzlForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // QTRY_COMPARE waits because the warning may be shown only after the window has become
        // active.
        QTRY_COMPARE(script.shown().size(), 1);
        QVERIFY2(script.lastText().contains("卡号 8001：张三、李四"), qPrintable(script.lastText()));
        QCOMPARE(script.shown().first().icon, messages::Icon::Warning);
        QCOMPARE(child<SumGrid>(w, "JcGrid")->rowCount(), 3);

        // 李四's row: another field of a shared card may still be saved.
        child<SumGrid>(w, "JcGrid")->setCurrentRow(1);
        QCOMPARE(w.edit("姓名")->text(), QString("李四"));
        QTest::keyClick(&w, Qt::Key_F3);
        w.edit("会员卡号")->selectAll();
        QTest::keyClicks(w.edit("会员卡号"), "8002");
        script.clear();
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select 会员卡号 from member where 姓名 = '李四'").toString(), QString("8002"));
        // After 李四 moves to 8002, sharedCards reports nothing. The reopened window shows no
        // message once pending events have run.
        QVERIFY(members::sharedCards(app.store()).isEmpty());
        w.close();
        script.clear();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
        QVERIFY(script.shown().isEmpty());
        w.close();
    }
};

XMPOS_TEST_MAIN(TestMembers)
#include "tst_members.moc"
