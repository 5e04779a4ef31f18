// The searches of the record windows: which documents and lines each mode
// finds, the unpaid list, party totals, footer sums, pages and deletion.

#include "documents.h"
#include "storesupport.h"

#include "records/recordsearch.h"
#include "store/storeerror.h"

#include <QRegularExpression>

using namespace xmpos;
using namespace xmpos::records;

namespace {

// Every sales test takes its kind from here, and the tests write straight into saleM and saleD
// while searching through this kind, so they expect those to be the sales master and line tables.
const RecordKind& sales() { return recordKind(DocKind::Sale); }

// Three sales of different customers, warehouses and operators, with lines
// of the catalogue's products: A001's code stands in A0012's too, C003's in
// D004's name.
void fillSales(Store& s)
{
    // These goods rows are the catalogue that withExactCode consults. A001 is also a piece of
    // A0012, and C003 is also a piece of D004's name, so neither of those two codes may count as
    // an exact code.
    for (const auto& [code, name] : {std::pair{"A001", "苹果"}, {"A0012", "梨"}, {"B002", "香蕉"}, {"C003", "苹果汁"},
                                     {"D004", "C003礼盒"}})
        test::insertRow(s, "goods", {{"编号", code}, {"名称", name}});
    // The footers expect these three documents to sum to 12.5 + 20 + 7.25 = 39.75 in amount and 3
    // + 1 + 2 = 6 in quantity, with 0305 as the only one for 李四, 门市仓库 or operator 7.
    test::addDocument(s, "saleM", "XS2026030100001", "2026-03-01",
                      {{"客户", "张三"}, {"仓库名称", "主仓库"}, {"工号", "2"}, {"单据金额", 12.5}, {"合计数量", 3.0}});
    test::addDocument(s, "saleM", "XS2026030500001", "2026-03-05",
                      {{"客户", "李四"}, {"仓库名称", "门市仓库"}, {"工号", "7"}, {"单据金额", 20.0}, {"合计数量", 1.0}});
    test::addDocument(s, "saleM", "XS2026031000001", "2026-03-10",
                      {{"客户", "王五"}, {"仓库名称", "主仓库"}, {"工号", "2"}, {"单据金额", 7.25}, {"合计数量", 2.0}});
    // Every line whose name holds 苹果 is A001 in 0301 (2, 10), A001 in 0305 (1, 20) and C003 in
    // 0310 (2, 7.25). Together that is 3 lines, quantity 5 and amount 37.25, which
    // lineModeSumsCoverTheMatchingLines checks.
    test::addLine(s, "saleD", "XS2026030100001", "A001", "苹果", 2, 10);
    test::addLine(s, "saleD", "XS2026030100001", "B002", "香蕉", 1, 2.5);
    test::addLine(s, "saleD", "XS2026030500001", "A001", "苹果", 1, 20);
    test::addLine(s, "saleD", "XS2026030500001", "A0012", "梨", 1, 4);
    test::addLine(s, "saleD", "XS2026031000001", "C003", "苹果汁", 2, 7.25);
    test::addLine(s, "saleD", "XS2026031000001", "D004", "C003礼盒", 1, 30);
}

// How SQLite means to run the query, one step a line.
QString plan(Store& s, const QString& sql, const Params& params)
{
    // EXPLAIN QUERY PLAN runs with the same bound parameters as the query itself. Only each row's
    // detail column is kept, because the index tests match against text such as "SEARCH saleD
    // USING INDEX ...".
    QStringList steps;
    for (const QVariantMap& r : s.rows("explain query plan " + sql, params))
        steps << r.value("detail").toString();
    return steps.join('\n');
}

// The document's month and day stand for the document. Characters 6 to 9 of "XS2026030100001" give
// "0301". When second is given, it appends "/" and that column, as in "0301/B002". An empty list
// gives "", which is how the rows that find nothing are written.
QString numbers(const QList<QVariantMap>& rows, const QString& second = {})
{
    QStringList out;
    for (const QVariantMap& r : rows) {
        QString t = r.value("单据编号").toString().mid(6, 4);
        if (!second.isEmpty())
            t += '/' + r.value(second).toString();
        out << t;
    }
    return out.join(' ');
}

} // namespace

class TestRecordSearch : public QObject {
    Q_OBJECT
private slots:
    // In document mode one keyword is compared with the number, customer, warehouse and operator
    // together. The range applies only when both dates are given; with only one end, all three
    // documents are still listed.
    void documentSearch_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("found");
        QTest::newRow("empty keyword lists all, newest first") << "" << "" << "" << "0310 0305 0301";
        QTest::newRow("document number") << "0305" << "" << "" << "0305";
        QTest::newRow("customer") << "李" << "" << "" << "0305";
        QTest::newRow("warehouse") << "门市" << "" << "" << "0305";
        QTest::newRow("operator") << "7" << "" << "" << "0305";
        QTest::newRow("shared warehouse") << "主仓库" << "" << "" << "0310 0301";
        QTest::newRow("nothing") << "赵" << "" << "" << "";
        QTest::newRow("quote in the keyword is only text") << "' or '1'='1" << "" << "" << "";
        QTest::newRow("range, both ends included") << "" << "2026-03-05" << "2026-03-10" << "0310 0305";
        QTest::newRow("range and keyword") << "主仓库" << "2026-03-02" << "2026-03-31" << "0310";
        QTest::newRow("only the start: no range") << "" << "2026-03-06" << "" << "0310 0305 0301";
        QTest::newRow("only the end: no range") << "" << "" << "2026-03-02" << "0310 0305 0301";
    }
    void documentSearch()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, found);
        test::TestStore s;
        fillSales(*s);
        // A Filter holds the keyword, the product, the start date and the end date, in that order.
        // Document mode leaves the product empty.
        const ListQuery q = records::documentSearch(sales(), {keyword, {}, from, to});
        if (!keyword.isEmpty())
            QVERIFY(!q.sql().contains(keyword)); // bound, never pasted into the SQL
        QCOMPARE(numbers(fetchAll(*s, q)), found);
    }

    // The product column is what was typed in the product box, and keyword is the customer box.
    // byCode says whether withExactCode should have turned the product into an exact code.
    void lineSearch_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("byCode"); // found through the code's index
        QTest::newRow("code of one product alone") << "B002" << "" << "" << "" << "0301/B002" << true;
        QTest::newRow("the longer code alone") << "A0012" << "" << "" << "" << "0305/A0012" << true;
        // A001 is a real code, but it is also a piece of A0012, so the exact code is not taken.
        // The comparison with every line also finds 0305's A0012.
        QTest::newRow("code inside another code") << "A001" << "" << "" << "" << "0305/A001 0305/A0012 0301/A001" << false;
        QTest::newRow("code inside another name") << "C003" << "" << "" << "" << "0310/C003 0310/D004" << false;
        // The lowercase code still finds B002 by comparing with every line, but it is not taken as
        // the exact code.
        QTest::newRow("code in other letters' case") << "b002" << "" << "" << "" << "0301/B002" << false;
        // The product text is not trimmed. The trailing blank makes it match neither a code nor
        // any piece of one.
        QTest::newRow("code with a blank after it") << "B002 " << "" << "" << "" << "" << false;
        QTest::newRow("piece of codes")
            << "00" << "" << "" << "" << "0310/C003 0310/D004 0305/A001 0305/A0012 0301/A001 0301/B002" << false;
        QTest::newRow("name") << "苹果" << "" << "" << "" << "0310/C003 0305/A001 0301/A001" << false;
        QTest::newRow("name and customer") << "苹果" << "张" << "" << "" << "0301/A001" << false;
        // In line mode the keyword is compared with the customer alone. A warehouse name that
        // document mode would find therefore finds no line here.
        QTest::newRow("keyword filters the customer only") << "苹果" << "主仓库" << "" << "" << "" << false;
        QTest::newRow("range") << "苹果" << "" << "2026-03-05" << "2026-03-10" << "0310/C003 0305/A001" << false;
        QTest::newRow("only one date: no range")
            << "苹果" << "" << "2026-03-05" << "" << "0310/C003 0305/A001 0301/A001" << false;
        QTest::newRow("code and customer") << "B002" << "张" << "" << "" << "0301/B002" << true;
        QTest::newRow("code and another customer") << "B002" << "李" << "" << "" << "" << true;
        QTest::newRow("code and range") << "A0012" << "" << "2026-03-05" << "2026-03-10" << "0305/A0012" << true;
        QTest::newRow("code out of the range") << "A0012" << "" << "2026-03-06" << "2026-03-10" << "" << true;
    }
    void lineSearch()
    {
        QFETCH(QString, product);
        QFETCH(QString, keyword);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, found);
        QFETCH(bool, byCode);
        test::TestStore s;
        fillSales(*s);
        // typed is what the user entered. f is the same filter after withExactCode has looked the
        // product up in the catalogue, and the row checks below require both to find the same
        // lines.
        const Filter typed{keyword, product, from, to};
        const Filter f = withExactCode(*s, typed);
        QCOMPARE(!f.exactCode.isEmpty(), byCode);
        const ListQuery q = records::lineSearch(sales(), f);
        QCOMPARE(numbers(fetchAll(*s, q), "编号"), found);
        // The footer's row count must agree with the rows listed, whether or not the exact code
        // was used.
        QCOMPARE(fetchSums(*s, q).value(kRowCount).toInt(), fetchAll(*s, q).size());
        // The same rows as the comparison with every line, listed and printed.
        QCOMPARE(numbers(fetchAll(*s, records::lineSearch(sales(), typed)), "编号"), found);
        // The printed lines must also come out the same with and without the exact code.
        QCOMPARE(fetchAll(*s, printedLines(sales(), f, true)), fetchAll(*s, printedLines(sales(), typed, true)));
    }

    // Every kind's lines are found by the code's index rather than by reading them all.
    void exactCodeReadsTheCodeIndex_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sale") << int(DocKind::Sale);
        QTest::newRow("sales return") << int(DocKind::SaleReturn);
        QTest::newRow("purchase") << int(DocKind::Purchase);
        QTest::newRow("purchase return") << int(DocKind::PurchaseReturn);
        QTest::newRow("transfer") << int(DocKind::Transfer);
        QTest::newRow("scrap") << int(DocKind::WriteOff);
    }
    // Each kind builds its own line query over its own detail table. That query must reach the
    // lines through the code's index, even with a customer keyword and a date range added.
    void exactCodeReadsTheCodeIndex()
    {
        if (test::onServer())
            QSKIP("the plan shown is the file's; the server plans for itself");
        QFETCH(int, kind);
        const RecordKind& k = recordKind(DocKind(kind));
        test::TestStore s;
        fillSales(*s);
        // The kind's tables are empty here apart from sales, so only the plan matters and not the
        // rows. The keyword and the range are set so the index must still be chosen with other
        // conditions present.
        const ListQuery byCode = records::lineSearch(k, withExactCode(*s, {"甲", "B002", "2026-03-01", "2026-03-31"}));
        // Both the listing and the count built from byCode.from are checked, because the footer
        // runs its own query over the same from clause.
        for (const QString& sql : {byCode.sql(), "select count(*) " + byCode.from}) {
            const QString steps = plan(*s, sql, byCode.params);
            // The pattern allows an index whose columns cover the query as well as a plain one.
            // The detail table's name comes from the kind, so it never has to be written out.
            QVERIFY2(QRegularExpression(QString("SEARCH %1 USING (COVERING )?INDEX \\S+ \\(编号=\\?\\)").arg(k.detail))
                         .match(steps)
                         .hasMatch(),
                     qPrintable(steps));
            QVERIFY2(!steps.contains("SCAN " + k.detail), qPrintable(steps));
        }
        // A piece of a code still reads every line.
        const ListQuery piece = records::lineSearch(k, withExactCode(*s, {{}, "B00", {}, {}}));
        // B00 is only part of a code, so withExactCode leaves exactCode empty and the search falls
        // back to scanning the detail table.
        QVERIFY(plan(*s, piece.sql(), piece.params).contains("SCAN " + k.detail));
    }

    void lineModeSumsCoverTheMatchingLines()
    {
        test::TestStore s;
        fillSales(*s);
        const QVariantMap sums = fetchSums(*s, records::lineSearch(sales(), {{}, "苹果", {}, {}}));
        QCOMPARE(sums.value(kRowCount).toInt(), 3);
        QCOMPARE(sums.value("数量").toDouble(), 5.0);
        QCOMPARE(sums.value("金额").toDouble(), 37.25);
    }

    // A transfer line has no warehouse of its own. Its row is expected to carry both warehouses of
    // the document it belongs to.
    void transferLinesCarryTheirDocumentsWarehouses()
    {
        test::TestStore s;
        test::addDocument(*s, "moveM", "DB2026030100001", "2026-03-01", {{"调出仓库", "主仓库"}, {"调入仓库", "门市仓库"}});
        test::addLine(*s, "moveD", "DB2026030100001", "A001", "苹果", 4, 12);
        const QList<QVariantMap> rows =
            fetchAll(*s, records::lineSearch(recordKind(DocKind::Transfer), {{}, "A001", {}, {}}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("调出仓库").toString(), QString("主仓库"));
        QCOMPARE(rows[0].value("调入仓库").toString(), QString("门市仓库"));
        QCOMPARE(rows[0].value("编号").toString(), QString("A001"));
    }

    // firstList is the list a record window opens with before any search. Sales open newest first,
    // and the footer sums cover every document, not just one page.
    void firstListFootersAndPages()
    {
        test::TestStore s;
        fillSales(*s);
        const ListQuery q = firstList(sales());
        QCOMPARE(numbers(fetchAll(*s, q)), QString("0310 0305 0301"));
        const QVariantMap sums = fetchSums(*s, q);
        QCOMPARE(sums.value(kRowCount).toInt(), 3);
        QCOMPARE(sums.value("单据金额").toDouble(), 39.75);
        QCOMPARE(sums.value("合计数量").toDouble(), 6.0);
        // The third argument is the row to start from and the fourth the row count. Rows 0 and 1
        // give 0310 and 0305, and starting at row 2 leaves only 0301.
        QCOMPARE(numbers(fetchPage(*s, q, 0, 2)), QString("0310 0305"));
        QCOMPARE(numbers(fetchPage(*s, q, 2, 2)), QString("0301"));

        // Transfers and write-offs open ordered by number, oldest first.
        test::addDocument(*s, "badM", "BF2026031000001", "2026-03-10");
        // The later number is inserted first, so the expected "0301 0310" shows that the order
        // comes from the number and not from the insertion.
        test::addDocument(*s, "badM", "BF2026030100001", "2026-03-01");
        QCOMPARE(numbers(fetchAll(*s, firstList(recordKind(DocKind::WriteOff)))), QString("0301 0310"));
    }

    // The tests expect a document's balance to be its 欠款金额 plus its 还款金额. 0301 comes to -3 + 3 = 0
    // and drops out, 0302 comes to -3 + 1 = -2 and stays, and 0303 records no debt at all.
    void unpaidListsOnlyOpenBalances()
    {
        test::TestStore s;
        test::addDocument(*s, "saleM", "XS2026030100001", "2026-03-01", {{"客户", "甲"}, {"欠款金额", -3.0}, {"还款金额", 3.0}});
        test::addDocument(*s, "saleM", "XS2026030200001", "2026-03-02", {{"客户", "甲"}, {"欠款金额", -3.0}, {"还款金额", 1.0}});
        test::addDocument(*s, "saleM", "XS2026030300001", "2026-03-03", {{"客户", "乙"}});
        const ListQuery q = unpaidSearch(sales(), {});
        const QList<QVariantMap> rows = fetchAll(*s, q);
        QCOMPARE(numbers(rows), QString("0302"));
        QCOMPARE(rows[0].value(kBalance).toDouble(), -2.0);
        QCOMPARE(fetchSums(*s, q).value(kBalance).toDouble(), -2.0);
        // The keyword and the range still apply.
        QCOMPARE(fetchAll(*s, unpaidSearch(sales(), {"乙", {}, {}, {}})).size(), 0);
        // The range starts at 2026-03-03, after 0302, which is the only open document.
        QCOMPARE(fetchAll(*s, unpaidSearch(sales(), {{}, {}, "2026-03-03", "2026-03-31"})).size(), 0);
    }

    void partyTotalCoversAllTheCustomersDocuments()
    {
        test::TestStore s;
        test::addDocument(*s, "saleM", "XS2026030100001", "2026-03-01", {{"客户", "甲"}, {"欠款金额", -3.0}, {"还款金额", 3.0}});
        test::addDocument(*s, "saleM", "XS2026030200001", "2026-03-02", {{"客户", "甲"}, {"欠款金额", -4.5}});
        test::addDocument(*s, "saleM", "XS2026030300001", "2026-03-03", {{"客户", "乙"}, {"欠款金额", -1.0}});
        // 甲's total is the sum of the balances, (-3 + 3) + (-4.5) = -4.5, not of the debts alone.
        // A customer with no documents gets no value instead of zero.
        QCOMPARE(partyTotal(*s, sales(), "甲").value(), -4.5);
        QVERIFY(!partyTotal(*s, sales(), "丙").has_value());
        const QStringList names = parties(*s, sales());
        QCOMPARE(names.size(), 2); // each customer once
        QVERIFY(names.contains("甲") && names.contains("乙"));
        // Returns are settled apart from sales.
        QVERIFY(!partyTotal(*s, recordKind(DocKind::SaleReturn), "甲").has_value());
    }

    // orderRefused is expected when the start is after the end, and also when a start is given
    // with no end. An end without a start is accepted. unreadable covers impossible days, the
    // wrong separator and over-long text.
    void dates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("orderRefused");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("both empty") << "" << "" << false << false;
        QTest::newRow("in order") << "2026-03-01" << "2026-03-15" << false << false;
        QTest::newRow("same day") << "2026-03-15" << "2026-03-15" << false << false;
        QTest::newRow("reversed") << "2026-03-15" << "2026-03-01" << true << false;
        QTest::newRow("start without end") << "2026-03-01" << "" << true << false;
        QTest::newRow("end without start") << "" << "2026-03-01" << false << false;
        QTest::newRow("no such day") << "2026-02-30" << "2026-03-01" << false << true;
        QTest::newRow("wrong form") << "2026/03/01" << "2026/03/05" << false << true;
        QTest::newRow("long entry") << QString(60, QChar('1')) << "2026-03-05" << false << true;
    }
    // The order check and the readability check are independent. An unreadable pair with empty
    // ends, such as "no such day", must not also be reported as out of order.
    void dates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, orderRefused);
        QFETCH(bool, unreadable);
        const Filter f{{}, {}, from, to};
        QCOMPARE(dateOrderProblem(f).isEmpty(), !orderRefused);
        if (orderRefused)
            QCOMPARE(dateOrderProblem(f), QString("结束日期不能小于开始日期"));
        QCOMPARE(!unreadableDate(f).isEmpty(), unreadable);
        if (unreadable) {
            // A long entry is quoted in part, so the verdict after it is read whole.
            const QString quoted = from.size() > 16 ? "“" + from.left(16) + "…”" : "“" + from + "”";
            QVERIFY2(unreadableDate(f).startsWith(quoted + "不是有效的日期"), qPrintable(unreadableDate(f)));
        }
        // classifyDate separates text that is still being typed, a finished but impossible date,
        // and a valid one. The blanks around a date are ignored.
        QCOMPARE(classifyDate("2026-03"), DateText::Partial);
        QCOMPARE(classifyDate("2026-13-01"), DateText::Invalid);
        QCOMPARE(classifyDate(" 2026-03-01 "), DateText::Valid);
    }

    void deletionLeavesStockAndRepayments_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sale") << int(DocKind::Sale);
        QTest::newRow("sales return") << int(DocKind::SaleReturn);
        QTest::newRow("purchase") << int(DocKind::Purchase);
        QTest::newRow("purchase return") << int(DocKind::PurchaseReturn);
        QTest::newRow("transfer") << int(DocKind::Transfer);
        QTest::newRow("scrap") << int(DocKind::WriteOff);
    }
    // Deleting a document removes its master row and every one of its lines. The stock count of 17
    // and any repayment row recorded against the number stay as they were.
    void deletionLeavesStockAndRepayments()
    {
        QFETCH(int, kind);
        const RecordKind& k = recordKind(DocKind(kind));
        test::TestStore s;
        test::insertRow(*s, "goods", {{"编号", "A001"}, {"名称", "苹果"}, {"仓库数量", 17.0}});
        test::addDocument(*s, k.master, "D1", "2026-03-01");
        test::addDocument(*s, k.master, "D2", "2026-03-02");
        test::addLine(*s, k.detail, "D1", "A001", "苹果", 2, 4);
        test::addLine(*s, k.detail, "D1", "B002", "香蕉", 1, 3);
        test::addLine(*s, k.detail, "D2", "A001", "苹果", 5, 10);
        // Only kinds with debt have a repayment table. The row is keyed by the kind's party column
        // and the document number, so a delete by number would reach it.
        if (k.carriesDebt())
            test::insertRow(*s, k.repaymentTable, {{k.party, "甲"}, {"单据编号", "D1"}, {"还款金额", 1.0}});
        // The document is looked up by its number, and deleteDocument is given both that ID and
        // the number. The second document, D2, and its one line must survive.
        const QVariant id = s->scalar(QString("select ID from %1 where 单据编号 = 'D1'").arg(k.master));
        records::deleteDocument(*s, k, id, "D1");
        QCOMPARE(test::count(*s, k.master), 1);
        QCOMPARE(s->scalar(QString("select 单据编号 from %1").arg(k.master)).toString(), QString("D2"));
        QCOMPARE(test::count(*s, k.detail), 1);
        QCOMPARE(test::number(*s, "select 仓库数量 from goods where 编号 = 'A001'"), 17.0);
        if (k.carriesDebt())
            QCOMPARE(test::count(*s, k.repaymentTable), 1);
    }

    // refuseDeletes makes any delete from saleM fail. The StoreError must reach the caller, and
    // the line of D1 must still be there afterwards, so a failed deletion leaves both tables
    // whole.
    void deletionIsOneChange()
    {
        test::TestStore s;
        test::addDocument(*s, "saleM", "D1", "2026-03-01");
        test::addLine(*s, "saleD", "D1", "A001", "苹果", 2, 4);
        // The master row cannot go: the lines must stay too.
        test::refuseDeletes(*s, "saleM");
        const QVariant id = s->scalar("select ID from saleM");
        QVERIFY_THROWS_EXCEPTION(StoreError, records::deleteDocument(*s, sales(), id, "D1"));
        QCOMPARE(test::count(*s, "saleD"), 1);
        QCOMPARE(test::count(*s, "saleM"), 1);
    }
};

// The tests need no windows, so a GUI-less application runs them. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
