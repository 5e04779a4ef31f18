// Document numbers: the day's restart, held and committed documents of the
// day, five digits, the day's limit, and two stations numbering at once.

#include "storesupport.h"

#include "documents/numbering.h"

#include <QSet>
#include <thread>

using namespace xmpos;

namespace {

// Checks how document numbers are built and handed out: a kind prefix, the day as yyyyMMdd and a
// five-digit running number. nextDocumentNumber is expected to take the highest of three values
// and add one. The values are the kind's djno counter when its date column is that day, and the
// runnings of that day's held and committed documents. It then writes the day and the new running
// back to djno. releaseDocumentNumber lowers the counter again only for the last number drawn that
// is not in use. The station tests open further connections to the same store, so they share its
// djno counter.
const QDate kToday(2026, 3, 15);

// Writes both the day and the count of one kind into djno. The update has no where clause, so it
// sets every djno row.
void setCounter(Store& s, const DocumentKind& k, const QString& day, int n)
{
    s.exec(QString("update djno set %1 = :d, %2 = :n").arg(k.counterDate, k.counter), {{"d", day}, {"n", n}});
}

// Stores a held line of product X under the number, dated by the day column, so the number counts
// as in use on that day.
void addHeld(Store& s, const DocumentKind& k, const QString& number, const QString& day)
{
    s.exec(QString("insert into %1 (编号, 数量, 单据编号, 日期) values ('X', 1, :bh, :d)").arg(k.held),
           {{"bh", number}, {"d", day}});
}

// Stores only the master row's number and day, which is enough for these tests to see the number
// as committed.
void addCommitted(Store& s, const DocumentKind& k, const QString& number, const QString& day)
{
    s.exec(QString("insert into %1 (单据编号, 日期) values (:bh, :d)").arg(k.master), {{"bh", number}, {"d", day}});
}

} // namespace

class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    // Running numbers are zero-padded to five digits, and 99999 is the last. runningNumberOf must
    // read each number back to its running.
    void format_data()
    {
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("number");
        QTest::newRow("first") << 1 << "XS2026031500001";
        QTest::newRow("tenth") << 10 << "XS2026031500010";
        QTest::newRow("hundredth") << 100 << "XS2026031500100";
        QTest::newRow("ten-thousandth") << 10000 << "XS2026031510000";
        QTest::newRow("last") << 99999 << "XS2026031599999";
    }
    void format()
    {
        QFETCH(int, running);
        QFETCH(QString, number);
        QCOMPARE(formatDocumentNumber("XS", kToday, running), number);
        QCOMPARE(runningNumberOf(number, "XS", kToday), running);
    }

    // Each row sets the counter and its day, then adds held and committed numbers for the day; the
    // expected running is one above the highest of them. Counter 0 with held 3 and 7 gives 8, and
    // counter 8 with held 4 gives 9. A counter of 57 dated the day before is ignored, which gives
    // 1.
    void next_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("counterDay");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QStringList>("heldToday");
        QTest::addColumn<QStringList>("committedToday");
        QTest::addColumn<QString>("expected");
        const int sale = int(DocKind::Sale);
        QTest::newRow("first use") << sale << "" << 0 << QStringList() << QStringList() << "XS2026031500001";
        QTest::newRow("new day restarts")
            << sale << "20260314" << 57 << QStringList() << QStringList() << "XS2026031500001";
        QTest::newRow("held up to 7")
            << sale << "20260315" << 0 << QStringList{"XS2026031500003", "XS2026031500007"} << QStringList()
            << "XS2026031500008";
        QTest::newRow("committed above counter")
            << sale << "20260315" << 2 << QStringList() << QStringList{"XS2026031500005"} << "XS2026031500006";
        QTest::newRow("counter above documents")
            << sale << "20260315" << 8 << QStringList{"XS2026031500004"} << QStringList() << "XS2026031500009";
        QTest::newRow("no document today: counter moves on")
            << sale << "20260315" << 3 << QStringList() << QStringList() << "XS2026031500004";
        QTest::newRow("tenth") << sale << "20260315" << 9 << QStringList() << QStringList{"XS2026031500009"}
                               << "XS2026031500010";
        QTest::newRow("hundredth") << sale << "20260315" << 99 << QStringList() << QStringList() << "XS2026031500100";
        QTest::newRow("ten-thousandth")
            << sale << "20260315" << 9999 << QStringList() << QStringList() << "XS2026031510000";
        // Kinds do not mix: the purchase counter of 4 beats its committed 2, which gives 5.
        QTest::newRow("purchase kind") << int(DocKind::Purchase) << "20260315" << 4 << QStringList()
                                       << QStringList{"JH2026031500002"} << "JH2026031500005";
        QTest::newRow("write-off held")
            << int(DocKind::WriteOff) << "20260315" << 1 << QStringList{"BF2026031500012"} << QStringList()
            << "BF2026031500013";
    }
    void next()
    {
        QFETCH(int, kind);
        QFETCH(QString, counterDay);
        QFETCH(int, counter);
        QFETCH(QStringList, heldToday);
        QFETCH(QStringList, committedToday);
        QFETCH(QString, expected);
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind(kind));
        setCounter(*store, k, counterDay, counter);
        // Yesterday's documents never count for today.
        addCommitted(*store, k, formatDocumentNumber(k.prefix, kToday.addDays(-1), 900), "2026-03-14");
        for (const QString& n : heldToday)
            addHeld(*store, k, n, "2026-03-15");
        for (const QString& n : committedToday)
            addCommitted(*store, k, n, "2026-03-15");

        QCOMPARE(nextDocumentNumber(*store, k, kToday), expected);
        // After a draw, djno must hold the day and exactly the running just given out.
        QCOMPARE(store->scalar(QString("select %1 from djno").arg(k.counterDate)).toString(), QString("20260315"));
        QCOMPARE(store->scalar(QString("select %1 from djno").arg(k.counter)).toInt(),
                 runningNumberOf(expected, k.prefix, kToday));
    }

    void kindsCountSeparately()
    {
        test::TestStore store;
        // Two sales draw 1 and 2, while sale returns and transfers each start at 1 under their own
        // prefix.
        QCOMPARE(nextDocumentNumber(*store, documentKind(DocKind::Sale), kToday), QString("XS2026031500001"));
        QCOMPARE(nextDocumentNumber(*store, documentKind(DocKind::Sale), kToday), QString("XS2026031500002"));
        QCOMPARE(nextDocumentNumber(*store, documentKind(DocKind::SaleReturn), kToday), QString("XT2026031500001"));
        QCOMPARE(nextDocumentNumber(*store, documentKind(DocKind::Transfer), kToday), QString("DB2026031500001"));
    }

    void dayLimitIsAClearMessage()
    {
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind::Sale);
        // With the counter at 99999, a further draw throws a StoreError whose message names the
        // limit and the kind, and the counter stays at 99999.
        setCounter(*store, k, "20260315", 99999);
        try {
            nextDocumentNumber(*store, k, kToday);
            QFAIL("a sixth digit was given out");
        } catch (const StoreError& e) {
            QVERIFY(e.message().contains("99999"));
            QVERIFY(e.message().contains("销售"));
        }
        QCOMPARE(store->scalar("select 销售编号 from djno").toInt(), 99999);
        // The next day starts again.
        QCOMPARE(nextDocumentNumber(*store, k, kToday.addDays(1)), QString("XS2026031600001"));
    }

    void unusedNumberIsGivenBack()
    {
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind::Sale);
        // Drawing and giving back three times yields running 1 each time, so a released number is
        // handed out again. Once 1 is committed, 2 is drawn, released and drawn again.
        for (const char* number : {"XS2026031500001", "XS2026031500001", "XS2026031500001"}) {
            QCOMPARE(nextDocumentNumber(*store, k, kToday), QString(number));
            QVERIFY(releaseDocumentNumber(*store, k, number, kToday));
        }
        addCommitted(*store, k, nextDocumentNumber(*store, k, kToday), "2026-03-15");
        const QString second = nextDocumentNumber(*store, k, kToday);
        QCOMPARE(second, QString("XS2026031500002"));
        QVERIFY(releaseDocumentNumber(*store, k, second, kToday));
        QCOMPARE(nextDocumentNumber(*store, k, kToday), second);
        // Other kinds keep their own counters.
        QCOMPARE(nextDocumentNumber(*store, documentKind(DocKind::Purchase), kToday), QString("JH2026031500001"));
    }

    void numberIsKeptWhenItMayBeInUse_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("held under it") << "held";
        QTest::newRow("committed under it") << "committed";
        QTest::newRow("given back on another day") << "next day";
        QTest::newRow("a number of another kind") << "other kind";
        QTest::newRow("given back twice") << "twice";
    }
    // After two draws the counter stands at 2. A release is refused when the number is held,
    // committed, given back for another day, or carries another prefix, and in each of those cases
    // the counter stays at 2. After an earlier release the counter is already 1; the second
    // release is refused and leaves it at 1.
    void numberIsKeptWhenItMayBeInUse()
    {
        QFETCH(QString, situation);
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind::Sale);
        nextDocumentNumber(*store, k, kToday);
        const QString number = nextDocumentNumber(*store, k, kToday); // 00002
        QDate day = kToday;
        QString given = number;
        if (situation == "held")
            addHeld(*store, k, number, "2026-03-15");
        else if (situation == "committed")
            addCommitted(*store, k, number, "2026-03-15");
        else if (situation == "next day")
            day = kToday.addDays(1);
        else if (situation == "other kind")
            given = "XT2026031500002";
        else if (situation == "twice")
            QVERIFY(releaseDocumentNumber(*store, k, number, kToday));
        QVERIFY(!releaseDocumentNumber(*store, k, given, day));
        QCOMPARE(store->scalar("select 销售编号 from djno").toInt(), situation == "twice" ? 1 : 2);
    }

    // Station A draws, station B draws, A leaves: A's number is not given
    // back, since B's number stands above it; B's is, and B draws it again.
    void numberDrawnBeforeAnotherStationsIsNotGivenBack()
    {
        test::TestStore store;
        // openAnother gives a second station working on the same store.
        auto other = store.openAnother();
        const DocumentKind& k = documentKind(DocKind::Sale);
        const QString a = nextDocumentNumber(*store, k, kToday);
        const QString b = nextDocumentNumber(*other, k, kToday);
        QCOMPARE(a, QString("XS2026031500001"));
        QCOMPARE(b, QString("XS2026031500002"));
        QVERIFY(!releaseDocumentNumber(*store, k, a, kToday));
        QVERIFY(releaseDocumentNumber(*other, k, b, kToday));
        // Once B's running 2 is given back, station A draws it, and station B then gets 3.
        QCOMPARE(nextDocumentNumber(*store, k, kToday), b);
        QCOMPARE(nextDocumentNumber(*other, k, kToday), QString("XS2026031500003"));
    }

    void twoStationsTakingTurnsNeverShareANumber()
    {
        test::TestStore store;
        auto other = store.openAnother();
        const DocumentKind& k = documentKind(DocKind::Sale);
        QStringList numbers;
        for (int i = 0; i < 4; ++i) {
            numbers << nextDocumentNumber(*store, k, kToday);
            numbers << nextDocumentNumber(*other, k, kToday);
        }
        // Alternating four times each, the eight numbers are all distinct and run from 1 to 8.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
        QCOMPARE(numbers.first(), QString("XS2026031500001"));
        QCOMPARE(numbers.last(), QString("XS2026031500008"));
    }

    void twoStationsAtTheSameMomentNeverShareANumber()
    {
        test::TestStore store;
        const QString path = store.path();
        const DocumentKind& k = documentKind(DocKind::Sale);
        constexpr int kEach = 40;
        QStringList drawn[2];
        QString failures[2];
        // Each thread opens its own Store on the file path and draws 40 numbers. A StoreError is
        // kept per thread and fails the test after both threads are joined.
        auto station = [&](int i) {
            try {
                auto s = Store::open(path);
                for (int n = 0; n < kEach; ++n)
                    drawn[i] << nextDocumentNumber(*s, k, kToday);
            } catch (const StoreError& e) {
                failures[i] = e.message();
            }
        };
        std::thread a(station, 0), b(station, 1);
        a.join();
        b.join();
        QVERIFY2(failures[0].isEmpty(), qPrintable(failures[0]));
        QVERIFY2(failures[1].isEmpty(), qPrintable(failures[1]));
        const QStringList all = drawn[0] + drawn[1];
        QCOMPARE(all.size(), 2 * kEach);
        // 80 distinct numbers and a counter of 80 mean no draw was lost or handed out twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 2 * kEach);
        QCOMPARE(store->scalar("select 销售编号 from djno").toInt(), 2 * kEach);
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
