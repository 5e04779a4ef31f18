// Several tills committing sales into one Store at once, and tills killed in
// the middle of a commit: no number twice, no half-written document, the
// stock always what the committed lines left.

#include "storesupport.h"
#include "stations.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>

using namespace xmpos;

namespace {

QString stationProgram() { return qEnvironmentVariable("XMPOS_STATION"); }

QProcess* startStation(QObject* parent, const QString& address, int sales, quint32 seed)
{
    auto* p = new QProcess(parent);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(stationProgram(), {address, QString::number(sales), QString::number(seed)});
    return p;
}

} // namespace

class TestStations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFile::exists(stationProgram()), "XMPOS_STATION names no program"); }

    void fourTillsSellAtOnce()
    {
        constexpr int kStations = 4;
        constexpr int kSales = 1000;
        test::TestStore store;
        stations::stockShop(*store);
        QObject owner;
        QList<QProcess*> tills;
        for (int i = 0; i < kStations; ++i)
            tills << startStation(&owner, store.path(), kSales, quint32(i + 1));
        QStringList numbers, failures;
        for (QProcess* p : tills) {
            QVERIFY(p->waitForFinished(280000));
            QCOMPARE(p->exitCode(), 0);
            const stations::StationOutput out = stations::parseOutput(p->readAllStandardOutput());
            numbers << out.numbers;
            failures << out.failures;
        }
        // A till busy past its patience is told so and the sale is not
        // written; it must not happen on a Store this small.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(numbers.size(), kStations * kSales);
        QCOMPARE(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size());
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), kStations * kSales);
        const QStringList wrong = stations::problems(*store);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    void tillKilledMidCommitLeavesNoHalfDocument()
    {
        constexpr int kKills = 50;
        test::TestStore store;
        stations::stockShop(*store);
        QRandomGenerator rng(2026);
        QObject owner;
        int committed = 0;
        for (int k = 0; k < kKills; ++k) {
            QProcess* p = startStation(&owner, store.path(), 1000000, quint32(100 + k));
            // Killed once it sells, at a moment of the commits' own pace.
            QVERIFY(p->waitForReadyRead(20000));
            QTest::qWait(int(rng.bounded(5, 60)));
            ::kill(pid_t(p->processId()), SIGKILL);
            QVERIFY(p->waitForFinished(20000));
            committed += stations::parseOutput(p->readAllStandardOutput()).numbers.size();
            delete p;
            const QStringList wrong = stations::problems(*store);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString("after kill %1: %2").arg(k + 1).arg(wrong.join('\n'))));
        }
        // What a killed till reported as committed is in the Store.
        QVERIFY(store->scalar("select count(*) from saleM").toInt() >= committed);
        QVERIFY(committed > 0);
    }
};

QTEST_GUILESS_MAIN(TestStations)
#include "tst_stations.moc"
