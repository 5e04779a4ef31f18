// The kinds table against the schema, working lines per station, the
// running totals and the purchase-side line amount.

#include "storesupport.h"

#include "store/schema.h"
#include "store/numbers.h"
#include "documents/workinglines.h"

using namespace xmpos;

// Checks the kinds table against the schema, the totals shown under the lines, the purchase line
// amount and the per-station scope of working lines. Each kind's tables, djno columns and tags
// must exist and resolve back to that same kind. lineTotals is fed hand-built lines to show how
// quantities and amounts are added up and displayed. The store tests write rows straight into the
// working tables, so setPurchaseLine and the station filter are checked apart from line entry.
class TestWorkingLines : public QObject {
    Q_OBJECT
private slots:
    void kindsNameTablesAndColumnsOfTheSchema()
    {
        // There are six kinds, each with working, held, master and detail tables in the schema.
        // Working tables are scoped to a station, and every held table has a 日期 column.
        QCOMPARE(documentKinds().size(), 6);
        const schema::Table* djno = schema::table("djno");
        for (const DocumentKind& k : documentKinds()) {
            const schema::Table* working = schema::table(k.working);
            const schema::Table* held = schema::table(k.held);
            QVERIFY2(working && held && schema::table(k.master) && schema::table(k.detail), qPrintable(k.name));
            QCOMPARE(working->scope, schema::Scope::Station);
            QVERIFY(held->column("日期"));
            QVERIFY(djno->column(k.counterDate) && djno->column(k.counter));
            for (const QString& c : k.recallColumns + k.heldListColumns)
                QVERIFY2(working->column(c) && held->column(c), qPrintable(k.name + ": " + c));
            QVERIFY(working->column(k.priceColumn));
            // A working table has a 成本 column exactly when the kind's hasCost flag is set.
            QCOMPARE(bool(working->column("成本")), k.hasCost);
            QCOMPARE(k.heldListColumns.first(), QString("单据编号"));
            // A kind that carries debt needs a repayment table, and both that table and the master
            // hold the owing-party column.
            if (k.carriesDebt()) {
                const schema::Table* repayments = schema::table(k.repaymentTable);
                QVERIFY2(repayments && repayments->column(k.owingParty), qPrintable(k.name));
                QVERIFY(schema::table(k.master)->column(k.owingParty));
            }
            // Tag lookups must return the very same DocumentKind object, compared by address.
            QCOMPARE(documentKindByHeldTag(k.heldTag), &k);
            QCOMPARE(documentKindByPickerTag(k.pickerTag), &k);
        }
        QCOMPARE(documentKind(DocKind::Sale).checkoutTag, QString("spxs"));
        QCOMPARE(documentKind(DocKind::PurchaseReturn).heldTag, QString("rkthgd"));
        QVERIFY(documentKind(DocKind::Transfer).checkoutTag.isEmpty());
    }

    void totals_data()
    {
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("none") << QList<double>{} << QList<double>{} << "0" << "0.00";
        QTest::newRow("one and a half") << QList<double>{1, 1.5} << QList<double>{3, 4.5} << "2.5" << "7.50";
        QTest::newRow("whole") << QList<double>{1, 2} << QList<double>{9.9, 0.1} << "3" << "10.00";
        // As doubles, 0.1 + 0.2 comes out just above 0.3, yet the totals must show 0.3 and 0.30.
        QTest::newRow("tenths add exactly") << QList<double>{0.1, 0.2} << QList<double>{0.1, 0.2} << "0.3" << "0.30";
        QTest::newRow("rounded only when shown") << QList<double>{3, 1} << QList<double>{6.75, 0.004} << "4"
                                                 << "6.75";
        // The total is what a customer gets adding up the lines as shown: 0.88 + 2.37, not 3.24.
        QTest::newRow("lines as shown") << QList<double>{1, 1} << QList<double>{0.875, 2.365} << "2" << "3.25";
        QTest::newRow("negative lines as shown") << QList<double>{-1, -1} << QList<double>{-0.875, -2.365} << "-2"
                                                 << "-3.25";
    }
    void totals()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(QList<double>, amounts);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QList<QVariantMap> lines;
        for (int i = 0; i < quantities.size(); ++i)
            lines << QVariantMap{{"数量", quantities[i]}, {"金额", amounts[i]}, {"成本", amounts[i] / 2}};
        const LineTotals t = lineTotals(lines);
        QCOMPARE(t.quantityText(), quantity);
        QCOMPARE(t.amountText(), amount);
    }

    void purchaseLineAmountFollowsQuantityPriceAndDiscount()
    {
        test::TestStore store;
        const DocumentKind& pur = documentKind(DocKind::Purchase);
        // The stored 8.1 is 2 × 4.5 × 0.9. setPurchaseLine with quantity 3 must recompute 3 × 4.5
        // × 0.9, and purchaseLineAmount must return the same double.
        store->exec("insert into pur (编号, 数量, 进价, 金额, 折扣) values ('A', 2, 4.5, 8.1, 0.9)");
        const qint64 id = workingLines(*store, pur).first().value(kLineId).toLongLong();
        setPurchaseLine(*store, pur, id, 3, 4.5, 0.9);
        const QVariantMap line = workingLines(*store, pur).first();
        QCOMPARE(line.value("数量").toDouble(), 3.0);
        QCOMPARE(line.value("金额").toDouble(), 4.5 * 3 * 0.9); // stored unrounded
        QCOMPARE(formatMoney(line.value("金额").toDouble()), QString("12.15"));
        QCOMPARE(purchaseLineAmount(4.5, 3, 0.9), 4.5 * 3 * 0.9);
    }

    void linesBelongToOneStation()
    {
        test::TestStore store;
        auto other = store.openAnother();
        const DocumentKind& sale = documentKind(DocKind::Sale);
        // Lines A and B belong to this station and C to the other, so this station counts 2.
        // Emptying the other station's lines leaves them in place, and deleting by kLineId then
        // removes only A.
        store->exec("insert into sale (编号, 数量, 金额) values ('A', 1, 3)");
        store->exec("insert into sale (编号, 数量, 金额) values ('B', 2, 4)");
        other->exec("insert into sale (编号, 数量, 金额) values ('C', 5, 5)");
        QCOMPARE(workingLineCount(*store, sale), 2);
        emptyWorkingLines(*other, sale);
        QCOMPARE(workingLineCount(*store, sale), 2);
        const QList<QVariantMap> lines = workingLines(*store, sale);
        QCOMPARE(lines.at(0).value("编号").toString(), QString("A"));
        deleteWorkingLine(*store, sale, lines.at(0).value(kLineId).toLongLong());
        const QList<QVariantMap> left = workingLines(*store, sale);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().value("编号").toString(), QString("B"));
    }
};

QTEST_GUILESS_MAIN(TestWorkingLines)
#include "tst_workinglines.moc"
