// Lines typed with their own quantity and price (sales returns, purchases,
// purchase returns, transfers, write-offs): the checks of a new line, the
// line figures, and what committing each kind does to stock and records.

#include "storesupport.h"

#include "documents/documentcommit.h"
#include "documents/entrylines.h"
#include "documents/held.h"
#include "documents/workinglines.h"
#include "session/sysparams.h"

using namespace xmpos;

namespace {

// Drives line entry, line amounts and commits against a fresh store holding three products, and
// checks the working lines and the records each kind leaves. Lines go in through addEntryLine with
// a header that carries a number, the main warehouse and a party. A refusal arrives as
// EntryRefused, which carries a message, the box to focus and a field name. Figures are read back
// through workingLines, lineTotals and documentAmounts. commitDocument turns the working lines
// into master and detail rows, moves 仓库数量 by kind and empties the working lines. Every test relies
// on init having rebuilt the store, so no test sees another's lines or stock.
const DocumentKind& kindOf(DocKind k) { return documentKind(k); }

// Inserts one goods row with fixed model, spec, unit and remark text, which the recall check later
// compares column by column. Cost defaults to 3.2 and price to 9.5, so two units of product 1001
// carry a cost of 6.4.
void addProduct(Store& s, const QString& code, double stock, double cost = 3.2, double price = 9.5)
{
    s.exec("insert into goods (编号, 名称, 型号, 规格, 单位, 备注, 仓库数量, 进价, 售价) values "
           "(:bh, :mc, 'X1', '500g', '袋', '易碎', :sl, :jj, :sj)",
           {{"bh", code}, {"mc", "商品" + code}, {"sl", stock}, {"jj", cost}, {"sj", price}});
}

// Reads the stored 仓库数量 of one product as a double; the commit tests compare it with the starting
// stock plus or minus the line quantities.
double stockOf(Store& s, const QString& code)
{
    return s.scalar("select 仓库数量 from goods where 编号 = :bh", {{"bh", code}}).toDouble();
}

// This header is used only for adding lines. It carries a number, a warehouse and a party, but no
// operator, date or discount; commitHeader supplies those.
DocumentHeader header(const QString& number, const QString& party = "对方")
{
    DocumentHeader h;
    h.number = number;
    h.warehouse = "主仓库";
    h.party = party;
    return h;
}

// True when the line was added.
bool add(Store& s, DocKind k, const QString& code, const QString& quantity, const QString& price,
         const QString& discount = "1")
{
    // Every line goes under the kind's prefix with the same fixed tail, so all lines of one test
    // share one document number. Only EntryRefused is turned into false, so any other exception
    // still fails the test.
    try {
        addEntryLine(s, kindOf(k), header(kindOf(k).prefix + "2026031500001"), {code, quantity, price, discount});
        return true;
    } catch (const EntryRefused&) {
        return false;
    }
}

// Builds a full header for committing. The running number is appended after a fixed day and four
// zeros, so only a one-digit running number keeps a five-digit tail: 2 gives 00002, but 12 would
// give six digits.
DocumentHeader commitHeader(DocKind k, double discount = 1, const QString& party = "对方", int running = 1)
{
    DocumentHeader h;
    h.number = kindOf(k).prefix + QString("202603150000%1").arg(running);
    h.operatorId = "2";
    h.date = "2026-03-15";
    h.party = party;
    h.warehouse = "主仓库";
    h.discount = discount;
    return h;
}

} // namespace

class TestEntryLines : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestStore> m_store;
    // Fixed clock handed to commitDocument, so commit times do not depend on when the tests run.
    FixedClock m_clock{test::fixedNow()};
    Store& store() { return m_store->store(); }

private slots:
    // Rebuilt before each test. It holds 1001 with stock 10 at the default cost and price, 10011
    // whose code contains both 1001 and 0011, and 2002 with stock 5, cost 1 and price 1.
    void init()
    {
        m_store = std::make_unique<test::TestStore>();
        addProduct(store(), "1001", 10);
        addProduct(store(), "10011", 5, 1.0, 2.0);
        addProduct(store(), "2002", 5, 1.0, 1.0);
    }
    void cleanup() { m_store.reset(); }

    // Two units at 9.5 make 19 before discount. At 0.8 the line comes to 19 × 0.8 = 15.2, while
    // the undiscounted figure stays 19.
    void returnLineAmountAndCost_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("before");
        QTest::newRow("no discount") << "1" << 19.0 << "19.00";
        QTest::newRow("0.8") << "0.8" << 15.2 << "19.00";
    }
    void returnLineAmountAndCost()
    {
        QFETCH(QString, discount);
        QFETCH(double, amount);
        QFETCH(QString, before);
        QVERIFY(add(store(), DocKind::SaleReturn, "1001", "2", "9.5", discount));
        const QList<QVariantMap> lines = workingLines(store(), kindOf(DocKind::SaleReturn));
        QCOMPARE(lines.size(), 1);
        const QVariantMap& line = lines.first();
        QCOMPARE(line.value("金额").toDouble(), amount);
        // Cost is the goods cost times the quantity, 2 × 3.2, and the discount does not touch it.
        QCOMPARE(line.value("成本").toDouble(), 2 * 3.2);
        QCOMPARE(line.value("售价").toDouble(), 9.5);
        QCOMPARE(line.value("客户").toString(), QString("对方"));
        QCOMPARE(line.value("仓库名称").toString(), QString("主仓库"));
        QCOMPARE(line.value("单据编号").toString(), QString("XT2026031500001"));
        QCOMPARE(line.value("折扣").toDouble(), discount.toDouble());
        // The descriptive columns come from the goods row when the line is added; none of them is
        // typed.
        for (const char* column : {"名称", "型号", "规格", "单位", "备注"})
            QCOMPARE(line.value(column).toString(),
                     store().scalar(QString("select %1 from goods where 编号 = '1001'").arg(column)).toString());
        // documentAmounts takes the discount as an argument. With a single line, the amount due
        // equals that line's 金额.
        const DocumentAmounts a = documentAmounts(store(), kindOf(DocKind::SaleReturn), discount.toDouble());
        QCOMPARE(QString::number(a.beforeDiscount, 'f', 2), before);
        QCOMPARE(a.due, amount);
    }

    void purchaseAmounts()
    {
        // 3 × 2.5 = 7.5 with the default discount of 1.
        QVERIFY(add(store(), DocKind::Purchase, "1001", "3", "2.5"));
        LineTotals t = lineTotals(workingLines(store(), kindOf(DocKind::Purchase)));
        QCOMPARE(workingLines(store(), kindOf(DocKind::Purchase)).first().value("金额").toDouble(), 7.5);
        QCOMPARE(t.amountText(), QString("7.50"));

        // Clearing first keeps the 7.5 line out of the totals that follow.
        emptyWorkingLines(store(), kindOf(DocKind::Purchase));
        // Each line is 10 × 1.00 × 0.9 = 9, so the lines add up to 18 while the figure before
        // discount is 20.
        QVERIFY(add(store(), DocKind::Purchase, "1001", "10", "1.00", "0.9"));
        QVERIFY(add(store(), DocKind::Purchase, "2002", "10", "1.00", "0.9"));
        const QList<QVariantMap> lines = workingLines(store(), kindOf(DocKind::Purchase));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].value("金额").toDouble(), 9.0);
        t = lineTotals(lines);
        QCOMPARE(t.amountText(), QString("18.00"));
        const DocumentAmounts a = documentAmounts(store(), kindOf(DocKind::Purchase), 0.9);
        QCOMPARE(a.due, 18.0);
        QCOMPARE(a.beforeDiscount, 20.0);
    }

    void changingQuantityOrPriceRecomputesTheAmount()
    {
        QVERIFY(add(store(), DocKind::PurchaseReturn, "1001", "2", "4.5", "0.9"));
        const qint64 id = workingLines(store(), kindOf(DocKind::PurchaseReturn)).first().value(kLineId).toLongLong();
        // The line starts at 2 × 4.5 × 0.9. Raising the quantity to 3 must store 3 × 4.5 × 0.9,
        // compared as the same unrounded double.
        setPurchaseLine(store(), kindOf(DocKind::PurchaseReturn), id, 3, 4.5, 0.9);
        QCOMPARE(workingLines(store(), kindOf(DocKind::PurchaseReturn)).first().value("金额").toDouble(), 4.5 * 3 * 0.9);
    }

    // Each row fills every box that is checked before the one under test, so the expected message
    // shows which check fires first. The first row leaves everything empty and still gets the
    // party message, so the party is checked first. The focus column is the EntryBox the refusal
    // must name.
    void checksComeInOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const int pur = int(DocKind::Purchase);
        QTest::newRow("supplier before all") << pur << "" << "" << "" << "" << "1" << "供应商不能为空" << int(EntryBox::Party);
        // A party made of a single space is expected to count as empty.
        QTest::newRow("customer") << int(DocKind::SaleReturn) << " " << "1001" << "1" << "1" << "1" << "客户不能为空"
                                  << int(EntryBox::Party);
        // For a transfer, the party box holds the receiving warehouse.
        QTest::newRow("target warehouse") << int(DocKind::Transfer) << "" << "1001" << "1" << "1" << "1"
                                          << "调入仓库不能为空" << int(EntryBox::Party);
        // A write-off has no party check, so an empty product code is its first refusal.
        QTest::newRow("write-off has no party") << int(DocKind::WriteOff) << "" << "" << "1" << "1" << "1"
                                                << "商品编号不能为空" << int(EntryBox::Product);
        QTest::newRow("quantity") << pur << "甲" << "1001" << "" << "" << "1" << "数量不能为空" << int(EntryBox::Quantity);
        QTest::newRow("price") << pur << "甲" << "1001" << "2" << "" << "1" << "价格不能为空" << int(EntryBox::Price);
        // The code is looked up before the quantity is read, so the unknown code wins over the
        // quantity x.
        QTest::newRow("unknown code") << pur << "甲" << "9999" << "x" << "1" << "1" << "商品资料没有此编码商品信息"
                                      << int(EntryBox::Product);
        // A percent sign must not match products as a pattern.
        QTest::newRow("wildcard is literal") << pur << "甲" << "%" << "1" << "1" << "1" << "商品资料没有此编码商品信息"
                                             << int(EntryBox::Product);
        QTest::newRow("quantity not a number") << pur << "甲" << "1001" << "2x" << "1" << "1"
                                               << "数量必须是数字，请重新输入数量！" << int(EntryBox::Quantity);
        QTest::newRow("price not a number") << pur << "甲" << "1001" << "2" << "一元" << "1"
                                            << "价格必须是数字，请重新输入价格！" << int(EntryBox::Price);
        QTest::newRow("discount not a number") << int(DocKind::SaleReturn) << "甲" << "1001" << "2" << "1" << "九折"
                                               << "折扣必须是数字，请重新输入折扣！" << int(EntryBox::Discount);
        const QString refused = "不是可以接受的数值：请用普通写法输入数字，绝对值必须小于 1000000000！";
        // 1e308 parses as a number but is refused by the shared rule, which quotes the text as
        // typed. inf and nan get the same messages as any other non-number.
        QTest::newRow("quantity 1e308") << pur << "甲" << "1001" << "1e308" << "2" << "1" << "“1e308”" + refused
                                        << int(EntryBox::Quantity);
        QTest::newRow("quantity inf") << pur << "甲" << "1001" << "inf" << "2" << "1"
                                      << "数量必须是数字，请重新输入数量！" << int(EntryBox::Quantity);
        QTest::newRow("price nan") << int(DocKind::SaleReturn) << "甲" << "1001" << "1" << "nan" << "1"
                                   << "价格必须是数字，请重新输入价格！" << int(EntryBox::Price);
        // 1000000000 fails the shared rule, which needs an absolute value below 1000000000, before
        // any price ceiling is looked at.
        QTest::newRow("price 1e9") << int(DocKind::WriteOff) << "" << "1001" << "1" << "1000000000" << "1"
                                   << "“1000000000”" + refused << int(EntryBox::Price);
        QTest::newRow("discount 2E3") << int(DocKind::PurchaseReturn) << "甲" << "1001" << "1" << "1" << "2E3"
                                      << "“2E3”" + refused << int(EntryBox::Discount);
        // The ceilings every number box of the shop has: a quantity a shop can hold, a price the checkout can take.
        QTest::newRow("quantity at its ceiling") << pur << "甲" << "1001" << "1000000" << "1" << "1"
                                                 << "数量“1000000”超出范围：绝对值必须小于 1000000，请重新输入!"
                                                 << int(EntryBox::Quantity);
        // Each box's own ceiling is exclusive: a quantity of 1000000 and a price of 10000000 are
        // refused even though they equal the ceilings.
        QTest::newRow("price at its ceiling") << int(DocKind::Transfer) << "门市仓库" << "1001" << "1" << "10000000"
                                              << "1" << "价格“10000000”超出范围：绝对值必须小于 10000000，请重新输入!"
                                              << int(EntryBox::Price);
        // Each figure passes its own box, but 100000 × 100000 = 10000000000 is too large for a
        // line amount. The refusal points at the quantity box.
        QTest::newRow("line beyond the limit") << pur << "甲" << "1001" << "100000" << "100000" << "1"
                                               << "这一行的金额超出范围，请检查数量和价格！" << int(EntryBox::Quantity);
        // A discount of 0 is refused while it is typed. commitDocument also refuses a zero header
        // discount, as discountZeroWritesNothing shows.
        QTest::newRow("discount 0") << int(DocKind::Transfer) << "门市仓库" << "1001" << "2" << "1" << "0"
                                    << "折扣不能为0，请重新输入折扣！" << int(EntryBox::Discount);
        // Figures below nothing are refused where they are typed, naming the box.
        QTest::newRow("negative quantity") << pur << "甲" << "1001" << "-10" << "1" << "1"
                                           << "数量不能是负数，请重新输入数量！" << int(EntryBox::Quantity);
        QTest::newRow("negative price") << pur << "甲" << "1001" << "10" << "-1" << "1"
                                        << "价格不能是负数，请重新输入价格！" << int(EntryBox::Price);
        // Return kinds refuse a negative quantity too; a purchase return lowers stock with a
        // positive quantity.
        QTest::newRow("negative return quantity") << int(DocKind::PurchaseReturn) << "甲" << "1001" << "-2" << "3"
                                                  << "1" << "数量不能是负数，请重新输入数量！" << int(EntryBox::Quantity);
        QTest::newRow("negative discount") << int(DocKind::SaleReturn) << "甲" << "1001" << "2" << "1" << "-1"
                                           << "折扣不能是负数，请重新输入折扣！" << int(EntryBox::Discount);
    }
    // Adds the row's line under the number N1. It expects a refusal with exactly the row's message
    // and box and a non-empty field name. A line count of zero afterwards shows that a refusal
    // leaves nothing behind.
    void checksComeInOrder()
    {
        QFETCH(int, kind);
        QFETCH(QString, party);
        QFETCH(QString, code);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, message);
        QFETCH(int, focus);
        const DocumentKind& k = kindOf(DocKind(kind));
        try {
            addEntryLine(store(), k, header("N1", party), {code, quantity, price, discount});
            QFAIL("the line was added");
        } catch (const EntryRefused& r) {
            QCOMPARE(r.message(), message);
            QCOMPARE(int(r.box()), focus);
            QVERIFY(!r.field().isEmpty());
        }
        QCOMPARE(workingLineCount(store(), k), 0);
    }

    void fullCodeTakesItsOwnProductAndLinesAreNeverMerged()
    {
        // Two lines of the same product stay two lines; they are not merged into one line of
        // quantity 3.
        QVERIFY(add(store(), DocKind::WriteOff, "1001", "1", "1"));
        QVERIFY(add(store(), DocKind::WriteOff, "1001", "2", "1"));
        QVERIFY(add(store(), DocKind::WriteOff, "0011", "1", "1")); // part of a longer code
        const QList<QVariantMap> lines = workingLines(store(), kindOf(DocKind::WriteOff));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].value("编号").toString(), QString("1001"));
        QCOMPARE(lines[1].value("编号").toString(), QString("1001"));
        // The typed 0011 was stored as 10011. productByCode with 1001 returns 1001 itself and not
        // 10011.
        QCOMPARE(lines[2].value("编号").toString(), QString("10011"));
        QCOMPARE(productByCode(store(), "1001")->value("编号").toString(), QString("1001"));
        // An underscore is not a one-character pattern either, so _001 finds nothing.
        QVERIFY(!productByCode(store(), "_001"));
        // Typed in full-width mode, a code is the same code.
        QCOMPARE(productByCode(store(), "１００１")->value("编号").toString(), QString("1001"));
    }

    void purchaseRaisesStockByBothLines()
    {
        QVERIFY(add(store(), DocKind::Purchase, "1001", "3", "2.5"));
        QVERIFY(add(store(), DocKind::Purchase, "1001", "4", "2.5"));
        // Commits with a payment of 17.5, the full 3 × 2.5 + 4 × 2.5. Stock goes from 10 to 10 + 3
        // + 4 = 17, with one purD row per line, and the working lines are emptied.
        commitDocument(store(), m_clock, kindOf(DocKind::Purchase), commitHeader(DocKind::Purchase), Payment{17.5});
        QCOMPARE(stockOf(store(), "1001"), 17.0);
        QCOMPARE(store().scalar("select count(*) from purD").toInt(), 2);
        QCOMPARE(store().scalar("select 供应商 from purM").toString(), QString("对方"));
        QCOMPARE(workingLineCount(store(), kindOf(DocKind::Purchase)), 0);
    }

    void purchaseReturnLowersStock_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("left");
        QTest::newRow("4 of 10") << "4" << 6.0;
        // Returning 12 units when 10 are in stock is not refused, and stock falls to −2.
        QTest::newRow("below zero") << "12" << -2.0;
    }
    void purchaseReturnLowersStock()
    {
        QFETCH(QString, quantity);
        QFETCH(double, left);
        QVERIFY(add(store(), DocKind::PurchaseReturn, "1001", quantity, "3"));
        commitDocument(store(), m_clock, kindOf(DocKind::PurchaseReturn), commitHeader(DocKind::PurchaseReturn),
                       Payment{0});
        QCOMPARE(stockOf(store(), "1001"), left);
        QCOMPARE(store().scalar("select count(*) from purthD").toInt(), 1);
    }

    void saleReturnRaisesStockAndKeepsTheCost()
    {
        QVERIFY(add(store(), DocKind::SaleReturn, "1001", "2", "9.5", "0.8"));
        // Stock rises to 10 + 2 = 12. The master keeps 19 before discount, 15.2 after it, and the
        // cost 2 × 3.2 = 6.4.
        commitDocument(store(), m_clock, kindOf(DocKind::SaleReturn), commitHeader(DocKind::SaleReturn, 0.8),
                       Payment{15.2});
        QCOMPARE(stockOf(store(), "1001"), 12.0);
        const QVariantMap m = store().rows("select * from salethM").first();
        QCOMPARE(m.value("单据金额").toDouble(), 19.0);
        QCOMPARE(m.value("折后金额").toDouble(), 15.2);
        QCOMPARE(m.value("合计成本").toDouble(), 6.4);
    }

    void transferLeavesStockAsItIs()
    {
        QVERIFY(add(store(), DocKind::Transfer, "1001", "5", "3.2"));
        // The party 门市仓库 becomes the master's receiving warehouse, and the single 仓库数量 column
        // stays at 10.
        commitDocument(store(), m_clock, kindOf(DocKind::Transfer), commitHeader(DocKind::Transfer, 1, "门市仓库"));
        QCOMPARE(stockOf(store(), "1001"), 10.0);
        const QVariantMap m = store().rows("select * from moveM").first();
        QCOMPARE(m.value("调出仓库").toString(), QString("主仓库"));
        QCOMPARE(m.value("调入仓库").toString(), QString("门市仓库"));
        QCOMPARE(m.value("合计数量").toDouble(), 5.0);
        const QVariantMap d = store().rows("select * from moveD").first();
        QCOMPARE(d.value("调出仓库").toString(), QString("主仓库"));
        QCOMPARE(d.value("调入仓库").toString(), QString("对方")); // the box as it stood when the line was added
    }

    void emptyTransferAndWriteOffStoreAMasterRowOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("transfer") << int(DocKind::Transfer);
        QTest::newRow("write-off") << int(DocKind::WriteOff);
    }
    void emptyTransferAndWriteOffStoreAMasterRowOnly()
    {
        QFETCH(int, kind);
        const DocumentKind& k = kindOf(DocKind(kind));
        // Commits with no working lines at all. The kind still writes one master row with 合计数量 0
        // and no detail row, and stock is untouched.
        commitDocument(store(), m_clock, k, commitHeader(DocKind(kind)));
        QCOMPARE(store().scalar("select count(*) from " + k.master).toInt(), 1);
        QCOMPARE(store().scalar("select 合计数量 from " + k.master).toDouble(), 0.0);
        QCOMPARE(store().scalar("select count(*) from " + k.detail).toInt(), 0);
        QCOMPARE(stockOf(store(), "1001"), 10.0);
    }

    void writeOffLowersStockByEveryLine()
    {
        QVERIFY(add(store(), DocKind::WriteOff, "2002", "2", "1"));
        // The first document takes 5 − 2 = 3. The second, with running number 2, takes 2 and 1.5
        // more: 3 − 3.5 = −0.5. badD then holds three rows across both documents.
        commitDocument(store(), m_clock, kindOf(DocKind::WriteOff), commitHeader(DocKind::WriteOff));
        QCOMPARE(stockOf(store(), "2002"), 3.0);
        QVERIFY(add(store(), DocKind::WriteOff, "2002", "2", "1"));
        QVERIFY(add(store(), DocKind::WriteOff, "2002", "1.5", "1"));
        commitDocument(store(), m_clock, kindOf(DocKind::WriteOff), commitHeader(DocKind::WriteOff, 1, {}, 2));
        QCOMPARE(stockOf(store(), "2002"), -0.5);
        QCOMPARE(store().scalar("select count(*) from badD").toInt(), 3);
    }

    void discountZeroWritesNothing()
    {
        QVERIFY(add(store(), DocKind::WriteOff, "2002", "2", "1"));
        // A header discount of 0 makes commitDocument throw CommitRefused before anything is
        // written. No badM row appears, stock stays 5, and the working line is still there to
        // correct.
        QVERIFY_THROWS_EXCEPTION(CommitRefused, commitDocument(store(), m_clock, kindOf(DocKind::WriteOff),
                                                               commitHeader(DocKind::WriteOff, 0)));
        QCOMPARE(store().scalar("select count(*) from badM").toInt(), 0);
        QCOMPARE(stockOf(store(), "2002"), 5.0);
        QCOMPARE(workingLineCount(store(), kindOf(DocKind::WriteOff)), 1);
    }

    void heldReturnIsListedOnlyForItsOwnKind()
    {
        QVERIFY(add(store(), DocKind::PurchaseReturn, "1001", "1", "3"));
        // The held document keeps the number its lines were added under: the prefix plus the fixed
        // tail from add.
        QVERIFY(holdDocument(store(), kindOf(DocKind::PurchaseReturn), QDate(2026, 3, 15)));
        // Every kind is asked, and only the purchase-return kind lists the held document.
        for (const DocumentKind& k : documentKinds()) {
            const QList<QVariantMap> held = heldDocuments(store(), k);
            QCOMPARE(held.size(), k.kind == DocKind::PurchaseReturn ? 1 : 0);
            if (!held.isEmpty())
                QCOMPARE(held.first().value("单据编号").toString(), QString("JT2026031500001"));
        }
    }

    void noteTextsFollowTheKind()
    {
        // The shop parameters fill the name, remark, address, phone and fax keys unchanged.
        sysparams::SysParams shop;
        shop.companyName = "溪茗超市";
        shop.remark = "备注文字";
        shop.address = "溪茗路88号";
        shop.phone = "0571-1";
        shop.fax = "0571-2";
        const NoteHeader h{"DB2026031500001", "门市仓库", "主仓库", "2", "2026-03-15"};
        // For a transfer, the header's party goes to gys, the warehouse to ck, the operator to zd
        // and the date to rq. A write-off has no party and gets no gys key at all.
        QMap<QString, QString> t = noteTexts(shop, kindOf(DocKind::Transfer), h);
        QCOMPARE(t.value("djbh"), QString("DB2026031500001"));
        QCOMPARE(t.value("gys"), QString("门市仓库"));
        QCOMPARE(t.value("ck"), QString("主仓库"));
        QCOMPARE(t.value("zd"), QString("2"));
        QCOMPARE(t.value("rq"), QString("2026-03-15"));
        QCOMPARE(t.value("csmc"), QString("溪茗超市"));
        QCOMPARE(t.value("rem"), QString("备注文字"));
        QCOMPARE(t.value("dz"), QString("溪茗路88号"));
        QCOMPARE(t.value("dh"), QString("0571-1"));
        QCOMPARE(t.value("fax"), QString("0571-2"));
        t = noteTexts(shop, kindOf(DocKind::WriteOff), h);
        QVERIFY(!t.contains("gys"));
    }

    void documentDates()
    {
        // Only year-month-day with dashes is accepted, and only for a day that exists in its
        // month. Other layouts and the empty string are refused.
        QVERIFY(isDocumentDate("2026-03-15"));
        QVERIFY(!isDocumentDate("2026-02-30"));
        QVERIFY(!isDocumentDate("15/03/2026"));
        QVERIFY(!isDocumentDate(""));
    }
};

QTEST_GUILESS_MAIN(TestEntryLines)
#include "tst_entrylines.moc"
