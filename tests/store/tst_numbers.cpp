// How amounts and quantities are shown and summed.

#include "testsupport.h"

#include "store/numbers.h"

#include <limits>

using namespace xmpos;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void allFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("thousands");
        QTest::newRow("whole") << 3.0 << "3.00" << "3" << "3.00";
        QTest::newRow("half") << 2.5 << "2.50" << "2.5" << "2.50";
        QTest::newRow("sum of 3 and 4.5") << 7.5 << "7.50" << "7.5" << "7.50";
        QTest::newRow("large") << 1234567.891 << "1234567.89" << "1234567.891" << "1,234,567.89";
        QTest::newRow("negative") << -12.345 << "-12.35" << "-12.345" << "-12.35";
        QTest::newRow("tiny negative") << -0.001 << "0.00" << "-0.001" << "0.00";
        QTest::newRow("zero") << 0.0 << "0.00" << "0" << "0.00";
    }

    void allFormats()
    {
        QFETCH(double, value);
        QFETCH(QString, money);
        QFETCH(QString, plain);
        QFETCH(QString, thousands);
        QCOMPARE(formatMoney(value), money);
        QCOMPARE(formatPlain(value), plain);
        QCOMPARE(formatThousands(value), thousands);
    }

    void fixedSumAddsPricesExactly()
    {
        FixedSum s;
        for (int i = 0; i < 10; ++i)
            s.add(0.1);
        QCOMPARE(s.value(), 1.0);
        s.add(1.5);
        QCOMPARE(formatPlain(s.value()), QString("2.5"));
    }

    void parsesTypedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("blanks") << " 3 " << true << 3.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("infinite") << "1e999" << false << 0.0;
    }

    void parsesTypedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        bool good = true;
        const double v = parseNumber(text, &good);
        QCOMPARE(good, ok);
        if (ok)
            QCOMPARE(v, value);
    }

    void parsesAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("blanks") << " 3 " << true << 3.0;
        QTest::newRow("negative") << "-2" << true << -2.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "7." << true << 7.0;
        QTest::newRow("just below the limit") << "999999999.99" << true << 999999999.99;
        QTest::newRow("the limit") << "1000000000" << false << 0.0;
        QTest::newRow("negative limit") << "-1000000000" << false << 0.0;
        QTest::newRow("exponent") << "1e308" << false << 0.0;
        QTest::newRow("small exponent") << "2E3" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
    }

    void parsesAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        bool good = !ok;
        const double v = parseAmount(text, &good);
        QCOMPARE(good, ok);
        QCOMPARE(v, value);
        QCOMPARE(isSaneAmount(value), true);
        QVERIFY(!isSaneAmount(kAmountLimit));
        QVERIFY(!isSaneAmount(std::numeric_limits<double>::infinity()));
        QVERIFY(!isSaneAmount(std::numeric_limits<double>::quiet_NaN()));
    }
};

XMPOS_TEST_MAIN(TestNumbers)
#include "tst_numbers.moc"
