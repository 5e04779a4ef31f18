// Sale prices generated from the purchase price.

#include "testsupport.h"

#include "masterdata/pricegen.h"
#include "masterdata/ui/scsjform.h"

#include <QLineEdit>

using namespace xmpos;
using test::child;

namespace {

// Inserts a product with 售价, 会员价 and 批发价 all set to 1 and 仓库数量 5, so a price that is still 1 marks
// a product left unchanged. The code is used as the name as well.
void addProduct(Store& s, const QString& code, const QString& category, const QString& maker, const QVariant& cost)
{
    s.exec("insert into goods (编号, 名称, 分类, 厂家, 进价, 售价, 会员价, 批发价, 仓库数量) "
           "values (:bh, :bh, :fl, :cj, :jj, 1, 1, 1, 5)",
           {{"bh", code}, {"fl", category}, {"cj", maker}, {"jj", cost}});
}

// Returns the three sale prices of one product, or an empty map when no product has that code.
QVariantMap prices(Store& s, const QString& code)
{
    return s.rows("select 售价, 会员价, 批发价 from goods where 编号 = :bh", {{"bh", code}}).value(0);
}

} // namespace

class TestPriceGen : public QObject {
    Q_OBJECT
private slots:
    // Each price is multiplier times cost, rounded to cents half to even. For example, 1.0005 × 10
    // = 10.005 rounds to 10.00 and 1.0015 × 10 = 10.015 rounds to 10.02, always toward the even
    // last cent. In the same way 0.125 gives 0.12 and 0.135 gives 0.14.
    void priceRoundsToCentsHalfToEven_data()
    {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("price");
        QTest::newRow("1.3 x 10") << 1.3 << 10.0 << 13.0;
        QTest::newRow("1.2 x 10") << 1.2 << 10.0 << 12.0;
        QTest::newRow("1.1 x 10") << 1.1 << 10.0 << 11.0;
        QTest::newRow("1.333 x 10") << 1.333 << 10.0 << 13.33;
        QTest::newRow("1.2346 x 10") << 1.2346 << 10.0 << 12.35;
        QTest::newRow("half to even down") << 1.0005 << 10.0 << 10.0;
        QTest::newRow("half to even up") << 1.0015 << 10.0 << 10.02;
        QTest::newRow("0.125 x 1") << 0.125 << 1.0 << 0.12;
        QTest::newRow("0.135 x 1") << 0.135 << 1.0 << 0.14;
        QTest::newRow("below half") << 1.0 << 2.344 << 2.34;
        QTest::newRow("above half") << 1.0 << 2.346 << 2.35;
        QTest::newRow("zero cost") << 1.3 << 0.0 << 0.0;
    }
    void priceRoundsToCentsHalfToEven()
    {
        QFETCH(double, multiplier);
        QFETCH(double, cost);
        QFETCH(double, price);
        QCOMPARE(pricegen::priceFor(multiplier, cost), price);
    }

    // The fields are retail, member and wholesale multiplier, then category and maker. A blank " "
    // counts as empty. Text that is not a number and negative values get a separate message. A box
    // of -1 marks the row where nothing is refused.
    void checkRefusesMissingOrBadMultipliers_data()
    {
        QTest::addColumn<QString>("retail");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("wholesale");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("retail empty") << "" << "1.2" << "1.1" << int(pricegen::Box::Retail) << "售价的倍数不能为空!";
        QTest::newRow("member empty") << "1.3" << " " << "1.1" << int(pricegen::Box::Member) << "会员价的倍数不能为空!";
        QTest::newRow("wholesale empty") << "1.3" << "1.2" << "" << int(pricegen::Box::Wholesale)
                                         << "批发价的倍数不能为空!";
        QTest::newRow("wholesale not a number") << "1.3" << "1.2" << "x1" << int(pricegen::Box::Wholesale)
                                                << "批发价的倍数必须是不小于0的数字!";
        QTest::newRow("retail negative") << "-1" << "1.2" << "1.1" << int(pricegen::Box::Retail)
                                         << "售价的倍数必须是不小于0的数字!";
        QTest::newRow("all good") << "1.3" << "1.2" << "1.1" << -1 << "";
    }
    void checkRefusesMissingOrBadMultipliers()
    {
        QFETCH(QString, retail);
        QFETCH(QString, member);
        QFETCH(QString, wholesale);
        QFETCH(int, box);
        QFETCH(QString, message);
        // check returns nothing when all is well; otherwise it names the box at fault and the
        // message to show.
        const auto refusal = pricegen::check({retail, member, wholesale, {}, {}});
        if (box < 0) {
            QVERIFY(!refusal);
            return;
        }
        QVERIFY(refusal);
        QCOMPARE(int(refusal->box), box);
        QCOMPARE(refusal->message, message);
    }

    // An empty category or maker matches every product, and giving both narrows to products
    // matching each. The changed column lists the codes expected to be repriced.
    void conditionsChooseTheProducts_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("changed");
        QTest::newRow("all products") << "" << "" << "ABCD";
        QTest::newRow("one category") << "饮料" << "" << "AB";
        QTest::newRow("one maker") << "" << "甲厂" << "AC";
        QTest::newRow("category and maker") << "饮料" << "甲厂" << "A";
        QTest::newRow("nothing matches") << "文具" << "" << "";
    }
    void conditionsChooseTheProducts()
    {
        QFETCH(QString, category);
        QFETCH(QString, maker);
        QFETCH(QString, changed);
        test::TestStore s;
        addProduct(*s, "A", "饮料", "甲厂", 10.0);
        addProduct(*s, "B", "饮料", "乙厂", 10.0);
        addProduct(*s, "C", "零食", "甲厂", 4.0);
        addProduct(*s, "D", "零食", "乙厂", 2.5);
        // generate returns how many products it priced, which must equal the number of codes
        // listed as changed.
        const int priced = pricegen::generate(*s, {"1.3", "1.2", "1.1", category, maker});
        QCOMPARE(priced, int(changed.size()));
        for (const QString code : {"A", "B", "C", "D"}) {
            const QVariantMap p = prices(*s, code);
            if (changed.contains(code)) {
                const double cost = code == "A" || code == "B" ? 10.0 : (code == "C" ? 4.0 : 2.5);
                QCOMPARE(p.value("售价").toDouble(), pricegen::priceFor(1.3, cost));
                QCOMPARE(p.value("会员价").toDouble(), pricegen::priceFor(1.2, cost));
                QCOMPARE(p.value("批发价").toDouble(), pricegen::priceFor(1.1, cost));
            } else {
                QCOMPARE(p.value("售价").toDouble(), 1.0);
                QCOMPARE(p.value("批发价").toDouble(), 1.0);
            }
        }
        // Product A is checked once more against a fixed number: 1.3 × 10 = 13.
        QCOMPARE(prices(*s, "A").value("售价").toDouble(), changed.contains('A') ? 13.0 : 1.0);
    }

    // A product with a null 进价 gets null prices instead of a computed 0.
    void productWithoutCostGetsEmptyPrices()
    {
        test::TestStore s;
        addProduct(*s, "N", "饮料", "甲厂", QVariant());
        s->exec("update goods set 进价 = null where 编号 = 'N'");
        pricegen::generate(*s, {"1.3", "1.2", "1.1", {}, {}});
        QVERIFY(prices(*s, "N").value("售价").isNull());
        QVERIFY(prices(*s, "N").value("批发价").isNull());
    }

    // A multiplier that cannot be read makes generate throw std::invalid_argument before it writes
    // anything, so 售价 stays 1.
    void badMultiplierChangesNothing()
    {
        test::TestStore s;
        addProduct(*s, "A", "饮料", "甲厂", 10.0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pricegen::generate(*s, {"1.3", "1.2", "abc", {}, {}}));
        QCOMPARE(prices(*s, "A").value("售价").toDouble(), 1.0);
    }

    // Products whose 仓库数量 is 0 are left out of both choice lists, so B's category and maker do not
    // appear.
    void choiceListsOnlyProductsWithStock()
    {
        test::TestStore s;
        addProduct(*s, "A", "饮料", "甲厂", 10.0);
        addProduct(*s, "B", "文具", "丙厂", 10.0);
        s->exec("update goods set 仓库数量 = 0 where 编号 = 'B'");
        QCOMPARE(pricegen::categories(*s), QStringList{"饮料"});
        QCOMPARE(pricegen::makers(*s), QStringList{"甲厂"});
    }

    // F2 with the member box empty shows one warning, puts focus on that box and changes no
    // prices. Once the box is filled, F2 prices the product with no further message: 1.2 × 10
    // gives 12 for 会员价, and the window stays open.
    void windowWarnsAndFocusesTheMissingMultiplier()
    {
        test::TestApp app(false);
        addProduct(app.store(), "A", "饮料", "甲厂", 10.0);
        auto& w = app.windows().get<TScsjForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QLineEdit>(w, "sjedit")->setText("1.3");
        child<QLineEdit>(w, "hyedit")->clear();
        child<QLineEdit>(w, "pfedit")->setText("1.1");
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("会员价的倍数不能为空!"));
        QCOMPARE(script.shown().last().icon, messages::Icon::Warning);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "hyedit"));
        QCOMPARE(prices(app.store(), "A").value("售价").toDouble(), 1.0);

        child<QLineEdit>(w, "hyedit")->setText("1.2");
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.shown().size(), 1); // no message on success, the dialog stays open
        QVERIFY(w.isVisible());
        QCOMPARE(prices(app.store(), "A").value("会员价").toDouble(), 12.0);
        w.close();
    }
};

XMPOS_TEST_MAIN(TestPriceGen)
#include "tst_pricegen.moc"
