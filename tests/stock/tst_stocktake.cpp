// The stock list and stocktaking: which products are listed, counts emptied
// on each listing, applying counts in one unit, and the count-sheet printout.

#include "testsupport.h"

#include "app/ui/mainwindow.h"
#include "stock/stocktake.h"
#include "store/keyset.h"
#include "store/schema.h"
#include "stock/ui/jhjhform.h"
#include "stock/ui/ckpdform.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// Inserts one goods row whose name is "商品" followed by the code, which is why refusal messages
// later quote "商品D2" or "商品7". The stock is stored exactly as given, so zero and negative stocks
// can be set up too.
void addProduct(Store& s, const QString& code, double stock, const QString& category, const QString& warehouse)
{
    s.exec("insert into goods (编号, 名称, 仓库数量, 分类, 仓库名称, 单位) values (:bh, :mc, :sl, :fl, :ck, '个')",
           {{"bh", code}, {"mc", "商品" + code}, {"sl", stock}, {"fl", category}, {"ck", warehouse}});
}

// Drinks in two warehouses, snacks, one product out of stock, and codes that
// differ only by leading zeros.
void shop(Store& s)
{
    // Deletes every goods row first, so each test starts from exactly these seven products
    // whatever the store held before.
    s.exec("delete from goods");
    addProduct(s, "D1", 10, "饮料", "一号库");
    addProduct(s, "D2", 4, "饮料", "二号库");
    addProduct(s, "S1", 6, "零食", "一号库");
    // Z0 has stock 0. The expected listings below never show it unless every product is asked for.
    addProduct(s, "Z0", 0, "零食", "一号库");
    // 007 and 7 are separate products. Applying a count to one must not touch the other, and "007"
    // sorts before "7" as text.
    addProduct(s, "007", 3, "杂货", "一号库");
    addProduct(s, "7", 5, "杂货", "一号库");
    // N1 has negative stock, yet the expected listings include it. Only Z0, with exactly 0, is
    // left out.
    addProduct(s, "N1", -2, "杂货", "二号库");
}

double stockOf(Store& s, const QString& code)
{
    // Reads the stock as a double, so tests compare against values such as 10.0.
    return s.scalar("select 仓库数量 from goods where 编号 = :bh", {{"bh", code}}).toDouble();
}

QString countOf(Store& s, const QString& code)
{
    // Returns the count as text, so an emptied count compares equal to an empty QString.
    return s.scalar("select 盘点数量 from goods where 编号 = :bh", {{"bh", code}}).toString();
}

QStringList codes(const QList<QVariantMap>& rows)
{
    // Keeps the rows' order. A comparison with a QStringList therefore checks the order of the
    // listing as well as which products are in it.
    QStringList list;
    for (const QVariantMap& r : rows)
        list << r.value("编号").toString();
    return list;
}

} // namespace

// Runs SQLite's "explain query plan" on the same statement and parameters, and joins the detail
// column with " | ". A test can then search the plan for an index name, or for "TEMP B-TREE",
// which SQLite reports when it has to sort rows itself.
QString planOf(Store& s, const QString& sql, const Params& params = {})
{
    QStringList steps;
    for (const QVariantMap& r : s.rows("explain query plan " + sql, params))
        steps << r.value("detail").toString();
    return steps.join(" | ");
}

class TestStocktake : public QObject {
    Q_OBJECT
private slots:
    // A Store of the version before gets the indexes when opened; the list's
    // pages and the emptying of counts read through them, not the whole table.
    void stockListReadsThroughItsIndexes()
    {
        // The temporary directory is removed when the test ends, along with the store file.
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        Store::create(path);
        {
            // The inner scope closes this handle before the store is opened again below.
            auto s = Store::open(path);
            // Drops every stock-list index and sets the version back to 3, leaving a store that
            // looks like the earlier schema.
            for (const schema::Index& i : schema::stockListIndexes())
                s->exec(QString("drop index \"%1\"").arg(schema::indexName(i)));
            s->exec("update schema_version set version = 3");
        }
        // Reopening has to bring the version up to kVersion and create the dropped indexes again.
        auto s = Store::open(path);
        QCOMPARE(s->schemaVersion(), schema::kVersion);
        shop(*s);
        const KeysetQuery q = stocktake::pagedList({});
        // With limit 100, the page query has to be served by the category-and-code index.
        QVERIFY(planOf(*s, q.fullSql() + " limit 100", q.params).contains("ix_goods_分类_编号"));
        // If a temporary B-tree appeared here, the order would come from a sort rather than from
        // walking the index.
        QVERIFY(!planOf(*s, q.fullSql() + " limit 100", q.params).contains("TEMP B-TREE"));
        // The statement that empties counts has to find the non-empty counts through the 盘点数量
        // index, not by scanning every product.
        QVERIFY(planOf(*s, "update goods set 盘点数量 = '' where goods.盘点数量 <> ''")
                    .contains("ix_goods_盘点数量"));
        // A keyset page of up to 100 rows from the start must hold the same rows, in the same
        // order, as the unpaged query.
        QCOMPARE(codes(readKeysetPage(*s, q, {}, 100)), codes(s->rows(q.fullSql(), q.params)));
    }

    void listsProductsWithStock_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QStringList>("listed");
        // An empty category or warehouse matches any. Rows are ordered by category, then by code:
        // 杂货 (007, 7, N1), then 零食 (S1), then 饮料 (D1, D2). Z0 is missing because its stock is 0.
        QTest::newRow("all, by category and code") << "" << "" << QStringList{"007", "7", "N1", "S1", "D1", "D2"};
        QTest::newRow("one category") << "零食" << "" << QStringList{"S1"};
        // N1 comes before D2 because its category, 杂货, comes first in the ordering.
        QTest::newRow("one warehouse") << "" << "二号库" << QStringList{"N1", "D2"};
        QTest::newRow("both") << "饮料" << "一号库" << QStringList{"D1"};
    }
    void listsProductsWithStock()
    {
        QFETCH(QString, category);
        QFETCH(QString, warehouse);
        QFETCH(QStringList, listed);
        test::TestStore s;
        shop(*s);
        QCOMPARE(codes(stocktake::list(*s, {category, warehouse})), listed);
    }

    void choicesComeFromProductsWithStock()
    {
        test::TestStore s;
        shop(*s);
        // X has stock 0, so neither 文具 nor 三号库 may appear among the choices.
        addProduct(*s, "X", 0, "文具", "三号库");
        // 零食 is offered because S1 has stock, even though Z0 in the same category has none.
        QCOMPARE(stocktake::categories(*s), (QStringList{"杂货", "零食", "饮料"}));
        QCOMPARE(stocktake::warehouses(*s), (QStringList{"一号库", "二号库"}));
    }

    void newListingEmptiesEveryCount()
    {
        test::TestStore s;
        shop(*s);
        // These counts are written before a listing starts, so they stand for counts left over
        // from an earlier stocktake.
        stocktake::setCount(*s, "D1", "9");
        stocktake::setCount(*s, "S1", "5");
        // Choosing another category still empties the drinks' counts.
        const QList<QVariantMap> rows = stocktake::startCount(*s, {"零食", ""});
        QCOMPARE(codes(rows), QStringList{"S1"});
        // The returned row already shows the emptied count, not the 5 that was set before.
        QCOMPARE(rows[0].value("盘点数量").toString(), QString());
        QCOMPARE(countOf(*s, "D1"), QString());
        QCOMPARE(countOf(*s, "S1"), QString());
    }

    void countsApplyToTheirProductsOnly()
    {
        test::TestStore s;
        shop(*s);
        // Starting a count with no filter empties any earlier counts before new ones are set.
        stocktake::startCount(*s, {});
        stocktake::setCount(*s, "D1", "7");
        // The surrounding blanks are trimmed, and a count of 0 is still applied.
        stocktake::setCount(*s, "D2", " 0 ");
        stocktake::setCount(*s, "007", "12");
        // Returns the number of products whose stock was changed: D1, D2 and 007.
        QCOMPARE(stocktake::apply(*s, {}), 3);
        QCOMPARE(stockOf(*s, "D1"), 7.0);
        QCOMPARE(stockOf(*s, "D2"), 0.0);
        QCOMPARE(stockOf(*s, "007"), 12.0);
        QCOMPARE(stockOf(*s, "7"), 5.0); // matched by the exact code, leading zeros count
        QCOMPARE(stockOf(*s, "S1"), 6.0); // not counted: kept
        // Applying empties the counts it used.
        QCOMPARE(countOf(*s, "D1"), QString());
        // A count of 0 takes the product out of the list.
        QVERIFY(!codes(stocktake::list(*s, {})).contains("D2"));
    }

    void applyWithAWarehouseLeavesOtherCountsUnapplied()
    {
        test::TestStore s;
        shop(*s);
        stocktake::startCount(*s, {});
        stocktake::setCount(*s, "D1", "8");
        stocktake::setCount(*s, "D2", "1");
        // Only D2 is in 二号库, so only its count is applied and the call returns 1.
        QCOMPARE(stocktake::apply(*s, {"", "二号库"}), 1);
        QCOMPARE(stockOf(*s, "D2"), 1.0);
        QCOMPARE(stockOf(*s, "D1"), 10.0);
        QCOMPARE(countOf(*s, "D1"), QString()); // every count is emptied
    }

    void applyWithoutCountsChangesNothing()
    {
        test::TestStore s;
        shop(*s);
        stocktake::startCount(*s, {});
        // When nothing was counted, the call returns 0 and leaves every stock as it was.
        QCOMPARE(stocktake::apply(*s, {}), 0);
        QCOMPARE(stockOf(*s, "D1"), 10.0);
    }

    void aBadCountChangesNothing_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::newRow("fraction") << "2.5";
        QTest::newRow("letters") << "七";
        QTest::newRow("number and unit") << "7个";
        QTest::newRow("negative") << "-3";
        QTest::newRow("blanks") << "  ";
        // Ten digits, which is above the 999999 ceiling that the parseCount cases check.
        QTest::newRow("more than a shop holds") << "9999999999";
        QTest::newRow("exponent") << "1e3";
    }
    void aBadCountChangesNothing()
    {
        QFETCH(QString, bad);
        test::TestStore s;
        shop(*s);
        stocktake::startCount(*s, {});
        stocktake::setCount(*s, "D1", "7");
        stocktake::setCount(*s, "S1", "1");
        // Written past the window, as another station could leave it.
        s->exec("update goods set 盘点数量 = :t where 编号 = 'D2'", {{"t", bad}});
        // apply() has to throw BadCount. Returning normally reaches QFAIL.
        try {
            stocktake::apply(*s, {});
            QFAIL("a bad count was applied");
        } catch (const stocktake::BadCount& e) {
            QCOMPARE(e.code(), QString("D2"));
            QVERIFY(e.message().contains("商品D2"));
            // The message quotes the trimmed text, for example "7个" for that row.
            QVERIFY(e.message().contains(bad.trimmed()));
        }
        // Nothing is applied, not even the valid counts for D1 and S1.
        QCOMPARE(stockOf(*s, "D1"), 10.0);
        QCOMPARE(stockOf(*s, "S1"), 6.0);
        // Every count is kept as typed, the bad one included, so it can be corrected and applied
        // again.
        QCOMPARE(countOf(*s, "D1"), QString("7")); // counts stay for correcting
        QCOMPARE(countOf(*s, "D2"), bad);
    }

    void wholeNumberCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        // Accepted counts are whole numbers from 0 to 999999. "7.0" is taken as 7, while "2.5" and
        // 1000000 are refused.
        QTest::newRow("7") << "7" << true << qint64(7);
        QTest::newRow("0") << "0" << true << qint64(0);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        QTest::newRow("7.0") << "7.0" << true << qint64(7);
        QTest::newRow("2.5") << "2.5" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("highest") << "999999" << true << qint64(999999);
        QTest::newRow("the ceiling") << "1000000" << false << qint64(0);
        QTest::newRow("ten digits") << "9999999999" << false << qint64(0);
    }
    void wholeNumberCounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        // Starts from -1, so a parse that reports success without writing a value would fail the
        // comparison.
        qint64 n = -1;
        QCOMPARE(stocktake::parseCount(text, &n), ok);
        if (ok)
            QCOMPARE(n, value);
    }

    // The opening count of a shop starts from products at 0: F5 lists every
    // product, a count typed on one without stock is applied, and F2 goes
    // back to the products with stock with the counts emptied.
    void allProductsAreListedForAnOpeningCount()
    {
        test::TestApp app(false);
        shop(app.store());
        // Z0 has no stock, so the opening listing will not show it. Its leftover count must be
        // emptied all the same.
        stocktake::setCount(app.store(), "Z0", "5"); // left from an earlier count of every product
        auto& w = app.windows().get<TckpdForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // QTRY_COMPARE keeps running the event loop until the count is emptied, since that happens
        // after the listing is shown.
        QTRY_COMPARE(countOf(app.store(), "Z0"), QString());
        QVERIFY(!codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()).contains("Z0"));

        // F5 lists every product. Z0 appears in 零食 after S1.
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()),
                 (QStringList{"007", "7", "N1", "S1", "Z0", "D1", "D2"}));
        const int z0 = codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()).indexOf("Z0");
        // An edit made through the grid's model is written to the store at once, as the check just
        // after it shows.
        child<SumGrid>(w, "DBGridEh1")
            ->model()
            ->setData(child<SumGrid>(w, "DBGridEh1")
                          ->model()
                          ->index(z0, child<SumGrid>(w, "DBGridEh1")->model()->columnOf("盘点数量")),
                      "12", Qt::EditRole);
        QCOMPARE(countOf(app.store(), "Z0"), QString("12"));
        // Answers Yes to the confirmation that F3 asks for.
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F3);
        // Z0's count of 12 is applied. D1 was not counted and keeps its stock of 10.
        QCOMPARE(stockOf(app.store(), "Z0"), 12.0);
        QCOMPARE(stockOf(app.store(), "D1"), 10.0);

        // Setting D2 to 0 directly shows that F2 lists again from the store. Z0, now at 12, stays
        // in the list and D2 drops out.
        app.store().exec("update goods set 仓库数量 = 0 where 编号 = 'D2'");
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()),
                 (QStringList{"007", "7", "N1", "S1", "Z0", "D1"}));
        w.close();
    }

    // Counts typed down the list with Enter, then F3 and Yes.
    void windowTakesCountsDownTheList()
    {
        test::TestApp app(false);
        shop(app.store());
        // A leftover count on a listed product. Opening the window must empty it.
        stocktake::setCount(app.store(), "S1", "99"); // left from an earlier count
        auto& w = app.windows().get<TckpdForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QString("商品库存及盘点-------点击表格各栏标题可按标题排序"));
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()),
                 (QStringList{"007", "7", "N1", "S1", "D1", "D2"}));
        QCOMPARE(countOf(app.store(), "S1"), QString());
        // The footer sums 仓库数量 over the listed rows: 3 + 5 - 2 + 6 + 10 + 4 = 26.
        QCOMPARE(child<SumGrid>(w, "DBGridEh1")->footerText("仓库数量"), QString("26"));

        // Sends each character as a key to whichever widget has focus, then Return. Return stores
        // the count and moves down to the next row.
        auto type = [](const QString& text) {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        type("7");  // 007
        type("0");  // 7
        // A Return with nothing typed leaves N1 uncounted and moves on. That puts the cursor on
        // row 3, S1, still in the 盘点数量 column.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // N1 left uncounted
        QCOMPARE(child<SumGrid>(w, "DBGridEh1")->currentRow(), 3);
        QCOMPARE(child<SumGrid>(w, "DBGridEh1")->view()->currentIndex().column(),
                 child<SumGrid>(w, "DBGridEh1")->model()->columnOf("盘点数量"));
        QCOMPARE(countOf(app.store(), "007"), QString("7"));
        // No Return follows. F3 has to commit this unfinished edit, so S1 ends at 4.
        QTest::keyClick(QApplication::focusWidget(), '4'); // S1, still being typed when F3 comes

        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F3);
        // A question first, then the confirmation that the stocks were updated.
        QCOMPARE(script.texts(), (QStringList{"您是否确定要将库存数量更新为盘点数量吗?", "库存数量已经更新为盘点数量!"}));
        QCOMPARE(script.shown().first().icon, messages::Icon::Question);
        QCOMPARE(stockOf(app.store(), "007"), 7.0);
        // The count of 0 for "7" sets its stock to 0, which takes it out of the listing that
        // follows. N1 was not counted and keeps -2.
        QCOMPARE(stockOf(app.store(), "7"), 0.0);
        QCOMPARE(stockOf(app.store(), "N1"), -2.0);
        QCOMPARE(stockOf(app.store(), "S1"), 4.0);
        QCOMPARE(stockOf(app.store(), "D1"), 10.0);
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()),
                 (QStringList{"007", "N1", "S1", "D1", "D2"}));
        w.hide();
    }

    void windowRefusesABadCountAndNoChangesNothing()
    {
        test::TestApp app(false);
        shop(app.store());
        auto& w = app.windows().get<TckpdForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(child<QPushButton>(w, "BitBtn4")->text(), QString("关闭Esc"));
        auto type = [](const QString& text) {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        // 007 gets the valid count 7 and product 7 gets 2.5, which is refused when applied.
        type("7");
        type("2.5");

        // Answering No shows only the question and applies nothing, so 007 stays at 3.
        script.answer(false);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.texts(), QStringList{"您是否确定要将库存数量更新为盘点数量吗?"});
        QCOMPARE(stockOf(app.store(), "007"), 3.0);

        script.clear();
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.texts().size(), 2);
        // The second message is a warning naming the product and quoting its bad count.
        QVERIFY(script.lastText().contains("商品7"));
        QVERIFY(script.lastText().contains("2.5"));
        QCOMPARE(script.shown().last().icon, messages::Icon::Warning);
        // The grid moves to the product with the bad count.
        QCOMPARE(child<SumGrid>(w, "DBGridEh1")->currentRecord().value("编号").toString(), QString("7"));
        // 007's valid count is not applied either, because one bad count stops every count.
        QCOMPARE(stockOf(app.store(), "007"), 3.0);
        QCOMPARE(stockOf(app.store(), "7"), 5.0);
        w.hide();
    }

    void choosingACategoryRelistsAndWarehouseIsEditable()
    {
        test::TestApp app(false);
        shop(app.store());
        auto& w = app.windows().get<TckpdForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Item 0 is the empty choice, which places no limit on the category.
        QCOMPARE(child<QComboBox>(w, "sfl")->itemText(0), QString()); // the empty choice means any
        // Changes the warehouse of row 0 (007) through the grid. The store is updated straight
        // away.
        child<SumGrid>(w, "DBGridEh1")
            ->model()
            ->setData(child<SumGrid>(w, "DBGridEh1")
                          ->model()
                          ->index(0, child<SumGrid>(w, "DBGridEh1")->model()->columnOf("仓库名称")),
                      "二号库", Qt::EditRole);
        QCOMPARE(app.store().scalar("select 仓库名称 from goods where 编号 = '007'").toString(), QString("二号库"));
        stocktake::setCount(app.store(), "D1", "3");

        child<QComboBox>(w, "sfl")->setCurrentIndex(child<QComboBox>(w, "sfl")->findText("零食"));
        // setCurrentIndex does not emit activated, which Qt only sends for a user's choice, so the
        // signal is emitted by hand to make the window list again.
        emit child<QComboBox>(w, "sfl")->activated(child<QComboBox>(w, "sfl")->currentIndex());
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()), QStringList{"S1"});
        // Emptied in the Store right after the listing shows.
        QTRY_COMPARE(countOf(app.store(), "D1"), QString());

        // The choice lasts until the window closes; reopening keeps it.
        w.hide();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(child<QComboBox>(w, "sfl")->currentText(), QString("零食"));
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()), QStringList{"S1"});
        w.hide();
    }

    void titleClicksSortByStock()
    {
        test::TestApp app(false);
        shop(app.store());
        auto& w = app.windows().get<TckpdForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* header = child<SumGrid>(w, "DBGridEh1")->view()->horizontalHeader();
        const int stock = child<SumGrid>(w, "DBGridEh1")->model()->columnOf("仓库数量");
        // Clicks 5 pixels into the 仓库数量 header section. The first click puts the lowest stock, N1
        // at -2, first.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(stock) + 5, 5));
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()).first(), QString("N1"));
        // A second click on the same section reverses the order: 10, 6, 5, 4, 3, -2.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(stock) + 5, 5));
        QCOMPARE(codes(child<SumGrid>(w, "DBGridEh1")->model()->rows()),
                 (QStringList{"D1", "S1", "7", "D2", "007", "N1"}));
        w.hide();
    }

    void mainWindowOpensBothWindows()
    {
        test::TestApp app(true);
        auto& main = app.windows().get<Tmain>();
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QString opened;
        // A zero-delay timer only runs from an event loop. The title check passes only if Home
        // opens the window in a nested event loop, where this call reads the title and rejects the
        // window so that keyClick can return.
        QTimer::singleShot(0, [&] {
            auto& w = app.windows().get<TckpdForm>();
            opened = w.isVisible() ? w.windowTitle() : QString();
            w.reject();
        });
        QTest::keyClick(&main, Qt::Key_Home);
        QCOMPARE(opened, QString("商品库存及盘点-------点击表格各栏标题可按标题排序"));

        messages::Script script;
        // Answers Yes to the question about closing the 进货计划 window that opening 采购计划 asks.
        script.answer(true);
        QTimer::singleShot(0, [&] {
            auto& w = app.windows().get<TjhjhForm>();
            opened = w.isVisible() ? w.windowTitle() : QString();
            w.reject();
        });
        main.menuEntry("[库存管理 &C]", "采购计划")->trigger();
        QCOMPARE(opened, QString("采购计划"));
        QCOMPARE(script.texts(), QStringList{"您是否要关闭进货计划窗口?"});
        main.hide();
    }

    void countSheetListsTheRowsInTheirOrder()
    {
        test::TestApp app(false);
        shop(app.store());
        auto& w = app.windows().get<TckpdForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QComboBox>(w, "sck")->setCurrentIndex(child<QComboBox>(w, "sck")->findText("一号库"));
        // Emitted by hand so that the window lists again for 一号库 alone.
        emit child<QComboBox>(w, "sck")->activated(child<QComboBox>(w, "sck")->currentIndex());
        print::Document sheet;
        QList<QVariantMap> rows;
        // Replaces showing the printout. The handler keeps the report's "ckpdbdst" rows and the
        // rendered pages so the test can check them.
        w.showSheet = [&](const print::Report& r) {
            rows = r.rows("ckpdbdst");
            sheet = r.render();
        };
        QTest::keyClick(&w, Qt::Key_F4);
        // The sheet keeps the listing's order and leaves out D2 (二号库) and Z0 (stock 0).
        QCOMPARE(codes(rows), (QStringList{"007", "7", "S1", "D1"}));
        QVERIFY(!sheet.pages.isEmpty());
        QCOMPARE(sheet.pages.first().textOf("ck"), QString("一号库"));
        QCOMPARE(sheet.pages.first().textOf("zdr"), QString("2"));
        const QStringList texts = sheet.pages.first().texts();
        QVERIFY(texts.contains("2026-03-15"));
        // Stock of the listed rows: 3 + 5 + 6 + 10 = 24, shown with two decimals.
        QVERIFY(texts.contains("24.00")); // the stock sum
        w.hide();
    }
};

XMPOS_TEST_MAIN(TestStocktake)
#include "tst_stocktake.moc"
