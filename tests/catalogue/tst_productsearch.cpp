// Finding products through the search index gives exactly the rows of the
// plain "contains" comparison of 编号, 名称, 拼音码 and 五笔码, in catalogue
// order, page after page; the index follows every change of the products,
// and an older Store gets the index when it is opened.

#include "storesupport.h"

#include "catalogue/productsearch.h"
#include "store/schema.h"

#include <QRandomGenerator>

using namespace xmpos;

namespace {

QStringList codes(const QList<QVariantMap>& rows)
{
    QStringList c;
    for (const QVariantMap& r : rows)
        c << r.value("编号").toString();
    return c;
}

// A catalogue where codes contain each other, names share characters and
// pinyin codes, letters differ in case and some texts carry % and _.
QStringList makeCatalogue(Store& store, int count)
{
    const QString hanzi = "牛肉干可口乐农夫山泉百事雪碧红星二锅头王老吉凉茶康师傅方便面";
    const QString initials = "nrgkklnfsqbsxbhxegtwljlckfsfbm";
    QRandomGenerator rng(20261213);
    QStringList texts;
    store.exec("BEGIN");
    for (int i = 0; i < count; ++i) {
        QString name, pinyin;
        const int len = 2 + int(rng.bounded(5));
        for (int k = 0; k < len; ++k) {
            const int c = int(rng.bounded(hanzi.size()));
            name += hanzi[c];
            pinyin += initials[c % initials.size()];
        }
        if (i % 17 == 0)
            name += "500ML";
        if (i % 23 == 0)
            name += "装%_";
        QString code = i % 5 == 0 ? QString("69200000%1").arg(10000 + i) : QString::number(1000 + i);
        if (i % 41 == 0)
            code += "A";
        const QVariant wubi = i % 7 == 0 ? QVariant() : QVariant(pinyin.toUpper().left(3) + QString::number(i % 10));
        store.exec("insert into goods (编号, 名称, 拼音码, 五笔码) values (:bh, :mc, :py, :wb)",
                   {{"bh", code}, {"mc", name}, {"py", i % 11 == 0 ? QVariant() : QVariant(pinyin)}, {"wb", wubi}});
        texts << code << name << pinyin;
    }
    store.exec("COMMIT");
    return texts;
}

QList<QVariantMap> pagedSearch(Store& store, const QString& text, int page)
{
    ProductSearch s(text);
    QList<QVariantMap> all;
    while (!s.atEnd())
        all << s.next(store, page);
    return all;
}

} // namespace

class TestProductSearch : public QObject {
    Q_OBJECT
private slots:
    void searchGivesTheRowsOfThePlainScan()
    {
        test::TestStore store;
        const QStringList texts = makeCatalogue(*store, 1500);
        QStringList fragments = {"%", "_", "%_", "ml", "ML", "00", "0001", "6920000010", "692000001000", "a", "A",
                                 "牛肉", "牛肉干", "可口可乐", "nfsq", "NF", "装%", "\"", "x'y", "没有这个"};
        QRandomGenerator rng(7);
        for (int n = 0; n < 400; ++n) {
            const QString t = texts[int(rng.bounded(texts.size()))];
            const int len = 1 + int(rng.bounded(qMin(13, int(t.size()))));
            const int from = int(rng.bounded(t.size() - len + 1));
            fragments << t.mid(from, len);
        }
        int compared = 0;
        for (const QString& f : fragments) {
            const QStringList expected = codes(scanProducts(*store, f));
            QCOMPARE(codes(pagedSearch(*store, f, 7)), expected);
            QCOMPARE(codes(searchProducts(*store, f)), expected);
            QCOMPARE(codes(searchProducts(*store, f, 2)), expected.mid(0, 2));
            compared += expected.size();
        }
        QVERIFY(compared > 1000); // the fragments do find rows
    }

    void indexFollowsEveryChangeOfTheProducts()
    {
        test::TestStore store;
        store->exec("insert into goods (编号, 名称, 拼音码) values ('6920000010035', '雪碧', 'xb')");
        QCOMPARE(codes(searchProducts(*store, "雪碧")), QStringList{"6920000010035"});
        store->exec("update goods set 名称 = '雪碧柠檬味' where 编号 = '6920000010035'");
        QCOMPARE(codes(searchProducts(*store, "柠檬味")), QStringList{"6920000010035"});
        QVERIFY(searchProducts(*store, "xbnm").isEmpty());
        store->exec("update goods set 编号 = '6920000010036' where 编号 = '6920000010035'");
        QVERIFY(searchProducts(*store, "0035").isEmpty());
        QCOMPARE(codes(searchProducts(*store, "0036")), QStringList{"6920000010036"});
        store->exec("delete from goods");
        QVERIFY(searchProducts(*store, "柠檬味").isEmpty());
        if (!test::onServer()) // the file's own index table is emptied too
            QCOMPARE(store->scalar("select count(*) from goods_search where goods_search match '\"920\"'").toInt(), 0);
    }

    void scanAddsOneProductOrOpensTheChoice()
    {
        test::TestStore store;
        store->exec("insert into goods (编号, 名称) values ('6920000010035', '雪碧'), ('1003', '散装花生'), "
                    "('69200000100351', '雪碧整箱')");
        // The exact code, but another code contains it: the cashier chooses.
        QCOMPARE(lookupProduct(*store, "6920000010035").products.size(), 2);
        QCOMPARE(codes(lookupProduct(*store, "69200000100351").products), QStringList{"69200000100351"});
        QCOMPARE(codes(lookupProduct(*store, "花生").products), QStringList{"1003"});
        QVERIFY(lookupProduct(*store, "6920000099999").products.isEmpty());
        // Typed in full-width mode, a code is the same code.
        QCOMPARE(codes(lookupProduct(*store, "６９２０００００１００３５１").products), QStringList{"69200000100351"});
        QCOMPARE(productWithCode(*store, "１００３").value_or(QVariantMap()).value("名称").toString(), QString("散装花生"));
    }

    void olderStoreGetsTheIndexWhenOpened()
    {
        QTemporaryDir dir;
        const QString path = Store::pathIn(dir.path());
        Store::create(path);
        {
            // Take the Store back to the first version: no search index.
            auto s = Store::open(path);
            s->exec("drop trigger goods_search_ai");
            s->exec("drop trigger goods_search_ad");
            s->exec("drop trigger goods_search_au");
            s->exec("drop table goods_search");
            s->exec("update schema_version set version = 1");
            s->exec("insert into goods (编号, 名称, 拼音码) values ('6920000010028', '百事可乐', 'bskl')");
        }
        auto s = Store::open(path);
        QCOMPARE(s->schemaVersion(), schema::kVersion);
        QCOMPARE(codes(searchProducts(*s, "bsk")), QStringList{"6920000010028"});
        s->exec("insert into goods (编号, 名称) values ('6920000010400', '红星二锅头')");
        QCOMPARE(codes(searchProducts(*s, "二锅头")), QStringList{"6920000010400"});
        // A second opening finds nothing more to do.
        auto again = Store::open(path);
        QCOMPARE(again->scalar("select count(*) from schema_version").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProductSearch)
#include "tst_productsearch.moc"
