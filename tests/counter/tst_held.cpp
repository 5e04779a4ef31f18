// Holding and recalling documents of every kind through the kinds table.

#include "storesupport.h"

#include "documents/held.h"
#include "counter/sale.h"
#include "documents/numbering.h"
#include "documents/workinglines.h"

using namespace xmpos;

namespace {

// Holding stamps the date it is given: everyKindHoldsAndRecalls expects the held row's 日期 to read
// 2026-03-15.
const QDate kToday(2026, 3, 15);

// Inserts one working sale line with quantity 2, price 3, amount 6, discount 1 and cost 4 into the
// main warehouse. Lines of one document share the number; the customer and salesperson vary per
// line.
void addSaleLine(Store& s, const QString& code, const QString& number, const QString& customer = "顾客",
                 const QString& salesperson = "张丽")
{
    s.exec("insert into sale (编号, 名称, 数量, 售价, 金额, 折扣, 成本, 单据编号, 客户, 仓库名称, 业务员) values "
           "(:bh, '商品', 2, 3, 6, 1, 4, :djbh, :kh, '主仓库', :ywy)",
           {{"bh", code}, {"djbh", number}, {"kh", customer}, {"ywy", salesperson}});
}

} // namespace

class TestHeld : public QObject {
    Q_OBJECT
private slots:
    // One row per entry of documentKinds(), named after that kind's working table. The kind
    // travels as an int and is turned back with DocKind(kind).
    void holdingAnEmptyDocumentChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        for (const DocumentKind& k : documentKinds())
            QTest::newRow(qPrintable(k.working)) << int(k.kind);
    }
    void holdingAnEmptyDocumentChangesNothing()
    {
        QFETCH(int, kind);
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind(kind));
        // With no working lines holdDocument reports false and writes nothing to the kind's held
        // table.
        QVERIFY(!holdDocument(*store, k, kToday));
        QCOMPARE(store->scalar("select count(*) from " + k.held).toInt(), 0);
    }

    // Reuses the same rows, so both tests run once for every kind.
    void everyKindHoldsAndRecalls_data() { holdingAnEmptyDocumentChangesNothing_data(); }
    void everyKindHoldsAndRecalls()
    {
        QFETCH(int, kind);
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind(kind));
        const QString number = formatDocumentNumber(k.prefix, kToday, 1);
        // The warehouse column is always filled. The party column is added only when the kind has
        // one and it differs from the warehouse column, since naming the same column twice in one
        // insert would fail.
        QString columns = "编号, 数量, 金额, 单据编号, " + k.warehouseColumn;
        QString values = "'A', 2, 6, :bh, '主仓库'";
        if (!k.partyColumn.isEmpty() && k.partyColumn != k.warehouseColumn) {
            columns += ", " + k.partyColumn;
            values += ", '对方'";
        }
        store->exec(QString("insert into %1 (%2) values (%3)").arg(k.working, columns, values), {{"bh", number}});
        // Holding moves the lines out: the working table is left empty and the held row carries
        // the date passed in.
        QVERIFY(holdDocument(*store, k, kToday));
        QCOMPARE(workingLineCount(*store, k), 0);
        QCOMPARE(store->scalar(QString("select 日期 from %1").arg(k.held)).toString(), QString("2026-03-15"));

        const QList<QVariantMap> list = heldDocuments(*store, k);
        QCOMPARE(list.size(), 1);
        // Recall takes a row from the held list and returns its header. The line goes back to the
        // working table (count 1) and leaves the held table (count 0).
        const std::optional<RecalledHeader> header = recallDocument(*store, k, list.first());
        QVERIFY(header);
        QCOMPARE(header->number, number);
        QCOMPARE(header->warehouse.value_or("-"), QString("主仓库"));
        if (!k.partyColumn.isEmpty())
            QCOMPARE(header->party.value_or("-"), QString("对方"));
        QCOMPARE(workingLineCount(*store, k), 1);
        QCOMPARE(store->scalar("select count(*) from " + k.held).toInt(), 0);
    }

    // Each hold empties the working table, so the next number can only rise above the held ones if
    // numbering also looks at held documents. The final check asserts that order.
    void twoHeldSalesAndTheNextNumberAboveBoth()
    {
        test::TestStore store;
        const DocumentKind& sale = documentKind(DocKind::Sale);
        const QString first = nextDocumentNumber(*store, sale, kToday);
        addSaleLine(*store, "A", first);
        QVERIFY(holdDocument(*store, sale, kToday));
        const QString second = nextDocumentNumber(*store, sale, kToday);
        addSaleLine(*store, "B", second);
        QVERIFY(holdDocument(*store, sale, kToday));
        const QString third = nextDocumentNumber(*store, sale, kToday);
        QCOMPARE(heldDocuments(*store, sale).size(), 2);
        QVERIFY(first < second && second < third);
    }

    // A held document survives closing and reopening the store file. Recalling replaces whatever
    // unsaved lines the working table holds.
    void recallAcrossAReopenedStore()
    {
        test::TestStore store;
        const DocumentKind& sale = documentKind(DocKind::Sale);
        addSaleLine(*store, "A", "XS2026031500001", "周敏", "张丽");
        addSaleLine(*store, "B", "XS2026031500001", "周敏", "张丽");
        QVERIFY(holdDocument(*store, sale, kToday));
        const QString path = store.path();
        // Takes the store out of the fixture and destroys it, closing the file before it is opened
        // again at the same path.
        store.take().reset(); // the program ends

        auto reopened = Store::open(path);
        emptyWorkingLines(*reopened, sale); // the entry window's show
        addSaleLine(*reopened, "UNSAVED", "XS2026031500002");
        const QList<QVariantMap> list = heldDocuments(*reopened, sale);
        QCOMPARE(list.size(), 1);
        const std::optional<RecalledHeader> header = recallDocument(*reopened, sale, list.first());
        QVERIFY(header);
        QCOMPARE(header->number, QString("XS2026031500001"));
        QCOMPARE(header->party.value_or("-"), QString("周敏"));
        QCOMPARE(header->salesperson.value_or("-"), QString("张丽"));
        // Only the two held lines come back.
        const QList<QVariantMap> lines = workingLines(*reopened, sale);
        QCOMPARE(lines.size(), 2); // the unsaved line is gone
        for (const QVariantMap& line : lines) {
            QVERIFY(line.value("编号").toString() != "UNSAVED");
            QCOMPARE(line.value("数量").toDouble(), 2.0);
            QCOMPARE(line.value("成本").toDouble(), 4.0);
            QCOMPARE(line.value("单据编号").toString(), QString("XS2026031500001"));
            // The salesperson comes back in the header, while each recalled line's 业务员 is empty.
            QVERIFY(line.value("业务员").toString().isEmpty());
        }
        QCOMPARE(reopened->scalar("select count(*) from salegd").toInt(), 0);
    }

    // recalledHeader works on a row alone: an empty string and a null both give no value, so those
    // boxes are left as they are. For a transfer, the out-warehouse becomes the warehouse and the
    // in-warehouse the party.
    void saleWithEmptyHeaderColumnsLeavesTheBoxes()
    {
        const QVariantMap row{{"单据编号", "XS1"}, {"客户", ""}, {"仓库名称", QVariant()}, {"业务员", "王强"}};
        const RecalledHeader h = recalledHeader(documentKind(DocKind::Sale), row);
        QVERIFY(!h.party && !h.warehouse);
        QCOMPARE(h.salesperson.value_or("-"), QString("王强"));
        const RecalledHeader move = recalledHeader(documentKind(DocKind::Transfer),
                                                   {{"单据编号", "DB1"}, {"调出仓库", "主仓库"}, {"调入仓库", "门市仓库"}});
        QCOMPARE(move.warehouse.value_or("-"), QString("主仓库"));
        QCOMPARE(move.party.value_or("-"), QString("门市仓库"));
    }

    // A sales return's line cost of 3.5 must come through hold and recall unchanged.
    void salesReturnKeepsItsCost()
    {
        test::TestStore store;
        const DocumentKind& k = documentKind(DocKind::SaleReturn);
        store->exec("insert into saleth (编号, 数量, 售价, 金额, 成本, 单据编号, 客户) values "
                    "('A', 1, 5, 5, 3.5, 'XT2026031500001', '顾客')");
        QVERIFY(holdDocument(*store, k, kToday));
        QVERIFY(recallDocument(*store, k, heldDocuments(*store, k).first()));
        QCOMPARE(workingLines(*store, k).first().value("成本").toDouble(), 3.5);
    }

    // Two connections to one store stand for two stations.
    void aDocumentTakenByAnotherStationIsNotRecalledTwice()
    {
        test::TestStore store;
        auto other = store.openAnother();
        const DocumentKind& sale = documentKind(DocKind::Sale);
        addSaleLine(*store, "A", "XS2026031500001");
        QVERIFY(holdDocument(*store, sale, kToday));
        const QVariantMap row = heldDocuments(*store, sale).first();
        addSaleLine(*store, "MINE", "XS2026031500002");

        QVERIFY(recallDocument(*other, sale, row));
        // Once the other station has taken the row, a second recall fails. It leaves this
        // station's own unsaved line alone: only MINE remains and A is not added.
        QVERIFY(!recallDocument(*store, sale, row));
        const QList<QVariantMap> mine = workingLines(*store, sale);
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first().value("编号").toString(), QString("MINE"));
    }

    void deletingAListRowDeletesItsLines()
    {
        test::TestStore store;
        const DocumentKind& sale = documentKind(DocKind::Sale);
        // The customer changed between two lines: listed twice, deleted per row.
        addSaleLine(*store, "A", "XS2026031500001", "顾客");
        addSaleLine(*store, "B", "XS2026031500001", "周敏");
        // C gets an empty salesperson here, then a null one in the held table at the next step.
        // Deleting its row must still match a null column.
        addSaleLine(*store, "C", "XS2026031500002", "顾客", "");
        QVERIFY(holdDocument(*store, sale, kToday));
        store->exec("update salegd set 业务员 = null where 编号 = 'C'");
        QList<QVariantMap> list = heldDocuments(*store, sale);
        // Three list rows: A and B share a number but differ in customer, and C has its own
        // number.
        QCOMPARE(list.size(), 3);
        // Deletes the 周敏 row (line B) and the XS2026031500002 row (line C), leaving only A.
        for (const QVariantMap& row : list)
            if (row.value("客户") == "周敏" || row.value("单据编号") == "XS2026031500002")
                deleteHeldDocument(*store, sale, row);
        list = heldDocuments(*store, sale);
        QCOMPARE(list.size(), 1);
        QCOMPARE(store->scalar("select 编号 from salegd").toString(), QString("A"));
    }
};

QTEST_GUILESS_MAIN(TestHeld)
#include "tst_held.moc"
