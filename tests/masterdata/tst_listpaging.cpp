// The long lists read a page at a time: the product list and the stock list
// agree with the plain full query in every order, the quick search finds
// what the plain search finds, the footer sums cover the whole list, and
// editing rows of later pages still saves them.

#include "testsupport.h"

#include "masterdata/products.h"
#include "masterdata/ui/spzlform.h"
#include "stock/stocktake.h"
#include "stock/ui/ckpdform.h"
#include "store/keyset.h"
#include "store/transaction.h"
#include "widgets/messages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace xmpos;
using test::child;

namespace {

// 2500 products span many pages; for example, pages of 97 give 25 full pages (2425 rows) and a
// last page of 75.
constexpr int kProducts = 2500;

// A catalogue that crosses many pages, with repeated and missing values in
// the sortable columns so that ties and empty values meet page boundaries.
void catalogue(Store& s)
{
    // All inserts share one transaction, committed once at the end.
    Transaction tx(s);
    for (int i = 0; i < kProducts; ++i) {
        // Every seventh cost is empty (i = 0, 7, 14, …); the others cycle from 0.5 to 12.5, so
        // sorting by cost meets ties and nulls.
        const QVariant cost = i % 7 == 0 ? QVariant() : QVariant(double(i % 13) + 0.5);
        // Every eleventh category is empty; the others are `类0` to `类4`.
        const QVariant category = i % 11 == 0 ? QVariant() : QVariant(QString("类%1").arg(i % 5));
        // Stock is 0 for every fourth product and otherwise (i % 9) − 2, so it runs from −2 to 6;
        // for example, i = 1 gives −1.
        const double stock = i % 4 == 0 ? 0.0 : double(i % 9) - 2;
        // The codes are (i × 7919) mod 10007, padded to five digits; since 10007 is prime they are
        // distinct for all 2500 i and not in insert order, e.g. i = 1 gives P07919 and i = 2 gives
        // P05831.
        s.exec("insert into goods (编号, 名称, 分类, 仓库数量, 进价, 售价, 厂家, 仓库名称) "
               "values (:bh, :mc, :fl, :sl, :jj, :sj, :cj, :ck)",
               {{"bh", QString("P%1").arg((i * 7919) % 10007, 5, 10, QChar('0'))},
                {"mc", QString("商品%1").arg(i)},
                {"fl", category},
                {"sl", stock},
                {"jj", cost},
                {"sj", 9.9},
                {"cj", i % 3 == 0 ? QString("甲厂") : QString("乙厂")},
                {"ck", i % 2 ? QString("一号库") : QString("二号库")}});
    }
    tx.commit();
}

// Reads a whole keyset query page by page, continuing each time after the last row of the previous
// page; it stops at the first short page, so an empty result returns at once and an exact multiple
// of `pageSize` costs one extra empty read.
QList<QVariantMap> allPages(Store& s, const KeysetQuery& q, int pageSize)
{
    QList<QVariantMap> rows;
    QVariantMap after;
    for (;;) {
        const QList<QVariantMap> page = readKeysetPage(s, q, after, pageSize);
        rows << page;
        if (page.size() < pageSize)
            return rows;
        after = page.last();
    }
}

QStringList column(const QList<QVariantMap>& rows, const QString& field)
{
    QStringList values;
    for (const QVariantMap& r : rows)
        values << r.value(field).toString();
    return values;
}

// Order checks compare `kPositionField` rather than one business column.
QStringList positions(const QList<QVariantMap>& rows) { return column(rows, kPositionField); }

QStringList gridCodes(const SumGrid* grid) { return column(grid->model()->rows(), "编号"); }

// The loop ends only when the model reports nothing more, so each `fetchMore` must bring rows in
// before the next check.
void readEverything(SumGrid* grid)
{
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
}

// Clicks 5 px inside the column's header section at half the header height; the section is found
// by field, so the column's place in the grid doesn't matter.
void clickTitle(SumGrid* grid, const QString& field)
{
    auto* header = grid->view()->horizontalHeader();
    const int col = grid->model()->columnOf(field);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
}

// Sends the whole text as one key event without a key code, so characters that have no key of
// their own arrive as text, which `keyClicks` cannot do.
void typeChinese(QWidget* w, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

class TestListPaging : public QObject {
    Q_OBJECT
private slots:
    // An empty sort means the default order; a page size of 1 makes every row a page boundary; 97
    // and 30 leave a short last page; `%` in the text acts as a wildcard.
    void productPagesAgreeWithTheFullQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("by code") << "" << "" << false << 100;
        QTest::newRow("by code, descending") << "" << "编号" << true << 100;
        QTest::newRow("by stock value, ties and empties") << "" << "库存金额" << false << 97;
        QTest::newRow("by stock value, descending") << "" << "库存金额" << true << 97;
        QTest::newRow("by category, pages of one") << "商品24" << "分类" << false << 1;
        QTest::newRow("by cost, descending") << "" << "进价" << true << 250;
        QTest::newRow("search by maker") << "甲厂" << "名称" << false << 100;
        QTest::newRow("search with a wildcard") << "商品1%9" << "" << false << 30;
        QTest::newRow("search finding nothing") << "不存在" << "" << false << 100;
    }
    // Each row checks three things: the paged order equals the full query's order, the paged set
    // equals the plain search, and `listSums` equals the sums over the full rows.
    void productPagesAgreeWithTheFullQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, sort);
        QFETCH(bool, descending);
        QFETCH(int, pageSize);
        test::TestStore s;
        catalogue(*s);
        const KeysetQuery q = products::pagedList(text, sort, descending);
        const QList<QVariantMap> full = s->rows(q.fullSql(), q.params);
        const QList<QVariantMap> paged = allPages(*s, q, pageSize);
        // Comparing positions, not just codes, catches a row skipped or repeated where ties cross
        // a page boundary.
        QCOMPARE(positions(paged), positions(full));
        // The same products as the plain search of the seven columns.
        QStringList found = column(products::searchRows(*s, text), "编号");
        QStringList listed = column(paged, "编号");
        // Both lists are sorted so that only membership counts, since the plain search need not
        // share the paged order.
        found.sort();
        listed.sort();
        QCOMPARE(listed, found);
        const QVariantMap sums = products::listSums(*s, q);
        double stock = 0, value = 0;
        for (const QVariantMap& r : full) {
            stock += r.value("仓库数量").toDouble();
            value += r.value("库存金额").toDouble();
        }
        // `QCOMPARE` on doubles compares fuzzily, so the store summing in another order still
        // passes.
        QCOMPARE(sums.value("仓库数量").toDouble(), stock);
        QCOMPARE(sums.value("库存金额").toDouble(), value);
    }

    void stockPagesAgreeWithTheFullQuery_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("descending");
        QTest::newRow("by category and code") << "" << "" << false;
        QTest::newRow("one category") << "类3" << "" << false;
        QTest::newRow("by stock, descending") << "" << "仓库数量" << true;
        QTest::newRow("by warehouse") << "" << "仓库名称" << false;
    }
    // The stock list is checked with a fixed page size of 100; with no sort given it must also
    // match `stocktake::list` row for row.
    void stockPagesAgreeWithTheFullQuery()
    {
        QFETCH(QString, category);
        QFETCH(QString, sort);
        QFETCH(bool, descending);
        test::TestStore s;
        catalogue(*s);
        // Only the category is set; the second filter member is left empty.
        const stocktake::Filter filter{category, {}};
        const KeysetQuery q = stocktake::pagedList(filter, sort, descending);
        const QList<QVariantMap> paged = allPages(*s, q, 100);
        QCOMPARE(positions(paged), positions(s->rows(q.fullSql(), q.params)));
        if (sort.isEmpty())
            QCOMPARE(column(paged, "编号"), column(stocktake::list(*s, filter), "编号"));
    }

    // The window reads only the first page or so, yet its footer must show `listSums` over the
    // whole store, not over the loaded rows.
    void productWindowReadsPagesAndSumsTheWholeList()
    {
        test::TestApp app(false);
        catalogue(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const KeysetQuery q = products::pagedList({});
        const QList<QVariantMap> full = app.store().rows(q.fullSql(), q.params);
        // At least 100 rows with more still to fetch shows the window didn't read all 2500.
        QVERIFY(child<SumGrid>(w, "spzlgrid")->rowCount() >= 100 &&
                child<SumGrid>(w, "spzlgrid")->model()->canFetchMore({}));
        // The window's list and the grid must hold the same number of rows.
        QCOMPARE(w.list().size(), child<SumGrid>(w, "spzlgrid")->rowCount());
        const QVariantMap sums = products::listSums(app.store(), q);
        // `QTRY_COMPARE` retries because the sums need not be there right after the window shows.
        QTRY_COMPARE(child<SumGrid>(w, "spzlgrid")->footerText("库存金额"),
                     RowsModel::formatted(sums.value("库存金额"), GridColumn::Format::Money));
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->footerText("仓库数量"),
                 RowsModel::formatted(sums.value("仓库数量"), GridColumn::Format::Plain));
        // Scrolling to the bottom must fetch another page; 200 rows means at least two pages of
        // 100.
        child<SumGrid>(w, "spzlgrid")->view()->scrollToBottom();
        QTRY_VERIFY(child<SumGrid>(w, "spzlgrid")->rowCount() >= 200);
        readEverything(child<SumGrid>(w, "spzlgrid"));
        QCOMPARE(gridCodes(child<SumGrid>(w, "spzlgrid")), column(full, "编号"));

        // A title click reads the list again in that column's order, flipping on the next click.
        for (bool descending : {false, true}) {
            clickTitle(child<SumGrid>(w, "spzlgrid"), "库存金额");
            QVERIFY(child<SumGrid>(w, "spzlgrid")->model()->canFetchMore({}));
            readEverything(child<SumGrid>(w, "spzlgrid"));
            const KeysetQuery sorted = products::pagedList({}, "库存金额", descending);
            QCOMPARE(gridCodes(child<SumGrid>(w, "spzlgrid")),
                     column(app.store().rows(sorted.fullSql(), sorted.params), "编号"));
        }
        w.close();
    }

    void productQuickSearchFindsWhatThePlainSearchFinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a maker on many pages") << "乙厂";
        QTest::newRow("a name") << "商品123";
        QTest::newRow("a wildcard") << "P0_00";
        QTest::newRow("nothing") << "不存在";
    }
    // The count expected on the first page is min(found, 100); for example, `乙厂` covers the 1666
    // products with i % 3 ≠ 0 and shows 100 rows, while `不存在` shows 0.
    void productQuickSearchFindsWhatThePlainSearchFinds()
    {
        QFETCH(QString, text);
        test::TestApp app(false);
        catalogue(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList found = column(products::searchRows(app.store(), text), "编号");
        found.sort();
        typeChinese(child<QLineEdit>(w, "syedit"), text);
        // The first page arrives from the background; the box took the keys meanwhile.
        QTRY_COMPARE(w.list().pagedQuery().params.value("mc").toString(), '%' + text + '%');
        QTRY_COMPARE(child<SumGrid>(w, "spzlgrid")->rowCount(), std::min<int>(found.size(), 100));
        readEverything(child<SumGrid>(w, "spzlgrid"));
        QStringList listed = gridCodes(child<SumGrid>(w, "spzlgrid"));
        listed.sort();
        QCOMPARE(listed, found);
        w.close();
    }

    // Saving must work for rows loaded on later pages and must check duplicate codes against the
    // whole store.
    void editsOnLaterPagesAreSaved()
    {
        test::TestApp app(false);
        catalogue(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A code taken by a product on a page not read yet is refused.
        const KeysetQuery byCode = products::pagedList({}, {}, true);
        const QString lastCode =
            app.store().rows(byCode.fullSql() + " limit 1", byCode.params).value(0).value("编号").toString();
        messages::Script script;
        child<SumGrid>(w, "spzlgrid")->setCurrentRow(0);
        const QString firstCode = child<SumGrid>(w, "spzlgrid")->currentRecord().value("编号").toString();
        w.BitBtn4Click();
        child<QLineEdit>(w, "DBEdit1")->selectAll();
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), lastCode);
        // `BitBtn9Click` returns false when the save is refused, and the message names the taken
        // code.
        QVERIFY(!w.BitBtn9Click());
        QCOMPARE(script.lastText(), QString("商品编号(条码)“%1”已经存在，不能重复，请改用其它编号!").arg(lastCode));
        child<QLineEdit>(w, "DBEdit1")->selectAll();
        // Typing the row's own code back leaves no pending change.
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), firstCode);
        QVERIFY(!w.list().hasPending());

        // All 2500 rows are read first, so rows 250 and 2499 exist in the grid.
        readEverything(child<SumGrid>(w, "spzlgrid"));
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->rowCount(), kProducts);
        // A row of the third page and the last row get new names.
        const QList<int> rows = {250, kProducts - 1};
        QStringList codes;
        for (int row : rows) {
            child<SumGrid>(w, "spzlgrid")->setCurrentRow(row);
            codes << child<SumGrid>(w, "spzlgrid")->currentRecord().value("编号").toString();
            w.BitBtn4Click();
            QLineEdit* name = w.edit("名称");
            name->selectAll();
            // `X` goes in by key and `改名` as text, so both rows end up named `X改名`; a count of
            // exactly 2 proves no other row changed.
            QTest::keyClicks(name, "X");
            typeChinese(name, "改名");
        }
        // And a new product.
        w.BitBtn3Click();
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "NEW-1");
        typeChinese(w.edit("名称"), "新品");
        QTest::keyClicks(w.edit("售价"), "3");
        QVERIFY(w.BitBtn9Click());
        for (const QString& code : codes)
            QCOMPARE(app.store().scalar("select 名称 from goods where 编号 = :bh", {{"bh", code}}).toString(),
                     QString("X改名"));
        QCOMPARE(app.store().scalar("select count(*) from goods where 名称 = 'X改名'").toInt(), 2);
        QCOMPARE(app.store().scalar("select 名称 from goods where 编号 = 'NEW-1'").toString(), QString("新品"));
        QCOMPARE(app.store().scalar("select count(*) from goods").toInt(), kProducts + 1);

        // The footer sums the whole Store again after the save, and a stock
        // typed but not saved moves it by the difference.
        const double stock = products::listSums(app.store(), products::pagedList({})).value("仓库数量").toDouble();
        QTRY_COMPARE(child<SumGrid>(w, "spzlgrid")->footerText("仓库数量"),
                     RowsModel::formatted(stock, GridColumn::Format::Plain));
        child<SumGrid>(w, "spzlgrid")->setCurrentRow(300);
        const double before = child<SumGrid>(w, "spzlgrid")->currentRecord().value("仓库数量").toDouble();
        w.BitBtn4Click();
        QLineEdit* quantity = w.edit("仓库数量");
        quantity->selectAll();
        // Raising row 300's stock by 5 without saving must move the footer by exactly 5, with the
        // other rows unchanged.
        QTest::keyClicks(quantity, QString::number(before + 5));
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->footerText("仓库数量"),
                 RowsModel::formatted(stock + 5, GridColumn::Format::Plain));
        // This answers no to the question the close raises about the unsaved stock, so the change
        // is dropped and the window still closes.
        script.answer(false);
        w.close();
        QVERIFY(!w.isVisible());
    }

    // The stock window reads pages the same way, and a title click sorts in the store rather than
    // over the loaded rows.
    void stockWindowReadsPagesAndSortsInTheStore()
    {
        test::TestApp app(false);
        catalogue(app.store());
        auto& w = app.windows().get<TckpdForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The pages the screen needs, not the whole list.
        QVERIFY(child<SumGrid>(w, "DBGridEh1")->rowCount() >= 100 &&
                child<SumGrid>(w, "DBGridEh1")->model()->canFetchMore({}));
        const KeysetQuery q = stocktake::pagedList({});
        QTRY_COMPARE(child<SumGrid>(w, "DBGridEh1")->footerText("仓库数量"),
                     RowsModel::formatted(stocktake::listSums(app.store(), q).value("仓库数量"),
                                          GridColumn::Format::Plain));
        readEverything(child<SumGrid>(w, "DBGridEh1"));
        QCOMPARE(gridCodes(child<SumGrid>(w, "DBGridEh1")), column(stocktake::list(app.store(), {}), "编号"));
        clickTitle(child<SumGrid>(w, "DBGridEh1"), "仓库数量");
        QVERIFY(child<SumGrid>(w, "DBGridEh1")->model()->canFetchMore({}));
        readEverything(child<SumGrid>(w, "DBGridEh1"));
        const KeysetQuery sorted = stocktake::pagedList({}, "仓库数量", false);
        QCOMPARE(gridCodes(child<SumGrid>(w, "DBGridEh1")),
                 column(app.store().rows(sorted.fullSql(), sorted.params), "编号"));

        // A new count shows every count empty at once and empties them in the
        // Store right after; a count typed before that is kept.
        const QString first = gridCodes(child<SumGrid>(w, "DBGridEh1")).first();
        const QString other = gridCodes(child<SumGrid>(w, "DBGridEh1")).last();
        stocktake::setCount(app.store(), first, "4");
        stocktake::setCount(app.store(), other, "6");
        w.BitBtn1Click();
        RowsModel* model = child<SumGrid>(w, "DBGridEh1")->model();
        QCOMPARE(model->row(0).value("编号").toString(), first);
        QCOMPARE(model->row(0).value("盘点数量").toString(), QString());
        // Row 1 gets 9 after the grid was emptied but before the store was.
        model->setData(model->index(1, model->columnOf("盘点数量")), "9", Qt::EditRole);
        const QString typed = model->row(1).value("编号").toString();
        // `processEvents` lets the deferred emptying run; exactly one non-empty count afterwards
        // proves 4 and 6 were cleared and 9 kept.
        QCoreApplication::processEvents();
        QCOMPARE(app.store().scalar("select count(*) from goods where 盘点数量 <> ''").toInt(), 1);
        QCOMPARE(app.store().scalar("select 盘点数量 from goods where 编号 = :bh", {{"bh", typed}}).toString(),
                 QString("9"));
        w.close();
    }
};

XMPOS_TEST_MAIN(TestListPaging)
#include "tst_listpaging.moc"
