// Reprinting a committed sale's receipt: the list of sales, the lines of the
// one under the cursor, the receipt's named objects, and F2 printing.

#include "testsupport.h"

#include "counter/reprint.h"
#include "counter/ui/dyxpform.h"
#include "documents/documentcommit.h"
#include "store/clock.h"
#include "print/printerror.h"
#include "widgets/sumgrid.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableView>

using namespace xmpos;

namespace {

// Writes a committed sale header with fixed totals: 25.5 billed, 24.25 after discount, 50
// tendered, 25.75 change, till 03. The total quantity equals the number of lines. It then writes
// one saleD line per pair, each with quantity 1 and price and amount both equal to the pair's
// number. Lines are inserted in the order given.
void addSale(Store& store, const QString& number, const QString& date, const QString& time,
             const QList<QPair<QString, double>>& lines, const QString& operatorId = "9")
{
    store.exec("insert into saleM (单据编号, 单据金额, 折后金额, 欠款金额, 还款金额, 来款金额, 找回金额, 合计数量, "
               "合计成本, 工号, 日期, 时间, 客户, 机号) values (:bh, :je, :zh, 0, 0, :lk, :zl, :sl, 0, :gh, :rq, :sj, "
               "'顾客', '03')",
               {{"bh", number},
                {"je", 25.5},
                {"zh", 24.25},
                {"lk", 50},
                {"zl", 25.75},
                {"sl", double(lines.size())},
                {"gh", operatorId},
                {"rq", date},
                {"sj", time}});
    for (const auto& line : lines)
        store.exec("insert into saleD (编号, 名称, 型号, 规格, 数量, 单位, 售价, 金额, 折扣, 成本, 单据编号, 客户) "
                   "values (:bh, :mc, '', '', 1, '个', :sj, :sj, 1, 0, :djbh, '顾客')",
                   {{"bh", line.first}, {"mc", "商品" + line.first}, {"sj", line.second}, {"djbh", number}});
}

// Sets the shop's name, address, phone and receipt note. It adds three sales: one on the 14th and
// two on the 15th, where 00002 has the earlier time (07:00) than 00001 (08:00). 00002's lines are
// inserted as B, A, C.
void addSales(Store& store)
{
    store.exec("update sysset set 公司名称 = '溪茗超市', 地址 = '溪茗路88号', 电话 = '0571-88886666', "
               "POS说明 = '谢谢惠顾，欢迎再来'");
    addSale(store, "XS2026031400001", "2026-03-14", "18:00:00", {{"C", 3}});
    addSale(store, "XS2026031500001", "2026-03-15", "08:00:00", {{"D", 4}});
    addSale(store, "XS2026031500002", "2026-03-15", "07:00:00", {{"B", 2}, {"A", 1.5}, {"C", 22}});
}

// Reads one field from every row of the grid's model, in model order.
QStringList column(const SumGrid* grid, const QString& field)
{
    QStringList values;
    for (const QVariantMap& r : grid->model()->rows())
        values << r.value(field).toString();
    return values;
}

// Receipt layouts are read from the source tree named by XMPOS_SOURCE_DIR.
QString layoutsDir() { return QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts"); }

} // namespace

class TestReprint : public QObject {
    Q_OBJECT
private slots:
    // Sales are numbered XS2026030100001 to XS2026030500001, one per day. Newest first they run
    // 05, 04, 03, 02, 01. Arguments (1, 2) skip one and take two, giving 04 and 03. (4, 10) skips
    // four and finds only 01.
    void salesListComesInPagesNewestFirst()
    {
        test::TestStore store;
        for (int day = 1; day <= 5; ++day)
            addSale(*store, QString("XS2026030%1").arg(day) + "00001", QString("2026-03-0%1").arg(day), "09:00:00",
                    {{"A", 1}});
        QStringList numbers;
        for (const QVariantMap& r : counter::reprintSalesPage(*store, 1, 2))
            numbers << r.value("单据编号").toString();
        QCOMPARE(numbers, QStringList({"XS2026030400001", "XS2026030300001"}));
        QCOMPARE(counter::reprintSalesPage(*store, 4, 10).size(), 1);
    }

    void salesNewestFirstAndLinesAsScanned()
    {
        test::TestStore store(true);
        addSales(*store);
        const auto sales = counter::reprintSalesPage(*store, 0, 100);
        QStringList numbers;
        for (const QVariantMap& s : sales)
            numbers << s.value("单据编号").toString();
        // Within one day the highest number comes first, whatever the time.
        QCOMPARE(numbers, QStringList({"XS2026031500002", "XS2026031500001", "XS2026031400001"}));
        QStringList codes;
        for (const QVariantMap& l : counter::reprintLines(*store, "XS2026031500002"))
            codes << l.value("编号").toString();
        // The customer saw B, A and C scanned: the copy lists them so.
        QCOMPARE(codes, QStringList({"B", "A", "C"}));
        // Quotes in the number are matched as a plain value and find nothing. Were they spliced
        // into the query, the or-clause would match every line.
        QVERIFY(counter::reprintLines(*store, "XS' or '1'='1").isEmpty());
    }

    void receiptTextsFromTheStoredSale()
    {
        test::TestStore store(true);
        addSales(*store);
        const QVariantMap sale = counter::reprintSalesPage(*store, 0, 100).first();
        // Maps each receipt object name to its text, taking values from the stored sale row and
        // the shop parameters.
        const auto texts = counter::receiptTexts(sale, counter::shopParameters(*store));
        QCOMPARE(texts.value("mc"), QString("溪茗超市"));
        QCOMPARE(texts.value("dz"), QString("溪茗路88号"));
        QCOMPARE(texts.value("tel"), QString("0571-88886666"));
        // The sale's own till and cashier, not this station's or the operator reprinting it.
        QCOMPARE(texts.value("th"), QString("03"));
        QCOMPARE(texts.value("syy"), QString("9"));
        QCOMPARE(texts.value("sj"), QString("2026-03-15 07:00:00"));
        QCOMPARE(texts.value("dh"), QString("XS2026031500002"));
        // 合计数量 of 3 lines prints with two decimals. ysje is the discounted 24.25, not the billed
        // 25.5. ssje and zhje are the tendered 50 and the change 25.75.
        QCOMPARE(texts.value("zjs"), QString("3.00"));
        QCOMPARE(texts.value("ysje"), QString("24.25"));
        QCOMPARE(texts.value("ssje"), QString("50.00"));
        QCOMPARE(texts.value("zhje"), QString("25.75"));
        QCOMPARE(texts.value("sm"), QString("谢谢惠顾，欢迎再来"));

        // A weighed quantity keeps its grams.
        store->exec("update saleM set 合计数量 = 5.259 where 单据编号 = 'XS2026031500002'");
        const QVariantMap weighed = counter::reprintSalesPage(*store, 0, 100).first();
        // Three decimals survive: 5.259 is not rounded to 5.26.
        QCOMPARE(counter::receiptTexts(weighed, counter::shopParameters(*store)).value("zjs"), QString("5.259"));
    }

    // A committed sale keeps its lines in the order they were scanned.
    void committedSaleKeepsTheScanOrder()
    {
        test::TestStore store(true);
        for (const char* code : {"Z9", "A1", "M5"})
            store->exec("insert into sale (编号, 名称, 数量, 售价, 金额, 折扣, 单据编号) "
                        "values (:bh, :bh, 1, 2, 2, 1, 'XS2026031500009')",
                        {{"bh", code}});
        // Commits the three working lines (2 each) with a payment of 6 under till 02 and operator
        // 5. The fixed clock keeps the commit time the same on every run.
        DocumentHeader h;
        h.number = "XS2026031500009";
        h.operatorId = "5";
        h.date = "2026-03-15";
        h.till = "02";
        FixedClock clock(test::fixedNow());
        commitDocument(*store, clock, documentKind(DocKind::Sale), h, Payment{6});
        QStringList codes;
        for (const QVariantMap& l : counter::reprintLines(*store, "XS2026031500009"))
            codes << l.value("编号").toString();
        QCOMPARE(codes, QStringList({"Z9", "A1", "M5"}));
        const QVariantMap sale = counter::reprintSalesPage(*store, 0, 1).first();
        const auto texts = counter::receiptTexts(sale, counter::shopParameters(*store));
        // The till and cashier on the reprint are those stored by the commit.
        QCOMPARE(texts.value("th"), QString("02"));
        QCOMPARE(texts.value("syy"), QString("5"));
    }

    void windowListsSalesAndFollowsTheCursor()
    {
        test::TestApp app;
        addSales(app.store());
        auto& w = app.windows().get<TDyxpForm>();
        QCOMPARE(w.windowTitle(), QString("打印销售小票"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "单据编号"),
                 QStringList({"XS2026031500002", "XS2026031500001", "XS2026031400001"}));
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh2"), "编号"), QStringList({"B", "A", "C"}));
        // The lines footer sums 金额 for the selected sale: 2 + 1.5 + 22 = 25.50. The label sits in
        // the 单位 column.
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh2")->footerText("金额"), QString("25.50"));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh2")->footerText("单位"), QString("合计："));
        // Row 2 is the oldest sale, XS2026031400001, so the lines grid reloads to its single line
        // C.
        test::child<SumGrid>(w, "DBGridEh1")->setCurrentRow(2);
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh2"), "编号"), QStringList({"C"}));

        // Each opening reads the list again: the sale just committed is offered.
        w.hide();
        addSale(app.store(), "XS2026031500003", "2026-03-15", "09:00:00", {{"E", 1}});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->rowCount(), 4);
        // Escape closes the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Every code and number shows whole, not cut to "69200000…".
    void codesShowWhole()
    {
        test::TestApp app(false);
        addSale(app.store(), "XS2026031500009", "2026-03-15", "09:00:00",
                {{"6920000010035", 3}, {"6920000010400", 16}});
        auto& w = app.windows().get<TDyxpForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh2"), "编号"), QStringList({"6920000010035", "6920000010400"}));
        const QList<QPair<const SumGrid*, QString>> columns = {{test::child<SumGrid>(w, "DBGridEh2"), "编号"}, {test::child<SumGrid>(w, "DBGridEh1"), "单据编号"}};
        for (const auto& [grid, field] : columns) {
            // Compares each column's width with the view's size hint for that column, for both the
            // line codes and the sale numbers.
            const int c = grid->model()->columnOf(field);
            const int width = grid->view()->columnWidth(c);
            // What the column needs to show its texts whole.
            const int needed = static_cast<QAbstractItemView*>(grid->view())->sizeHintForColumn(c);
            QVERIFY2(width >= needed, qPrintable(QString("%1: %2 < %3").arg(field).arg(width).arg(needed)));
        }
        w.close();
    }

    void receiptFillsTheNamedObjects()
    {
        test::TestApp app;
        addSales(app.store());
        // The receipt looks for cdxp.fr3 in the app's directory, so the layout is copied there.
        QVERIFY(QFile::copy(QDir(layoutsDir()).filePath("cdxp.fr3"), QDir(app.dir()).filePath("cdxp.fr3")));
        app.ctx().session().operatorId = "5";
        auto& w = app.windows().get<TDyxpForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Row 1 is XS2026031500001 at 08:00, whose only line is 商品D.
        test::child<SumGrid>(w, "DBGridEh1")->setCurrentRow(1);
        const print::Document doc = w.receipt().render();
        QCOMPARE(doc.pageCount(), 1);
        const print::Page& page = doc.pages.first();
        QCOMPARE(page.size.width(), 56.0);
        QCOMPARE(page.textOf("mc"), QString("溪茗超市"));
        // Reprinted by operator 5 at this till: the copy still names the sale's cashier and till.
        QCOMPARE(page.textOf("syy"), QString("9"));
        QCOMPARE(page.textOf("th"), QString("03"));
        QCOMPARE(page.textOf("dh"), QString("XS2026031500001"));
        QCOMPARE(page.textOf("sj"), QString("2026-03-15 08:00:00"));
        QCOMPARE(page.textOf("ysje"), QString("24.25"));
        QCOMPARE(page.textOf("sm"), QString("谢谢惠顾，欢迎再来"));
        QVERIFY(page.texts().contains("商品D"));
        QVERIFY(!page.texts().contains("商品A")); // the lines of the chosen sale only
    }

    void missingLayoutPrintsNothing()
    {
        test::TestApp app;
        addSales(app.store());
        auto& w = app.windows().get<TDyxpForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Records the messages the form shows while the script object lives.
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        // Without the layout, F2 shows a single message naming cdxp.fr3 and writes no PDF.
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.lastText().contains("cdxp.fr3"));
        QVERIFY(w.lastPdf().isEmpty());
    }

    void f2PrintsIntoThePdfFolder()
    {
        test::TestStore store(true);
        addSales(*store);
        const QString pdfDir = QDir(store.dir()).filePath("printed");
        {
            QSettings ini(QDir(store.dir()).filePath("xmpos.ini"), QSettings::IniFormat);
            ini.setValue("printer/pdffolder", pdfDir);
        }
        QVERIFY(QFile::copy(QDir(layoutsDir()).filePath("cdxp.fr3"), QDir(store.dir()).filePath("cdxp.fr3")));
        // The context is built by hand over the store's directory, so it reads that ini and takes
        // ownership of the store.
        AppContext ctx(store.dir(), std::make_unique<FixedClock>(test::fixedNow()));
        ctx.setStore(store.take());
        ctx.session().operatorId = "2";
        AppWindows windows(ctx);
        auto& w = windows.get<TDyxpForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QVERIFY(w.lastPdf().startsWith(pdfDir));
        QVERIFY(QFile::exists(w.lastPdf()));
        // Exactly one PDF lands in the configured folder.
        QCOMPARE(QDir(pdfDir).entryList({"*.pdf"}).size(), 1);
    }

    void emptyListPrintsNothing()
    {
        test::TestApp app;
        auto& w = app.windows().get<TDyxpForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        // With no sales, F2 shows only this message.
        QCOMPARE(script.texts(), QStringList({"没有可以打印的销售单。"}));
    }
};

XMPOS_TEST_MAIN(TestReprint)
#include "tst_reprint.moc"
