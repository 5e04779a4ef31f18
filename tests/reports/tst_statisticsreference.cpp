// The stock ledger and the sales ranking over a generated shop (three
// warehouses, sales, returns, purchases, purchase returns, transfers and
// write-offs, documents without lines and lines without documents) against
// a plain computation from the documents; the indexes they read through
// come with the third version of the Store, also to an older one; the
// windows show long results a page at a time with the footer over all.

#include "documents.h"
#include "testsupport.h"

#include "reports/ledger.h"
#include "reports/period.h"
#include "reports/ranking.h"
#include "reports/ui/jxcmxbform.h"
#include "reports/ui/xspxbform.h"
#include "store/money.h"
#include "store/schema.h"
#include "widgets/sumgrid.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

using namespace xmpos;
using namespace xmpos::reports;

namespace {

const QStringList kWarehouses = {"主仓库", "门市仓库", "二号仓库"};

struct Kind {
    QString master, detail;
};
// In the ledger's column order: purchases, purchase returns, sales, sales returns, write-offs.
const QList<Kind> kLedgerKinds = {
    {"purM", "purD"}, {"purthM", "purthD"}, {"saleM", "saleD"}, {"salethM", "salethD"}, {"badM", "badD"}};
const QStringList kLedgerColumns = {"编号", "名称", "进货数量", "进货金额", "进货退货数量", "进货退货金额", "销售数量",
                                    "销售金额", "销售退货数量", "销售退货金额", "报废数量", "报废金额", "库存数量",
                                    "库存金额"};

// A fixed sequence of numbers, the same on every run.
struct Sequence {
    quint32 state = 12345;
    int next(int below)
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % quint32(below));
    }
};

QString code(int i) { return QString("P%1").arg(i, 2, 10, QChar('0')); }

// Products P00..P24 in goods (P25..P29 occur only in documents); documents
// of every kind on ten days in three warehouses, some without lines, with
// quarter quantities and cent amounts, a few sale lines under an old name
// and a line without a code; lines whose document is missing or not named.
void generateShop(Store& s)
{
    s.exec("delete from goods");
    Sequence r;
    for (int p = 0; p < 25; ++p)
        test::addProduct(s, code(p), QString("商品%1").arg(p), r.next(40) - 5, 1 + r.next(300) / 100.0);
    const QList<Kind> kinds = kLedgerKinds + QList<Kind>{{"moveM", "moveD"}};
    for (const Kind& k : kinds) {
        for (int d = 0; d < 40; ++d) {
            const QString number = QString("%1-%2").arg(k.master).arg(d);
            const QString date = QString("2026-03-%1").arg(1 + r.next(10), 2, 10, QChar('0'));
            const QString warehouse = kWarehouses.at(r.next(3));
            QVariantMap values;
            if (k.master == "moveM")
                values = {{"调出仓库", warehouse}, {"调入仓库", kWarehouses.at((kWarehouses.indexOf(warehouse) + 1) % 3)}};
            else
                values = {{"仓库名称", warehouse}};
            test::addMaster(s, k.master, number, date, "10:00:00", values);
            const int lines = r.next(5); // none in about one document of five
            for (int l = 0; l < lines; ++l) {
                const int p = r.next(30);
                const QString name = k.detail == "saleD" && r.next(6) == 0 ? QString("旧名%1").arg(p)
                                                                           : QString("商品%1").arg(p);
                test::addLine(s, k.detail, number, code(p), 1 + r.next(8) / 4.0, r.next(5000) / 100.0, name);
            }
        }
        // Lines left behind by a document that is gone.
        test::addLine(s, k.detail, k.master + "-gone", code(3), 7, 70);
    }
    test::insertRow(s, "saleD", {{"单据编号", "saleM-1"}, {"数量", 2}, {"金额", 9.5}});
    // A line without a document number belongs to no document.
    test::insertRow(s, "purD", {{"编号", code(4)}, {"数量", 5}, {"金额", 50}});
}

struct Doc {
    QString date, warehouse;
};

QMap<QString, Doc> documents(Store& s, const QString& master)
{
    QMap<QString, Doc> docs;
    for (const QVariantMap& m : s.rows(QString("select 单据编号, 日期, 仓库名称 from %1").arg(master)))
        docs.insert(m.value("单据编号").toString(), {m.value("日期").toString(), m.value("仓库名称").toString()});
    return docs;
}

bool passes(const Doc& d, const Period& period, const QString& warehouse)
{
    if (!warehouse.isEmpty() && d.warehouse != warehouse)
        return false;
    return !period.active() || (d.date >= period.from && d.date <= period.to);
}

QString figure(const std::optional<double>& v) { return v ? QString::number(*v, 'f', 4) : QString("-"); }

QString figure(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return "-";
    bool number = false;
    const double d = v.toDouble(&number);
    return number && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 4) : v.toString();
}

QStringList flatten(const QList<QVariantMap>& rows, const QStringList& columns)
{
    QStringList out;
    for (const QVariantMap& r : rows) {
        QStringList parts;
        for (const QString& c : columns)
            parts << figure(r.value(c));
        out << parts.join('|');
    }
    return out;
}

// The ledger worked out line by line from the documents.
QStringList referenceLedger(Store& s, const Period& period, const QString& warehouse)
{
    struct Sums {
        std::optional<double> quantity, amount;
    };
    QMap<QString, QList<Sums>> perCode; // by code, one entry per kind
    for (int k = 0; k < kLedgerKinds.size(); ++k) {
        const QMap<QString, Doc> docs = documents(s, kLedgerKinds[k].master);
        for (const QVariantMap& l : s.rows(QString("select 单据编号, 编号, 数量, 金额 from %1").arg(kLedgerKinds[k].detail))) {
            const auto doc = docs.constFind(l.value("单据编号").toString());
            if (doc == docs.cend() || !passes(*doc, period, warehouse) || l.value("编号").isNull())
                continue;
            QList<Sums>& sums = perCode[l.value("编号").toString()];
            sums.resize(kLedgerKinds.size());
            sums[k].quantity = sums[k].quantity.value_or(0) + l.value("数量").toDouble();
            sums[k].amount = sums[k].amount.value_or(0) + l.value("金额").toDouble();
        }
    }
    QStringList out;
    for (auto it = perCode.cbegin(); it != perCode.cend(); ++it) {
        const QVariantMap g = s.rows("select 名称, 仓库数量, 仓库数量 * 进价 as 库存金额 from goods where 编号 = :c",
                                     {{"c", it.key()}})
                                  .value(0);
        QStringList parts = {it.key(), figure(g.value("名称"))};
        for (const Sums& k : it.value())
            parts << figure(k.quantity) << figure(k.amount);
        parts << figure(g.value("仓库数量")) << figure(g.value("库存金额"));
        out << parts.join('|');
    }
    return out;
}

// The ranking worked out from the sales: groups of code and name, a sale
// without lines counting as a line with nothing in it; the largest sum
// first, no sum last, equal sums by code and name (none first).
QStringList referenceRanking(Store& s, const Period& period, RankBy by)
{
    struct Group {
        QVariant code, name;
        std::optional<double> quantity, amount;
    };
    const auto key = [](const QVariant& v) { return v.isNull() ? QString() : "=" + v.toString(); };
    QMap<QString, Group> groups;
    const QMap<QString, Doc> docs = documents(s, "saleM");
    QSet<QString> withLines;
    for (const QVariantMap& l : s.rows("select 单据编号, 编号, 名称, 数量, 金额 from saleD")) {
        const auto doc = docs.constFind(l.value("单据编号").toString());
        if (doc == docs.cend() || !passes(*doc, period, {}))
            continue;
        withLines << doc.key();
        Group& g = groups[key(l.value("编号")) + '\n' + key(l.value("名称"))];
        g.code = l.value("编号");
        g.name = l.value("名称");
        g.quantity = g.quantity.value_or(0) + l.value("数量").toDouble();
        g.amount = g.amount.value_or(0) + l.value("金额").toDouble();
    }
    for (auto it = docs.cbegin(); it != docs.cend(); ++it)
        if (passes(*it, period, {}) && !withLines.contains(it.key()))
            groups.insert(QString("\n"), groups.value(QString("\n"), Group{QVariant(), QVariant(), {}, {}}));
    QList<Group> list = groups.values(); // ordered by code and name, none first
    std::stable_sort(list.begin(), list.end(), [by](const Group& a, const Group& b) {
        const auto& x = by == RankBy::Quantity ? a.quantity : a.amount;
        const auto& y = by == RankBy::Quantity ? b.quantity : b.amount;
        if (!y)
            return bool(x);
        return x && *x > *y;
    });
    QStringList out;
    for (const Group& g : list)
        out << QStringList{figure(g.code), figure(g.name), figure(g.quantity), figure(g.amount)}.join('|');
    return out;
}

Period period(const QString& from, const QString& to) { return readPeriod(from, to).period; }

QStringList indexNames(Store& s)
{
    QStringList names;
    const char* sql = s.engine() == Engine::PostgreSQL
                          ? "select indexname as name from pg_indexes where schemaname = current_schema()"
                          : "select name from sqlite_master where type = 'index'";
    for (const QVariantMap& r : s.rows(sql))
        names << r.value("name").toString();
    return names;
}

void copyLayout(const QString& name, const QString& toDir)
{
    const QString from = QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts/" + name);
    QVERIFY2(QFile::copy(from, QDir(toDir).filePath(name)), qPrintable(from));
}

// One sale of count different products, product i sold i + 1 times at 0.01 each.
void addLongSale(Store& s, int count)
{
    test::addMaster(s, "saleM", "XS-LONG", "2026-03-09", "10:00:00", {{"仓库名称", "主仓库"}});
    for (int i = 0; i < count; ++i)
        test::addLine(s, "saleD", "XS-LONG", QString("L%1").arg(i, 4, 10, QChar('0')), i + 1, 0.01 * (i + 1));
}

} // namespace

class TestStatisticsReference : public QObject {
    Q_OBJECT

private slots:
    void ledgerAndRankingAsWorkedOut_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<bool>("orphans"); // keep the lines whose document is gone
        QTest::newRow("everything") << "" << "" << "" << true;
        QTest::newRow("everything, every line with its document") << "" << "" << "" << false;
        QTest::newRow("one date edit filled") << "2026-03-03" << "" << "" << true;
        QTest::newRow("period") << "2026-03-03" << "2026-03-07" << "" << true;
        QTest::newRow("one day") << "2026-03-05" << "2026-03-05" << "" << false;
        QTest::newRow("warehouse") << "" << "" << "门市仓库" << true;
        QTest::newRow("warehouse and period") << "2026-03-02" << "2026-03-08" << "二号仓库" << false;
        QTest::newRow("no such warehouse") << "" << "" << "无此仓库" << true;
        QTest::newRow("no documents in the period") << "2027-01-01" << "2027-01-31" << "" << true;
    }

    void ledgerAndRankingAsWorkedOut()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, warehouse);
        QFETCH(bool, orphans);
        test::TestStore store;
        generateShop(*store);
        if (!orphans)
            for (const Kind& k : kLedgerKinds)
                store->exec(QString("delete from %1 where 单据编号 not in (select 单据编号 from %2)").arg(k.detail, k.master));
        const Period p = period(from, to);

        const QStringList ledger = flatten(runStockLedger(*store, p, warehouse), kLedgerColumns);
        QCOMPARE(ledger, referenceLedger(*store, p, warehouse));
        if (warehouse.isEmpty() && !p.active())
            QCOMPARE(ledger.size(), 30); // every code occurs somewhere
        for (const RankBy by : {RankBy::Quantity, RankBy::Amount}) {
            const QStringList ranking = flatten(runSalesRanking(*store, p, by), {"编号", "名称", "数量", "金额"});
            QCOMPARE(ranking, referenceRanking(*store, p, by));
        }
    }

    // The footer adds what the grid would add row by row.
    void sumsAddEveryRowToTheHundredth()
    {
        const ResultRows rows = ResultRows::fromMaps(
            {"编号", "数量", "金额"},
            {{{"编号", "A"}, {"数量", 1.5}, {"金额", 0.1}}, {{"编号", "B"}, {"金额", 0.2}}, {{"编号", "C"}, {"数量", 2}}});
        const QVariantMap sums = rows.sums({"数量", "金额", "无此列"});
        QCOMPARE(sums.value("数量").toDouble(), 3.5);
        QCOMPARE(sums.value("金额").toDouble(), 0.3);
        QCOMPARE(sums.value("无此列").toDouble(), 0.0);
        QCOMPARE(rows.page(1, 5).size(), 2);
        QCOMPARE(rows.page(1, 5).at(0).value("编号").toString(), QString("B"));
        QVERIFY(rows.page(3, 5).isEmpty());
    }

    void newStoreHasTheStatisticsIndexes()
    {
        test::TestStore store;
        const QStringList names = indexNames(*store);
        QCOMPARE(schema::statisticsIndexes().size(), 10);
        for (const schema::Index& i : schema::statisticsIndexes())
            QVERIFY2(names.contains(schema::indexName(i), Qt::CaseInsensitive), qPrintable(schema::indexName(i)));
        QCOMPARE(store->schemaVersion(), schema::kVersion);
    }

    void secondVersionStoreGetsTheIndexesWhenOpened()
    {
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        Store::create(path);
        QStringList before;
        {
            // Take the Store back to the second version: no statistics indexes.
            auto s = Store::open(path);
            for (const schema::Index& i : schema::statisticsIndexes())
                s->exec(QString("drop index \"%1\"").arg(schema::indexName(i)));
            s->exec("update schema_version set version = 2");
            generateShop(*s);
            for (const schema::Index& i : schema::statisticsIndexes())
                QVERIFY(!indexNames(*s).contains(schema::indexName(i)));
            before = referenceLedger(*s, {}, {});
        }
        auto s = Store::open(path);
        QCOMPARE(s->schemaVersion(), schema::kVersion);
        const QStringList names = indexNames(*s);
        for (const schema::Index& i : schema::statisticsIndexes())
            QVERIFY2(names.contains(schema::indexName(i), Qt::CaseInsensitive), qPrintable(schema::indexName(i)));
        QCOMPARE(flatten(runStockLedger(*s, {}, {}), kLedgerColumns), before);
        // A second opening finds nothing more to do.
        auto again = Store::open(path);
        QCOMPARE(again->scalar("select count(*) from schema_version").toInt(), 1);
        QCOMPARE(indexNames(*again), names);
    }

    // 450 products: the grid holds the first page, the footer the sums of
    // all of them, and scrolling on loads the rest in the same order.
    void ledgerWindowShowsPagesWithTheWholeFooter()
    {
        test::TestApp app(false);
        addLongSale(app.store(), 450);
        const QList<QVariantMap> all = runStockLedger(app.store(), {}, {});
        QCOMPARE(all.size(), 450);
        auto& w = app.windows().get<TjxcmxbForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        RowsModel* model = test::child<SumGrid>(w, "DBGridEh1")->model();
        QVERIFY(test::child<SumGrid>(w, "DBGridEh1")->rowCount() < 450);
        QCOMPARE(model->rows(), all.mid(0, test::child<SumGrid>(w, "DBGridEh1")->rowCount()));
        // 1 + 2 + … + 450 = 101 475 pieces at 0.01 each.
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("销售数量"), QString("101475"));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("销售金额"), QString("1014.75"));
        test::child<SumGrid>(w, "DBGridEh1")->view()->scrollToBottom();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QCOMPARE(model->rows(), all);
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("销售金额"), QString("1014.75"));
        w.close();
    }

    void rankingWindowPrintsEveryRow()
    {
        test::TestApp app(false);
        addLongSale(app.store(), 450);
        copyLayout("xspxb.fr3", app.ctx().programDir());
        auto& w = app.windows().get<Txspxbform>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(test::child<SumGrid>(w, "DBGridEh1")->rowCount() < 450);
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->model()->rows().value(0).value("编号").toString(), QString("L0449"));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("金额"), QString("1014.75"));
        const print::Report r = w.report();
        QCOMPARE(r.rows(kRankingDataset).size(), 450);
        QCOMPARE(r.rows(kRankingDataset).last().value("编号").toString(), QString("L0000"));
        w.close();
    }
};

XMPOS_TEST_MAIN(TestStatisticsReference)
#include "tst_statisticsreference.moc"
