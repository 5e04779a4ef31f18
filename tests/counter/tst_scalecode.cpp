// Weighing-scale codes: reading the label, finding the product by its
// number, refusing a misread code, and the sale line the label gives; and
// a scanner reading labels into the sale window.

#include "testsupport.h"

#include "catalogue/productsearch.h"
#include "catalogue/scalecode.h"
#include "counter/sale.h"
#include "counter/ui/spxsform.h"
#include "documents/workinglines.h"
#include "stock/ui/spbfform.h"
#include "store/clock.h"
#include "store/documentkind.h"
#include "store/numbers.h"

#include <QLineEdit>

using namespace xmpos;
using test::child;

namespace {

// Twelve digits and their EAN check digit.
QString ean(const QString& twelve)
{
    // Digits in even positions (counting from zero) weigh 1 and odd ones weigh 3. For 690123456789
    // the sum is 128, so the check digit is 2, matching the valid code in checkDigit.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10.
    return twelve + QString::number((10 - sum % 10) % 10);
}

// The same code with a check digit that does not fit.
QString misread(const QString& twelve)
{
    const QString good = ean(twelve);
    // Adding 1 mod 10 to the correct check digit always yields a different digit, so the code is
    // always refused.
    return twelve + QString::number((good.right(1).toInt() + 1) % 10);
}

// A two-digit flag plus 5 product digits plus 5 value digits plus the check digit makes 13. For
// example, 210012301250 reads as flag 21, product 00123 and value 01250.
ScaleFormat format(ScaleContent content)
{
    ScaleFormat f;
    f.flags = {"21", "22"};
    f.productDigits = 5;
    f.valueDigits = 5;
    f.content = content;
    return f;
}

// 2100123099900 is a registered product code that begins with flag 21 and has a valid check digit.
// It therefore looks like a scale label for product 00123.
void addProducts(Store& s)
{
    s.exec("insert into goods (编号, 名称, 单位, 进价, 售价, 会员价, 批发价) values "
           "('00123', '五花肉', '千克', 20, 10, 9, 8), "
           "('45', '苹果', '千克', 5, 8, 7, 6), "
           "('777', '鸡蛋', '千克', 3, 9.99, 9.99, 9.99), "
           "('00456', '牛肉', '千克', 30, 9.80, 9.50, 9.00), "
           "('2100123099900', '礼盒', '盒', 50, 88, 88, 88)");
}

} // namespace

class TestScaleCode : public QObject {
    Q_OBJECT
private slots:
    // A wrong last digit, twelve digits and a non-digit are all rejected.
    void checkDigit()
    {
        QVERIFY(ean13CheckDigitOk("6901234567892"));
        QVERIFY(!ean13CheckDigitOk("6901234567893"));
        QVERIFY(!ean13CheckDigitOk("690123456789"));
        QVERIFY(!ean13CheckDigitOk("69012345678a2"));
    }

    // Flag 2 with 5 + 5 digits uses 1 + 5 + 5 + 1 = 12, leaving one digit spare. Flag 2 with 6 + 6
    // needs 14, which does not fit.
    void formatMustFitThirteenDigits()
    {
        ScaleFormat f = format(ScaleContent::Price);
        QVERIFY(f.usable());
        f.flags = {"2"};
        QVERIFY(f.usable()); // one digit between number and price is skipped
        f.productDigits = 6;
        f.valueDigits = 6;
        QVERIFY(!f.usable());
        QVERIFY(!ScaleFormat().usable()); // no flags: off
    }

    // 12.50 at 售价 10 is 1.25 kg. 00045 must match the stored "45". 0.750 kg at 8 is 6.0. Flag 69
    // or a twelve-digit code gives NotScale, so ordinary product lookup handles it. A refused row
    // names its reason in the message.
    void scannedLabels_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        const int price = int(ScaleContent::Price);
        const int weight = int(ScaleContent::Weight);
        const int found = int(ScaleScan::Outcome::Found);
        const int refused = int(ScaleScan::Outcome::Refused);
        const int notScale = int(ScaleScan::Outcome::NotScale);
        // 12.50 yuan of pork at 10.00 a kilo; its number is stored with its zeros.
        QTest::newRow("price label") << price << ean("210012301250") << found << "00123" << "" << 1.25 << 12.5;
        // 750 g of apples at 8.00; the number is stored without its zeros.
        QTest::newRow("weight label") << weight << ean("220004500750") << found << "45" << "" << 0.75 << 6.0;
        // 3.33 yuan at 9.99 is 0.333 kg; the line is worth what the label says, not 9.99 × 0.333.
        QTest::newRow("amount as printed") << price << ean("210077700333") << found << "777" << "" << 0.333 << 3.33;
        QTest::newRow("wrong check digit") << price << misread("210012301250") << refused << "" << "校验位" << 0.0 << 0.0;
        QTest::newRow("other flag") << price << ean("690012301250") << notScale << "" << "" << 0.0 << 0.0;
        QTest::newRow("twelve digits") << price << "210012301250" << notScale << "" << "" << 0.0 << 0.0;
        QTest::newRow("unknown number") << price << ean("219999901250") << refused << "" << "没有找到" << 0.0 << 0.0;
        // The registered full code must not be read as a label, even though flag 21 and the check
        // digit both fit.
        QTest::newRow("registered full code wins") << price << "2100123099900" << notScale << "" << "" << 0.0 << 0.0;
        // A label of nothing is a weighing gone wrong, never a free line.
        QTest::newRow("zero price label") << price << ean("210012300000") << refused << "" << "为0" << 0.0 << 0.0;
        QTest::newRow("zero weight label") << weight << ean("220004500000") << refused << "" << "为0" << 0.0 << 0.0;
    }

    void scannedLabels()
    {
        QFETCH(int, content);
        QFETCH(QString, code);
        QFETCH(int, outcome);
        QFETCH(QString, product);
        QFETCH(QString, message);
        QFETCH(double, quantity);
        QFETCH(double, amount);

        test::TestStore s;
        addProducts(*s);
        if (code == "2100123099900")
            QVERIFY(ean13CheckDigitOk(code));
        const ScaleScan scan = lookupScaleCode(*s, code, format(ScaleContent(content)));
        QCOMPARE(int(scan.outcome), outcome);
        if (!message.isEmpty()) {
            QVERIFY2(scan.message.contains(message), qPrintable(scan.message));
            // A refusal message must also quote the scanned code so the cashier can see which
            // label failed.
            QVERIFY(scan.message.contains(code));
        }
        if (scan.outcome == ScaleScan::Outcome::NotScale && code == "2100123099900")
            QCOMPARE(lookupProduct(*s, code).products.value(0).value("名称").toString(), QString("礼盒"));
        if (scan.outcome != ScaleScan::Outcome::Found)
            return;
        QCOMPARE(scan.product.value("编号").toString(), product);

        DocumentHeader header;
        header.number = "XS2026061500001";
        header.party = kWalkInCustomer;
        // Quantity and amount come from the label code passed here, not from a typed quantity.
        addScaledProductToSale(*s, scan.product, scan.code, header);
        const QList<QVariantMap> lines = workingLines(*s, documentKind(DocKind::Sale));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].value("编号").toString(), product);
        QCOMPARE(lines[0].value("数量").toDouble(), quantity);
        QCOMPARE(lines[0].value("金额").toDouble(), amount);

        // A second label of the same product adds to its one line.
        addScaledProductToSale(*s, scan.product, scan.code, header);
        const QList<QVariantMap> twice = workingLines(*s, documentKind(DocKind::Sale));
        QCOMPARE(twice.size(), 1);
        // Expected sums are built with Money, so the comparison matches however Money adds, for
        // example 0.333 + 0.333 = 0.666.
        QCOMPARE(twice[0].value("数量").toDouble(), (Money::fromDouble(quantity) + Money::fromDouble(quantity)).toDouble());
        QCOMPARE(twice[0].value("金额").toDouble(), (Money::fromDouble(amount) + Money::fromDouble(amount)).toDouble());
    }

    // The label's amount is what the scale charged at 售价: the weight is
    // that amount ÷ 售价 whatever price the line sells at, and the stock
    // moves by it; another price changes the line's amount only.
    void otherPricesKeepTheScalesWeight_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("member");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        // 12.34 yuan of beef at 9.80 a kilo is 1.259 kg.
        QTest::newRow("walk-in customer") << "零售价" << false << 9.8 << 12.34;
        QTest::newRow("member at 会员价") << "零售价" << true << 9.5 << 1.259 * 9.5;
        QTest::newRow("wholesale") << "批发价" << false << 9.0 << 1.259 * 9.0;
    }
    void otherPricesKeepTheScalesWeight()
    {
        QFETCH(QString, setting);
        QFETCH(bool, member);
        QFETCH(double, price);
        QFETCH(double, amount);
        test::TestStore s(true);
        addProducts(*s);
        // Stock starts at 10 so that the commit's movement can be read off as 10 − 1.259 = 8.741.
        s->exec("update goods set 仓库数量 = 10 where 编号 = '00456'");
        s->exec("update sysset set 使用价格 = :s", {{"s", setting}});
        DocumentHeader header;
        header.number = "XS2026031500001";
        header.operatorId = "2";
        header.date = "2026-03-15";
        header.party = member ? "周敏" : kWalkInCustomer;
        header.member = member;
        // 21 00456 01234 is 12.34 yuan of product 00456.
        const ScaleScan scan = lookupScaleCode(*s, ean("210045601234"), format(ScaleContent::Price));
        QCOMPARE(int(scan.outcome), int(ScaleScan::Outcome::Found));
        addScaledProductToSale(*s, scan.product, scan.code, header);
        const QVariantMap line = workingLines(*s, documentKind(DocKind::Sale)).value(0);
        QCOMPARE(line.value("数量").toDouble(), 1.259);
        QCOMPARE(line.value("售价").toDouble(), price);
        QCOMPARE(formatMoney(line.value("金额").toDouble()), formatMoney(amount));

        FixedClock clock(test::fixedNow());
        // Payment of 20 exceeds every row's amount. Stock must fall by the label weight whatever
        // price the line sold at.
        commitDocument(*s, clock, documentKind(DocKind::Sale), header, Payment{20});
        QCOMPARE(s->scalar("select 仓库数量 from goods where 编号 = '00456'").toDouble(), 10 - 1.259);
    }

    // A scanner types the label's digits and Enter faster than anyone.
    void scannerIntoTheSaleWindow()
    {
        test::StationSetup setup;
        setup.demo = true;
        // These settings describe the same layout as format(ScaleContent::Price): flag 21 with
        // five product and five value digits.
        setup.ini = {{"scale/flags", "21"}, {"scale/product", "5"}, {"scale/value", "5"}, {"scale/content", "price"}};
        test::TestApp app(setup);
        addProducts(app.store());
        messages::Script script;
        auto& w = app.windows().get<Tspxsform>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(child<QLineEdit>(w, "sp")->hasFocus());

        // Two labels of product 00123, at 12.50 and 5.00, must merge into one line: 1.25 + 0.50 =
        // 1.75 kg and 17.50. The sp box must be empty afterwards, ready for the next scan.
        QTest::keyClicks(child<QLineEdit>(w, "sp"), ean("210012301250"));
        QTest::keyClick(child<QLineEdit>(w, "sp"), Qt::Key_Return);
        QTest::keyClicks(child<QLineEdit>(w, "sp"), ean("210012300500"));
        QTest::keyClick(child<QLineEdit>(w, "sp"), Qt::Key_Return);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QList<QVariantMap> lines = workingLines(app.store(), documentKind(DocKind::Sale));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].value("名称").toString(), QString("五花肉"));
        QCOMPARE(lines[0].value("数量").toDouble(), 1.75);
        QCOMPARE(lines[0].value("金额").toDouble(), 17.5);
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("17.50"));
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());

        // A misread label adds nothing and says why.
        QTest::keyClicks(child<QLineEdit>(w, "sp"), misread("210012301250"));
        QTest::keyClick(child<QLineEdit>(w, "sp"), Qt::Key_Return);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.lastText().contains("校验位"));
        lines = workingLines(app.store(), documentKind(DocKind::Sale));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].value("数量").toDouble(), 1.75);
        QVERIFY(child<QLineEdit>(w, "sp")->hasFocus());
    }

    // In the other entry windows a label fills the product and quantity boxes.
    void labelIntoAWriteOff()
    {
        test::StationSetup setup;
        // The write-off window uses the weight content, so the label's value is a quantity in
        // kilograms.
        setup.ini = {{"scale/flags", "22"}, {"scale/content", "weight"}};
        test::TestApp app(setup);
        addProducts(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspbfForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QLineEdit>(w, "sp")->setFocus();
        QTest::keyClicks(child<QLineEdit>(w, "sp"), ean("220004500750"));
        QTest::keyClick(child<QLineEdit>(w, "sp"), Qt::Key_Return);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        // The label fills sp with the stored number 45, not the label's 00045, and sl with 0.75.
        // Focus then moves to sl.
        QCOMPARE(child<QLineEdit>(w, "sp")->text(), QString("45"));
        QCOMPARE(child<QLineEdit>(w, "sl")->text(), QString("0.75"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sl"));
        QTest::keyClick(child<QLineEdit>(w, "sl"), Qt::Key_Return);
        // Enter in sl moves focus on, and Enter on the newly focused widget adds the line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QList<QVariantMap> lines = workingLines(app.store(), documentKind(DocKind::WriteOff));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].value("数量").toDouble(), 0.75);
    }
};

XMPOS_TEST_MAIN(TestScaleCode)
#include "tst_scalecode.moc"
