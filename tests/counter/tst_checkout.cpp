// Taking payment and committing documents: the master row, stock, member
// amount and detail lines in one transaction; the checkout window's paid
// box, debt question, void and back; the drawer, display and receipt.

#include "testsupport.h"

#include "documents/ui/gzform.h"
#include "counter/ui/spxsform.h"
#include "documents/documentcommit.h"
#include "documents/numbering.h"
#include "store/numbers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <limits>

using namespace xmpos;
using test::child;

namespace {

// Shorthand for the shared description of a document kind: its working, detail and master tables
// and its checkoutTag.
const DocumentKind& kindOf(DocKind k) { return documentKind(k); }

// The lowest product code in the filled sample catalogue, used where any existing product will do.
QString firstCode(Store& s) { return s.scalar("select min(编号) from goods").toString(); }

double stockOf(Store& s, const QString& code)
{
    // Trims both sides, so a code stored with blanks around it still matches (stockFindsItsProduct
    // relies on this).
    return s.scalar("select 仓库数量 from goods where trim(编号) = trim(:bh)", {{"bh", code}}).toDouble();
}

// Puts one line into the kind's working table, where lines wait until commitDocument copies them
// to the detail table. The number defaults to DOC1, the same default header() uses, so line and
// header match unless a test sets both.
void addLine(Store& s, const DocumentKind& kind, const QString& code, double quantity, double amount,
             const QString& number = "DOC1")
{
    s.exec(QString("insert into %1 (编号, 名称, 数量, 金额, 折扣, 单据编号) values (:bh, '测试', :sl, :je, 1, :dh)")
               .arg(kind.working),
           {{"bh", code}, {"sl", quantity}, {"je", amount}, {"dh", number}});
}

// A header that commits as it is: operator 2, a fixed valid date, the main warehouse and discount
// 1. Each refusal test changes one field of it.
DocumentHeader header(const QString& number = "DOC1", const QString& party = "顾客", double discount = 1)
{
    DocumentHeader h;
    h.number = number;
    h.operatorId = "2";
    h.date = "2026-03-15";
    h.party = party;
    h.warehouse = "主仓库";
    h.discount = discount;
    return h;
}

// The table name is pasted into the SQL, so only table names from the tests themselves are passed.
int count(Store& s, const QString& table) { return s.scalar(QString("select count(*) from %1").arg(table)).toInt(); }

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Clears sp, types the code and ends with Return, as a scanner sends it.
void scan(QLineEdit* sp, const QString& code)
{
    sp->setFocus();
    sp->clear();
    QTest::keyClicks(sp, code);
    QTest::keyClick(sp, Qt::Key_Return);
}

} // namespace

class TestCheckout : public QObject {
    Q_OBJECT
private slots:
    void paymentCases_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("change");
        QTest::addColumn<double>("debt");
        // Change is paid minus due. When the payment is short, change goes negative and the same
        // figure is stored as debt: 20 − 23.50 = −3.50. An exact payment leaves both at 0.
        QTest::newRow("paid 50 of 23.50") << 50.0 << 26.5 << 0.0;
        QTest::newRow("paid 20 of 23.50, debt") << 20.0 << -3.5 << -3.5;
        QTest::newRow("paid exactly") << 23.5 << 0.0 << 0.0;
    }

    void paymentCases()
    {
        QFETCH(double, paid);
        QFETCH(double, change);
        QFETCH(double, debt);
        test::TestStore store(true);
        // The fixed clock is why the master row's time is exactly 09:30:00.
        FixedClock clock(test::fixedNow());
        addLine(*store, kindOf(DocKind::Sale), firstCode(*store), 1, 23.5);
        commitDocument(*store, clock, kindOf(DocKind::Sale), header(), Payment{paid});
        const QVariantMap m = store->rows("select * from saleM").first();
        QCOMPARE(m.value("来款金额").toDouble(), paid);
        QCOMPARE(m.value("找回金额").toDouble(), change);
        QCOMPARE(m.value("欠款金额").toDouble(), debt);
        QCOMPARE(m.value("还款金额").toDouble(), 0.0);
        QCOMPARE(m.value("折后金额").toDouble(), 23.5);
        QCOMPARE(m.value("时间").toString(), QString("09:30:00"));
        // A row counts as owing when debt plus repayment is below zero; repayment is 0 here, so
        // only the short payment gives 1.
        QCOMPARE(store->scalar("select count(*) from saleM where 欠款金额 + 还款金额 < 0").toInt(), debt < 0 ? 1 : 0);
    }

    void discountedDocumentKeepsBothAmounts()
    {
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        const QString code = firstCode(*store);
        addLine(*store, kindOf(DocKind::Purchase), code, 10, 9);
        addLine(*store, kindOf(DocKind::Purchase), code, 10, 9);
        // The lines sum to 18 after the 0.9 discount, and the stored undiscounted amount is 18 /
        // 0.9 = 20. The quantities 10 + 10 give 合计数量 20.
        commitDocument(*store, clock, kindOf(DocKind::Purchase), header("JH1", "供应商甲", 0.9), Payment{18});
        const QVariantMap m = store->rows("select * from purM").first();
        QCOMPARE(m.value("单据金额").toDouble(), 20.0);
        QCOMPARE(m.value("折后金额").toDouble(), 18.0);
        QCOMPARE(m.value("供应商").toString(), QString("供应商甲"));
        QCOMPARE(m.value("合计数量").toDouble(), 20.0);
    }

    void memberSaleRaisesTheMembersAmount_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<double>("expected");
        // The fixture member starts at 1200.5, and a member sale of 100 raises it to 1300.5. When
        // h.member is false, the amount stays the same although the party's name is the member's.
        QTest::newRow("member sale") << true << 1300.5;
        QTest::newRow("ordinary sale") << false << 1200.5;
    }

    void memberSaleRaisesTheMembersAmount()
    {
        QFETCH(bool, member);
        QFETCH(double, expected);
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        addLine(*store, kindOf(DocKind::Sale), firstCode(*store), 1, 100);
        DocumentHeader h = header("XS1", "周敏");
        h.member = member;
        commitDocument(*store, clock, kindOf(DocKind::Sale), h, Payment{100});
        QCOMPARE(store->scalar("select 累计金额 from member where 姓名 = '周敏'").toDouble(), expected);
    }

    void eachKindMovesStockAndCopiesLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sign");
        // Sign of the stock change per kind, applied to a line of quantity 2. A transfer moves
        // goods between warehouses and leaves the product's total unchanged.
        QTest::newRow("sale") << int(DocKind::Sale) << -1;
        QTest::newRow("sales return") << int(DocKind::SaleReturn) << 1;
        QTest::newRow("purchase") << int(DocKind::Purchase) << 1;
        QTest::newRow("purchase return") << int(DocKind::PurchaseReturn) << -1;
        QTest::newRow("transfer") << int(DocKind::Transfer) << 0;
        QTest::newRow("write-off") << int(DocKind::WriteOff) << -1;
    }

    void eachKindMovesStockAndCopiesLines()
    {
        QFETCH(int, kind);
        QFETCH(int, sign);
        const DocumentKind& k = kindOf(DocKind(kind));
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        const QString code = firstCode(*store);
        const double before = stockOf(*store, code);
        addLine(*store, k, code, 2, 5, "D1");
        // Kinds with an empty checkoutTag take no payment and are committed with nullopt.
        const bool money = !k.checkoutTag.isEmpty();
        commitDocument(*store, clock, k, header("D1", "门市仓库"), money ? std::optional<Payment>(Payment{5})
                                                                        : std::nullopt);
        QCOMPARE(stockOf(*store, code), before + sign * 2);
        QCOMPARE(count(*store, k.master), 1);
        // The detail row takes the header's number, and the working table is emptied.
        QCOMPARE(store->scalar(QString("select 单据编号 from %1").arg(k.detail)).toString(), QString("D1"));
        QCOMPARE(count(*store, k.working), 0);
        QCOMPARE(store->scalar(QString("select 合计数量 from %1").arg(k.master)).toDouble(), 2.0);
        if (DocKind(kind) == DocKind::Transfer) {
            // For a transfer, the header's party becomes the destination warehouse and its
            // warehouse the source.
            const QVariantMap m = store->rows("select * from moveM").first();
            QCOMPARE(m.value("调入仓库").toString(), QString("门市仓库"));
            QCOMPARE(m.value("调出仓库").toString(), QString("主仓库"));
        }
    }

    void commitLeavesTheReservedCounterAlone()
    {
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        // Reserving a number advances the djno counter; committing must not advance it again, and
        // the next reservation is still later than the number just used.
        const QString number = nextDocumentNumber(*store, kindOf(DocKind::Sale), clock.today());
        const int counter = store->scalar("select 销售编号 from djno").toInt();
        addLine(*store, kindOf(DocKind::Sale), firstCode(*store), 1, 3, number);
        commitDocument(*store, clock, kindOf(DocKind::Sale), header(number), Payment{3});
        QCOMPARE(store->scalar("select 销售编号 from djno").toInt(), counter);
        QVERIFY(nextDocumentNumber(*store, kindOf(DocKind::Sale), clock.today()) > number);
    }

    void refusalsWriteNothing()
    {
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        addLine(*store, kindOf(DocKind::Sale), firstCode(*store), 1, 3);
        // A discount of 0 is refused before anything is written.
        QVERIFY_THROWS_EXCEPTION(CommitRefused,
                                 commitDocument(*store, clock, kindOf(DocKind::Sale), header("XS1", "顾客", 0), Payment{3}));
        // A sale committed without any payment is refused.
        QVERIFY_THROWS_EXCEPTION(CommitRefused, commitDocument(*store, clock, kindOf(DocKind::Sale), header()));
        DocumentHeader badDate = header();
        // A date that cannot exist is refused rather than stored.
        badDate.date = "2026-3-45";
        QVERIFY_THROWS_EXCEPTION(CommitRefused,
                                 commitDocument(*store, clock, kindOf(DocKind::Sale), badDate, Payment{3}));
        QCOMPARE(count(*store, "saleM"), 0);
        // After three refusals there is no master row, and the line is still waiting in the
        // working table.
        QCOMPARE(count(*store, "sale"), 1);
    }

    void failureAfterTheMasterRowRollsEverythingBack()
    {
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        const QString code = firstCode(*store);
        const double before = stockOf(*store, code);
        addLine(*store, kindOf(DocKind::Sale), code, 2, 6);
        // A detail table of another shape makes the copy of the lines fail
        // after the master row and the stock have been written.
        store->exec("create temp table saleD (x integer)");
        QVERIFY_THROWS_EXCEPTION(StoreError, commitDocument(*store, clock, kindOf(DocKind::Sale), header(), Payment{6}));
        // The temporary schema is named differently on the server and in the file.
        store->exec(test::onServer() ? "drop table pg_temp.saleD" : "drop table temp.saleD");
        QCOMPARE(count(*store, "saleM"), 0);
        QCOMPARE(stockOf(*store, code), before);
        QCOMPARE(count(*store, "sale"), 1);
        // Because the rollback kept the working line, the same commit now succeeds and moves the
        // stock exactly once.
        commitDocument(*store, clock, kindOf(DocKind::Sale), header(), Payment{6});
        QCOMPARE(stockOf(*store, code), before - 2);
    }

    void stockFindsItsProduct()
    {
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        const QString code = firstCode(*store);
        const double before = stockOf(*store, code);
        // A code stored with blanks around it is still found; a product that
        // has gone changes nothing and does not stop the commit.
        store->exec("update goods set 编号 = ' ' || 编号 || '  ' where 编号 = :bh", {{"bh", code}});
        addLine(*store, kindOf(DocKind::Purchase), code, 3, 3);
        addLine(*store, kindOf(DocKind::Purchase), "NO-SUCH-PRODUCT", 1, 1);
        commitDocument(*store, clock, kindOf(DocKind::Purchase), header("JH1", "供应商"), Payment{4});
        QCOMPARE(stockOf(*store, code), before + 3);
        // Both lines reach the detail table, including the one whose product does not exist.
        QCOMPARE(count(*store, "purD"), 2);
    }

    void twoStationsSellingOneProductBothCount()
    {
        test::TestStore store(true);
        auto other = store.openAnother();
        FixedClock clock(test::fixedNow());
        const QString code = firstCode(*store);
        const double before = stockOf(*store, code);
        addLine(*store, kindOf(DocKind::Sale), code, 1, 3, "XS-A");
        addLine(*other, kindOf(DocKind::Sale), code, 4, 12, "XS-B");
        commitDocument(*store, clock, kindOf(DocKind::Sale), header("XS-A"), Payment{3});
        commitDocument(*other, clock, kindOf(DocKind::Sale), header("XS-B"), Payment{12});
        // Each connection's commit subtracts its own quantity, so 1 + 4 = 5 leaves the stock, with
        // neither change lost.
        QCOMPARE(stockOf(*store, code), before - 5);
        QCOMPARE(count(*store, "saleD"), 2);
    }

    // What no document may carry, whatever window let it through.
    void commitRefusesFiguresThatAreNotAmounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("paid");
        const double inf = std::numeric_limits<double>::infinity();
        // Each row holds one figure that cannot be stored as an amount: a quantity of 1e308, an
        // infinite amount, 2e9 beyond the limit, a huge or infinite payment, or an infinite
        // quantity.
        QTest::newRow("purchase of 1e308 x 2") << int(DocKind::Purchase) << 1e308 << inf << 10.0;
        QTest::newRow("sale line of 1e308") << int(DocKind::Sale) << 1e308 << 3.0 << 3.0;
        QTest::newRow("amount beyond the limit") << int(DocKind::SaleReturn) << 1.0 << 2e9 << 2e9;
        QTest::newRow("paid 1e308") << int(DocKind::Sale) << 1.0 << 3.0 << 1e308;
        QTest::newRow("paid infinite") << int(DocKind::Sale) << 1.0 << 3.0 << inf;
        QTest::newRow("write-off of an infinite quantity") << int(DocKind::WriteOff) << -inf << 1.0 << 0.0;
    }
    // Every case is refused with kAmountsOutOfRange and writes nothing: no master or detail row,
    // the working line kept, and the stock unchanged.
    void commitRefusesFiguresThatAreNotAmounts()
    {
        QFETCH(int, kind);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(double, paid);
        const DocumentKind& k = kindOf(DocKind(kind));
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        const QString code = firstCode(*store);
        const double before = stockOf(*store, code);
        addLine(*store, k, code, quantity, amount);
        const bool money = !k.checkoutTag.isEmpty();
        try {
            commitDocument(*store, clock, k, header(), money ? std::optional<Payment>(Payment{paid}) : std::nullopt);
            QFAIL("committed");
        } catch (const CommitRefused& e) {
            QCOMPARE(e.message(), QString(kAmountsOutOfRange));
        }
        QCOMPARE(count(*store, k.master), 0);
        QCOMPARE(count(*store, k.detail), 0);
        QCOMPARE(count(*store, k.working), 1);
        QCOMPARE(stockOf(*store, code), before);
    }

    void commitRefusesANegativePayment_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sale") << int(DocKind::Sale);
        QTest::newRow("sales return") << int(DocKind::SaleReturn);
        QTest::newRow("purchase") << int(DocKind::Purchase);
    }
    // A negative payment is refused with kPaidNegative for each kind that takes money, and the
    // line stays in the working table.
    void commitRefusesANegativePayment()
    {
        QFETCH(int, kind);
        const DocumentKind& k = kindOf(DocKind(kind));
        test::TestStore store(true);
        FixedClock clock(test::fixedNow());
        addLine(*store, k, firstCode(*store), 1, 3);
        try {
            commitDocument(*store, clock, k, header(), Payment{-5});
            QFAIL("committed");
        } catch (const CommitRefused& e) {
            QCOMPARE(e.message(), QString(kPaidNegative));
        }
        QCOMPARE(count(*store, k.master), 0);
        QCOMPARE(count(*store, k.working), 1);
    }

    // ------------------------------------------------------------ the window

    // Typed into the paid box after PageDown, as a cashier (or a scanner) does.
    void paidBoxRefusesWhatCannotBeCash_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("maxChange"); // [counter] maxchange in xmpos.ini; empty: none there
        QTest::addColumn<QString>("message");   // part of the refusal; empty: accepted and committed
        // A 13-digit barcode has more than 7 integer digits, so it is refused as cash.
        QTest::newRow("a barcode scanned into it") << "6920000010028" << "" << "超过 7 位整数，不可能是收取的现金";
        QTest::newRow("eight digits") << "12345678" << "" << "“12345678”超过 7 位整数";
        QTest::newRow("1e308") << "1e308" << "" << "“1e308”不是可以接受的数值";
        QTest::newRow("inf") << "inf" << "" << "“inf”不是有效的金额";
        QTest::newRow("nan") << "nan" << "" << "“nan”不是有效的金额";
        // With the default ceiling of 2000.00, paying 2100 gives change above it, while paying
        // 2000 does not.
        QTest::newRow("change above 2000.00") << "2100" << "" << "超过找零上限 2000.00 元，请检查实收金额是否输错";
        QTest::newRow("change within 2000.00") << "2000" << "" << "";
        QTest::newRow("ceiling from xmpos.ini") << "600" << "500" << "超过找零上限 500.00 元";
        QTest::newRow("ceiling raised in xmpos.ini") << "2100" << "5000" << "";
        // A ceiling that cannot be read as a number falls back to the 2000.00 default.
        QTest::newRow("unreadable ceiling: the default") << "2100" << "lots" << "超过找零上限 2000.00 元";
        // Refused before any debt question: Yes to it must not let them through.
        QTest::newRow("negative") << "-5" << "" << "实收金额不能是负数";
        QTest::newRow("one fen below nothing") << "-0.01" << "" << "实收金额不能是负数";
        // A long paste is quoted by its start, so the verdict after it is read whole.
        QTest::newRow("long paste") << QString(5000, '1') << "" << "“1111111111111111…”不是有效的金额";
        QTest::newRow("long text") << QString(300, 'x') << "" << "“xxxxxxxxxxxxxxxx…”不是有效的金额";
    }
    void paidBoxRefusesWhatCannotBeCash()
    {
        QFETCH(QString, typed);
        QFETCH(QString, maxChange);
        QFETCH(QString, message);
        QTemporaryDir devicesDir;
        const QString pdfDir = QDir(devicesDir.path()).filePath("printed");
        const QString drawer = QDir(devicesDir.path()).filePath("lp0");
        test::StationSetup setup;
        setup.ini = {{"printer/pdffolder", pdfDir}, {"devices/cashdrawer", drawer}};
        if (!maxChange.isEmpty())
            setup.ini.insert("counter/maxchange", maxChange);
        setup.layouts = {"xpdy.fr3"};
        test::TestApp app(setup);
        // Turns on printing at checkout and the drawer, so an accepted payment must show up as
        // drawer bytes and a PDF.
        app.store().exec("update sysset set 过帐并打印 = 1, 钱箱 = 1");
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        scan(child<QLineEdit>(sale, "sp"), firstCode(app.store()));

        messages::Script script;
        script.answer(true); // a debt, were it asked, is allowed
        bool drove = false;
        QString focusAfter;
        // PageDown opens the checkout and only returns once it has closed. The timer's lambda runs
        // inside that wait and types into fkedit, and drove then proves it ran.
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), typed);
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            // Recorded after the first Enter: a refused payment must leave focus in fkedit.
            focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // A second Enter commits only what was accepted.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            drove = true;
            // Escape closes a checkout left open by a refusal, so PageDown can return.
            if (gz.isVisible())
                QTest::keyClick(&gz, Qt::Key_Escape);
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        QVERIFY(drove);
        if (message.isEmpty()) {
            QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
            QCOMPARE(count(app.store(), "saleM"), 1);
            // An accepted payment commits, writes these bytes to the drawer file and prints one
            // PDF.
            QCOMPARE(fileBytes(drawer), QByteArray::fromHex("1b70003cff"));
            QCOMPARE(QDir(pdfDir).entryList({"*.pdf"}).size(), 1);
            return;
        }
        QVERIFY(!script.shown().isEmpty());
        QVERIFY2(script.shown().first().text.contains(message), qPrintable(script.shown().first().text));
        // The first message is the refusal, shown as a warning, and nothing reaches the drawer,
        // the printer or saleM.
        QCOMPARE(script.shown().first().icon, messages::Icon::Warning);
        QCOMPARE(focusAfter, QString("fkedit"));
        QCOMPARE(count(app.store(), "saleM"), 0);
        QCOMPARE(count(app.store(), "sale"), 1);
        QVERIFY(!QFile::exists(drawer));
        QVERIFY(!QDir(pdfDir).exists() || QDir(pdfDir).entryList({"*.pdf"}).isEmpty());
    }

    // Short payment accepted as a debt: one Enter then commits.
    void saleOnCreditCommitsWithOneEnter()
    {
        test::TestApp app;
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        scan(child<QLineEdit>(sale, "sp"), firstCode(app.store()));
        const double due = child<QLineEdit>(sale, "je")->text().toDouble();
        // A due above 1 makes a payment of 1 short, so the debt question is asked.
        QVERIFY(due > 1);
        messages::Script script;
        script.answer(true);
        bool drove = false;
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "1");
            // Enter: the payment is accepted after Yes to the debt question.
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QCOMPARE(script.lastText(), QString("是否允许欠款？"));
            // Change shows 1 − due, a negative figure formatted as money.
            QCOMPARE(child<QLineEdit>(gz, "zhedit")->text(), formatMoney(1 - due));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // commits
            drove = true;
            if (gz.isVisible())
                gz.reject();
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        QVERIFY(drove);
        // The debt question is the only message shown, and the stored debt equals the negative
        // change.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(count(app.store(), "saleM"), 1);
        QCOMPARE(app.store().scalar("select 欠款金额 from saleM").toDouble(), 1 - due);
        QCOMPARE(child<SumGrid>(sale, "spgrid")->rowCount(), 0);
    }

    void paidBoxRules()
    {
        test::TestApp app;
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        scan(child<QLineEdit>(sale, "sp"), firstCode(app.store()));
        auto& gz = app.windows().get<TGzForm>();
        // prepare fills the checkout from the sale window without showing it, so each button and
        // check can be called directly.
        QVERIFY(gz.prepare(sale));
        QCOMPARE(gz.windowTitle(), QString("销售结账"));
        QCOMPARE(child<QLabel>(gz, "lb1")->text(), QString("应收金额"));
        QCOMPARE(child<QLabel>(gz, "lb2")->text(), QString("实收金额"));
        QCOMPARE(child<QLabel>(gz, "gztype")->text(), QString("spxs"));
        QCOMPARE(child<QLineEdit>(gz, "dzedit")->text(), child<QLineEdit>(sale, "je")->text());
        const double due = child<QLineEdit>(sale, "je")->text().toDouble();

        messages::Script script;
        // An empty paid box is refused.
        QVERIFY(!gz.TbtnClick());
        QCOMPARE(script.lastText(), QString("付款金额不能为空！"));

        child<QLineEdit>(gz, "fkedit")->setText("abc");
        QVERIFY(!gz.fkeditExit());
        QVERIFY(script.lastText().contains("不是有效的金额"));
        // Unreadable text is refused and left in the box as typed.
        QCOMPARE(child<QLineEdit>(gz, "fkedit")->text(), QString("abc"));

        child<QLineEdit>(gz, "fkedit")->setText("1");
        // Until answer(true), the script answers questions with No, so the short payment is not
        // accepted and no change is shown.
        QVERIFY(!gz.fkeditExit()); // the debt question answered No
        QCOMPARE(script.shown().last().text, QString("是否允许欠款？"));
        QVERIFY(child<QLineEdit>(gz, "zhedit")->text().isEmpty());

        script.answer(true);
        child<QLineEdit>(gz, "fkedit")->setText("1");
        QVERIFY(gz.fkeditExit());
        // An accepted payment is rewritten with two decimals.
        QCOMPARE(child<QLineEdit>(gz, "fkedit")->text(), QString("1.00"));
        QCOMPARE(child<QLineEdit>(gz, "zhedit")->text(), formatMoney(1 - due));
        // Accepting a payment does not commit; only Tbtn does.
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 0);
    }

    void voidAndBackLeaveTheStoreAlone()
    {
        test::TestApp app;
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        const QString code = firstCode(app.store());
        const double before = stockOf(app.store(), code);
        scan(child<QLineEdit>(sale, "sp"), code);
        const QString number = child<QLineEdit>(sale, "rkbh")->text();
        const int counter = app.store().scalar("select 销售编号 from djno").toInt();
        auto& gz = app.windows().get<TGzForm>();

        QVERIFY(gz.prepare(sale));
        // Bbtn closes the checkout and the lines stay.
        gz.BbtnClick();
        QCOMPARE(count(app.store(), "sale"), 1);

        messages::Script script;
        QVERIFY(gz.prepare(sale));
        // Dbtn asks first, and the No answer keeps the lines.
        gz.DbtnClick(); // answered No: the lines stay
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔销售记录吗?"));
        QCOMPARE(count(app.store(), "sale"), 1);

        script.answer(true);
        QVERIFY(gz.prepare(sale));
        gz.DbtnClick();
        QCOMPARE(count(app.store(), "sale"), 0);
        QCOMPARE(child<SumGrid>(sale, "spgrid")->rowCount(), 0);
        QCOMPARE(child<QLineEdit>(sale, "rkbh")->text(), number);
        QCOMPARE(count(app.store(), "saleM"), 0);
        QCOMPARE(count(app.store(), "saleD"), 0);
        QCOMPARE(stockOf(app.store(), code), before);
        // A void deletes only the working lines: the document number, the stock and the djno
        // counter stay as they were.
        QCOMPARE(app.store().scalar("select 销售编号 from djno").toInt(), counter);
    }

    void zeroDiscountNeverOpensTheCheckout()
    {
        test::TestApp app;
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        scan(child<QLineEdit>(sale, "sp"), firstCode(app.store()));
        child<QLineEdit>(sale, "zk")->setText("0");
        messages::Script script;
        // A discount of 0 in the sale window stops prepare, so the checkout never opens.
        QVERIFY(!app.windows().get<TGzForm>().prepare(sale));
        QVERIFY(script.lastText().contains("折扣不能为0"));
    }

    void saleFromScanToReceipt()
    {
        QTemporaryDir devicesDir;
        const QString pdfDir = QDir(devicesDir.path()).filePath("printed");
        const QString drawer = QDir(devicesDir.path()).filePath("lp0");
        const QString display = QDir(devicesDir.path()).filePath("ttyS1");
        test::StationSetup setup;
        setup.ini = {{"printer/pdffolder", pdfDir}, {"devices/cashdrawer", drawer}, {"devices/com2", display}};
        setup.layouts = {"xpdy.fr3"};
        test::TestApp app(setup);
        app.store().exec("update sysset set 过帐并打印 = 1, 钱箱 = 1, 客显 = 1, COM = 'COM2'");
        const QStringList codes = {app.store().scalar("select 编号 from goods where 名称 = '可口可乐'").toString(),
                                   app.store().scalar("select 编号 from goods where 名称 = '雪碧'").toString()};
        const double stock = stockOf(app.store(), codes[0]);

        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        const QString number = child<QLineEdit>(sale, "rkbh")->text();
        scan(child<QLineEdit>(sale, "sp"), codes[0]);
        scan(child<QLineEdit>(sale, "sp"), codes[1]);
        // The two products scanned come to 6.00, so paying 10 below gives change of 4.00.
        QCOMPARE(child<QLineEdit>(sale, "je")->text(), QString("6.00"));

        messages::Script script;
        bool drove = false;
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "10");
            // Enter accepts: change, drawer, receipt.
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QCOMPARE(child<QLineEdit>(gz, "zhedit")->text(), QString("4.00"));
            // After Enter, focus is on Tbtn, so a second Enter commits.
            QVERIFY(child<QPushButton>(gz, "Tbtn")->hasFocus());
            QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return); // commits
            drove = true;
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        QVERIFY(drove);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));

        const QVariantMap m = app.store().rows("select * from saleM").first();
        QCOMPARE(m.value("单据编号").toString(), number);
        QCOMPARE(m.value("来款金额").toDouble(), 10.0);
        QCOMPARE(m.value("找回金额").toDouble(), 4.0);
        QCOMPARE(count(app.store(), "saleD"), 2);
        QCOMPARE(stockOf(app.store(), codes[0]), stock - 1);

        QCOMPARE(QDir(pdfDir).entryList({"*.pdf"}).size(), 1);
        QCOMPARE(fileBytes(drawer), QByteArray::fromHex("1b70003cff"));
        // The customer display file receives the total 6.00 between these control bytes.
        QCOMPARE(fileBytes(display), QByteArray("\x0c\x1bQA6.00\r"));

        // The sale window is ready for the next customer.
        QVERIFY(child<QLineEdit>(sale, "rkbh")->text() > number);
        QCOMPARE(child<SumGrid>(sale, "spgrid")->rowCount(), 0);
        QCOMPARE(child<QLineEdit>(sale, "gys")->text(), QString("顾客"));
        QVERIFY(!sale.isMemberSale());
    }

    void unusableDrawerSkipsTheReceiptButTheSaleCommits()
    {
        QTemporaryDir dir;
        const QString pdfDir = QDir(dir.path()).filePath("printed");
        test::StationSetup setup;
        // The drawer path is in a folder that does not exist, so the drawer cannot be opened.
        setup.ini = {{"printer/pdffolder", pdfDir}, {"devices/cashdrawer", "/nonexistent-folder/lp0"}};
        setup.layouts = {"xpdy.fr3"};
        test::TestApp app(setup);
        app.store().exec("update sysset set 过帐并打印 = 1, 钱箱 = 1");
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        scan(child<QLineEdit>(sale, "sp"), firstCode(app.store()));
        auto& gz = app.windows().get<TGzForm>();
        QVERIFY(gz.prepare(sale));
        messages::Script script;
        child<QLineEdit>(gz, "fkedit")->setText("100");
        QVERIFY(gz.fkeditExit());
        QCOMPARE(script.shown().size(), 1);
        // The single message names the drawer, and no receipt is printed.
        QVERIFY(script.lastText().contains("钱箱"));
        QVERIFY(!QDir(pdfDir).exists() || QDir(pdfDir).entryList({"*.pdf"}).isEmpty());
        // The sale still commits after the drawer failed.
        QVERIFY(gz.TbtnClick());
        QCOMPARE(count(app.store(), "saleM"), 1);
    }
};

XMPOS_TEST_MAIN(TestCheckout)
#include "tst_checkout.moc"
