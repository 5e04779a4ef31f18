// Several tills on one Store, on each engine: four station processes each
// commit 1 000 sales of 2–5 lines at once, then a till is killed 50 times in
// the middle of its commits. Prints the wall time, the commit median and
// 95th percentile, what the checks found, and the time to look a scanned
// code up in a catalogue of 100 000 products.
//
//   bench_stations [SERVER]   SERVER: a PostgreSQL address ("pg:host=… user=…",
//                             the maintenance database); without it a
//                             throwaway server is started in /tmp.

#include "largestore.h"
#include "stations.h"

#include "app/newstore.h"
#include "catalogue/productsearch.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>

using namespace xmpos;

namespace {

double percentile(QList<double> v, double q)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[qMin(v.size() - 1, int(q * v.size()))];
}

QString station() { return QCoreApplication::applicationDirPath() + "/xmpos_station"; }

void run(const QString& engine, const QString& address)
{
    {
        auto store = Store::open(address);
        stations::stockShop(*store);
    }
    QElapsedTimer wall;
    wall.start();
    QList<QProcess*> tills;
    for (int i = 0; i < 4; ++i) {
        auto* p = new QProcess;
        p->start(station(), {address, "1000", QString::number(i + 1)});
        tills << p;
    }
    QList<double> ms;
    QStringList numbers;
    int failures = 0;
    for (QProcess* p : tills) {
        p->waitForFinished(-1);
        const auto out = stations::parseOutput(p->readAllStandardOutput());
        ms << out.commitMs;
        numbers << out.numbers;
        failures += int(out.failures.size());
        delete p;
    }
    const double seconds = wall.elapsed() / 1000.0;
    auto store = Store::open(address);
    const QStringList wrong = stations::problems(*store);
    std::printf("%-10s 4 tills × 1000 sales: %.1f s, commit median %.2f ms, p95 %.2f ms, %d failures, "
                "%lld documents, %s\n",
                qPrintable(engine), seconds, percentile(ms, 0.5), percentile(ms, 0.95), failures,
                store->scalar("select count(*) from saleM").toLongLong(),
                wrong.isEmpty() ? "Store sound" : qPrintable(wrong.join("; ")));

    int kills = 0, bad = 0;
    for (int k = 0; k < 50; ++k) {
        QProcess p;
        p.start(station(), {address, "1000000", QString::number(100 + k)});
        p.waitForReadyRead(20000);
        QThread::msleep(5 + (k * 7) % 55);
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(20000);
        ++kills;
        if (!stations::problems(*store).isEmpty())
            ++bad;
    }
    std::printf("%-10s %d kills during commits: %d left the Store unsound\n", qPrintable(engine), kills, bad);

    // A window's background read opens a connection of its own each time.
    QList<double> opens;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        Store::open(address);
        opens << t.nsecsElapsed() / 1e6;
    }
    std::printf("%-10s opening a connection (with the station's tables): median %.1f ms\n", qPrintable(engine),
                percentile(opens, 0.5));

    // A catalogue of 100 000 products, then scans of existing codes.
    {
        Transaction tx(*store);
        for (int i = 0; i < 100000; ++i)
            store->exec("insert into goods (编号, 名称, 拼音码) values (:bh, :mc, :py)",
                        {{"bh", bench::productCode(i)}, {"mc", QString("商品%1号").arg(i)}, {"py", QString("sp%1h").arg(i)}});
        tx.commit();
    }
    store->exec("analyze");
    QList<double> lookups;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        lookupProduct(*store, bench::productCode((i * 4999) % 100000));
        lookups << t.nsecsElapsed() / 1e6;
    }
    std::printf("%-10s scan lookup over 100 000 products: median %.2f ms, p95 %.2f ms\n", qPrintable(engine),
                percentile(lookups, 0.5), percentile(lookups, 0.95));
}

// Making and dropping a database runs on the server's maintenance database.
void onServer(const QString& server, const QString& sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "maintenance");
        db.setConnectOptions(connectionOptions(server));
        if (!db.open() || !QSqlQuery(db).exec(sql))
            std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(db.lastError().text()));
    }
    QSqlDatabase::removeDatabase("maintenance");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath("xmpos.mdb");
    createNewStore(file);
    run("SQLite", file);

    QString server = app.arguments().value(1);
    const QString cluster = "/tmp/xmpos-bench-pg";
    const QString script = QString(XMPOS_SOURCE_DIR) + "/scripts/pg-cluster.sh";
    if (server.isEmpty()) {
        QProcess start;
        start.start(script, {"start", cluster});
        start.waitForFinished(-1);
        if (start.exitCode() != 0) {
            std::fprintf(stderr, "could not start a PostgreSQL server: %s\n", start.readAllStandardError().constData());
            return 1;
        }
        server = "pg:" + QString::fromUtf8(start.readAllStandardOutput()).trimmed();
    }
    const QString database = QString("xmpos_bench_%1").arg(QCoreApplication::applicationPid());
    onServer(server, "create database " + database);
    createNewStore(withDatabase(server, database));
    run("PostgreSQL", withDatabase(server, database));
    onServer(server, "drop database " + database + " with (force)");
    if (app.arguments().value(1).isEmpty())
        QProcess::execute(script, {"stop", cluster});
    return 0;
}
