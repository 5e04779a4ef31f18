// The sale's rules without a window: the price rule, adding and raising
// lines, changing a quantity, the product search and the member lookup.

#include "storesupport.h"

#include "catalogue/productsearch.h"
#include "counter/member.h"
#include "counter/sale.h"
#include "documents/workinglines.h"

using namespace xmpos;

namespace {

QVariantMap product(double retail = 10, double member = 9.5, double wholesale = 8.6, double cost = 7.2)
{
    return {{"编号", "P1"}, {"名称", "测试商品"}, {"单位", "瓶"}, {"售价", retail},
            {"会员价", member}, {"批发价", wholesale}, {"进价", cost}};
}

QVariantMap onlyLine(Store& s)
{
    const auto lines = workingLines(s, documentKind(DocKind::Sale));
    return lines.size() == 1 ? lines.first() : QVariantMap();
}

} // namespace

class TestSale : public QObject {
    Q_OBJECT
private slots:
    // Each row sets the 使用价格 setting, whether the sale is for a member, the stored 会员价 and 批发价,
    // and the unit price expected. With 售价 10, 会员价 9.5 and 批发价 8.6: 零售价 gives 10, or 9.5 for a
    // member; 批发价 gives 8.6 whether or not the buyer is a member; an empty setting is expected to
    // price like 批发价.
    void priceRule_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QVariant>("memberPrice");
        QTest::addColumn<QVariant>("wholesalePrice");
        QTest::addColumn<double>("price");
        // none is a null QVariant of type double, which is how an empty database field reads back;
        // zero is a stored 0.
        const QVariant m(9.5), w(8.6), none(QMetaType::fromType<double>()), zero(0.0);
        QTest::newRow("retail") << "零售价" << false << m << w << 10.0;
        QTest::newRow("retail, member") << "零售价" << true << m << w << 9.5;
        QTest::newRow("wholesale") << "批发价" << false << m << w << 8.6;
        QTest::newRow("wholesale, member") << "批发价" << true << m << w << 8.6;
        QTest::newRow("any other setting") << "" << true << m << w << 8.6;
        // Imported price lists leave these empty: the product sells at its 售价, never for nothing.
        QTest::newRow("member, no 会员价") << "零售价" << true << none << w << 10.0;
        QTest::newRow("member, 会员价 0") << "零售价" << true << zero << w << 10.0;
        QTest::newRow("wholesale, no 批发价") << "批发价" << false << m << none << 10.0;
        QTest::newRow("wholesale, 批发价 0") << "批发价" << true << m << zero << 10.0;
    }
    // The same rule is checked twice. First salePrice is called on a plain map. Then the setting
    // and the product go through a TestStore and addProductToSale. This makes the pure function
    // and the database path agree, including how a null column comes back.
    void priceRule()
    {
        QFETCH(QString, setting);
        QFETCH(bool, member);
        QFETCH(QVariant, memberPrice);
        QFETCH(QVariant, wholesalePrice);
        QFETCH(double, price);
        QVariantMap p = product();
        p.insert("会员价", memberPrice);
        p.insert("批发价", wholesalePrice);
        QCOMPARE(salePrice(p, setting, member), price);

        test::TestStore store;
        store->exec("update sysset set 使用价格 = :s", {{"s", setting}});
        store->exec("insert into goods (编号, 名称, 售价, 会员价, 批发价) values ('P1', '测试商品', 10, :hy, :pf)",
                    {{"hy", memberPrice}, {"pf", wholesalePrice}});
        const QVariantMap stored =
            store->rows("select * from goods where 编号 = 'P1'").value(0);
        DocumentHeader h;
        h.member = member;
        // Only the member flag is set, so the header's other fields keep their defaults; the
        // checks below expect those defaults to leave 金额 equal to the unit price.
        addProductToSale(*store, stored, h);
        QCOMPARE(onlyLine(*store).value("售价").toDouble(), price);
        QCOMPARE(onlyLine(*store).value("金额").toDouble(), price);
    }

    // A first add must return NewLine and copy the header's number, warehouse, party and
    // salesperson onto the line. Quantity is 1, 金额 is 10 × 0.9 = 9, and 成本 is taken from 进价, 7.2.
    void newLineCarriesTheHeader()
    {
        test::TestStore store;
        DocumentHeader h;
        h.number = "XS2026031500001";
        h.warehouse = "主仓库";
        h.party = "顾客";
        h.salesperson = "张丽";
        h.discount = 0.9;
        QCOMPARE(addProductToSale(*store, product(), h), SaleAdd::NewLine);
        const QVariantMap line = onlyLine(*store);
        QCOMPARE(line.value("单据编号").toString(), h.number);
        QCOMPARE(line.value("仓库名称").toString(), h.warehouse);
        QCOMPARE(line.value("客户").toString(), h.party);
        QCOMPARE(line.value("业务员").toString(), h.salesperson);
        QCOMPARE(line.value("名称").toString(), QString("测试商品"));
        QCOMPARE(line.value("数量").toDouble(), 1.0);
        QCOMPARE(line.value("折扣").toDouble(), 0.9);
        QCOMPARE(line.value("金额").toDouble(), 9.0);
        QCOMPARE(line.value("成本").toDouble(), 7.2);
    }

    // The second add returns OneMore and the line keeps its first price of 10, not the 会员价 9.5. 金额
    // is 3 × 10 × 0.9 = 27. 成本 is 3 × 7.5 = 22.5, so the last add's 进价 is applied to all three
    // units, not 7.2 + 7.2 + 7.5.
    void sameProductThreeTimesIsOneLine()
    {
        test::TestStore store;
        DocumentHeader h;
        h.discount = 0.9;
        addProductToSale(*store, product(), h);
        // The member card given now does not reprice the line already there.
        h.member = true;
        QCOMPARE(addProductToSale(*store, product(), h), SaleAdd::OneMore);
        addProductToSale(*store, product(10, 9.5, 8.6, 7.5), h);
        const QVariantMap line = onlyLine(*store);
        QCOMPARE(line.value("数量").toDouble(), 3.0);
        QCOMPARE(line.value("售价").toDouble(), 10.0);
        QCOMPARE(line.value("金额").toDouble(), 3 * 10.0 * 0.9);
        QCOMPARE(line.value("成本").toDouble(), 3 * 7.5); // at today's purchase price
    }

    // The price is 2.5 and 金额 is quantity × 2.5 × discount: 3 × 2.5 × 0.9 = 6.75 and 1.5 × 2.5 =
    // 3.75. Zero and negative quantities are accepted, so −1 gives −2.5.
    void changeQuantity_data()
    {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::newRow("three") << 1.0 << 3.0 << 7.5;
        QTest::newRow("three at 0.9") << 0.9 << 3.0 << 6.75;
        QTest::newRow("fraction") << 1.0 << 1.5 << 3.75;
        QTest::newRow("zero") << 1.0 << 0.0 << 0.0;
        QTest::newRow("negative") << 1.0 << -1.0 << -2.5;
    }
    void changeQuantity()
    {
        QFETCH(double, discount);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        test::TestStore store;
        // The stored row and the map passed at the next step both carry 进价 2. The 成本 check of
        // quantity × 2 therefore holds whichever of the two setSaleLineQuantity reads.
        store->exec("insert into goods (编号, 名称, 进价, 售价) values ('P1', '测试商品', 2, 2.5)");
        DocumentHeader h;
        h.discount = discount;
        addProductToSale(*store, product(2.5, 2.5, 2.5, 2), h);
        // The line is addressed by its kLineId, so onlyLine must find exactly one line here.
        setSaleLineQuantity(*store, onlyLine(*store).value(kLineId).toLongLong(), quantity);
        const QVariantMap line = onlyLine(*store);
        QCOMPARE(line.value("数量").toDouble(), quantity);
        // This check uses a tolerance rather than QCOMPARE, because products such as 3 × 2.5 × 0.9
        // need not be exact in binary doubles.
        QVERIFY(qAbs(line.value("金额").toDouble() - amount) < 1e-9);
        QCOMPARE(line.value("成本").toDouble(), quantity * 2);
    }

    // "0012" sits inside both 100123 and 200123, so it finds 2. "%" must match only the name that
    // contains a percent sign. "A_" would match "AB" if the underscore were a wildcard, so it must
    // find nothing. Empty text returns all three rows.
    void searchFindsTheTextAnywhere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("code part") << "0012" << 2;
        QTest::newRow("name") << "可乐" << 1;
        QTest::newRow("pinyin") << "kk" << 1;
        QTest::newRow("wubi") << "skst" << 1;
        QTest::newRow("nothing") << "zzz" << 0;
        QTest::newRow("percent is literal") << "%" << 1;
        QTest::newRow("underscore is literal") << "A_" << 0;
        QTest::newRow("empty lists all") << "" << 3;
    }
    void searchFindsTheTextAnywhere()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        test::TestStore store;
        store->exec("insert into goods (编号, 名称, 拼音码, 五笔码) values ('100123', '可口可乐', 'kkkl', 'skst')");
        store->exec("insert into goods (编号, 名称, 拼音码, 五笔码) values ('200123', '雪碧', 'xb', 'fg')");
        store->exec("insert into goods (编号, 名称) values ('AB', '百分之百%')");
        QCOMPARE(searchProducts(*store, text).size(), count);
    }

    // Blanks around the typed text are not trimmed away, so those rows find nobody. 8800000003 is
    // a card number per the row name and, after the insert below, another member's telephone. That
    // ambiguity must give no name rather than either member.
    void memberLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("card") << "8800000001" << "周敏";
        QTest::newRow("telephone") << "13800000002" << "吴涛";
        QTest::newRow("leading blank") << " 8800000001" << "";
        QTest::newRow("trailing blank") << "8800000001 " << "";
        QTest::newRow("unknown") << "123" << "";
        QTest::newRow("card of one, telephone of another") << "8800000003" << "";
        // A card read in full-width mode is the same card.
        QTest::newRow("full-width card") << "８８０００００００１" << "周敏";
        QTest::newRow("full-width telephone") << "１３８０００００００２" << "吴涛";
    }
    void memberLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        // The argument gives a store whose members the card and telephone rows expect to find.
        test::TestStore store(true);
        store->exec("insert into member (会员卡号, 姓名, 电话) values ('9900', '钱多', '8800000003')");
        const std::optional<QString> found = findMemberName(*store, typed);
        // value_or maps "not found" to an empty string, which is what the rows with an empty name
        // mean.
        QCOMPARE(found.value_or(QString()), name);
    }
};

QTEST_GUILESS_MAIN(TestSale)
#include "tst_sale.moc"
