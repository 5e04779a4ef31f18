// How amounts and quantities are shown, summed and rounded: exact decimals,
// half away from zero for "0.00", half to even where the Store's round() is meant.

#include "storesupport.h"

#include <limits>

#include "documents/documentcommit.h"
#include "documents/workinglines.h"
#include "masterdata/members.h"
#include "masterdata/pricegen.h"
#include "store/numbers.h"
#include "store/textfold.h"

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
        // Money has two decimals, plain text uses the shortest form, and thousands adds comma
        // groups to the money form.
        QTest::newRow("whole") << 3.0 << "3.00" << "3" << "3.00";
        QTest::newRow("half") << 2.5 << "2.50" << "2.5" << "2.50";
        QTest::newRow("sum of 3 and 4.5") << 7.5 << "7.50" << "7.5" << "7.50";
        QTest::newRow("large") << 1234567.891 << "1234567.89" << "1234567.891" << "1,234,567.89";
        QTest::newRow("negative") << -12.345 << "-12.35" << "-12.345" << "-12.35";
        // -0.001 rounds to zero in money form and is shown without a minus sign. The plain form
        // keeps it.
        QTest::newRow("tiny negative") << -0.001 << "0.00" << "-0.001" << "0.00";
        QTest::newRow("zero") << 0.0 << "0.00" << "0" << "0.00";
        // Halves whose binary value lies below the half still round up.
        QTest::newRow("1.005") << 1.005 << "1.01" << "1.005" << "1.01";
        QTest::newRow("-1.005") << -1.005 << "-1.01" << "-1.005" << "-1.01";
        QTest::newRow("2.675") << 2.675 << "2.68" << "2.675" << "2.68";
        QTest::newRow("1.035") << 1.035 << "1.04" << "1.035" << "1.04";
        QTest::newRow("1234.565") << 1234.565 << "1234.57" << "1234.565" << "1,234.57";
        // The plain form rounds to four places, so 0.00005 becomes "0.0001".
        QTest::newRow("four places half") << 0.00005 << "0.00" << "0.0001" << "0.00";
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

    void fullWidthCodesFold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folded");
        // Full-width digits become ASCII digits, so a card number typed in full-width matches the
        // stored one.
        QTest::newRow("card") << QString::fromUtf8("８８０００００００２") << "8800000002";
        QTest::newRow("letters") << QString::fromUtf8("ＡＢｃ－１") << "ABc-1";
        // The ideographic space U+3000 folds to an ordinary space.
        QTest::newRow("ideographic space") << QString::fromUtf8("１\u3000２") << "1 2";
        // Only the full-width digit changes. Chinese characters are left as they are.
        QTest::newRow("chinese kept") << QString::fromUtf8("可乐１") << QString::fromUtf8("可乐1");
        QTest::newRow("ascii kept") << "6901234567892" << "6901234567892";
    }

    void fullWidthCodesFold()
    {
        QFETCH(QString, typed);
        QFETCH(QString, folded);
        QCOMPARE(foldFullWidth(typed), folded);
    }

    void sumsAreExact()
    {
        // Ten additions of 0.1 must come to exactly 1.0, which plain doubles do not give.
        Money s;
        for (int i = 0; i < 10; ++i)
            s += Money::fromDouble(0.1);
        QCOMPARE(s.toDouble(), 1.0);
        s += Money::fromDouble(1.5);
        QCOMPARE(formatPlain(s), QString("2.5"));
        // 0.1 + 0.2 is 0.3: a debt of both is settled by paying 0.3.
        QCOMPARE(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    }

    // Every price from 0.01 to 100.00 at the shop's usual discounts: the
    // line amount and the document's due amount are the exact product
    // rounded half away from zero, computed here in whole numbers.
    void discountSweepMatchesIntegerArithmetic()
    {
        // Discounts are in hundredths: 88 means 0.88.
        const QList<int> discounts = {50, 75, 80, 85, 88, 90, 95, 98}; // hundredths
        int wrong = 0;
        QString first;
        for (int zk : discounts) {
            // 8 discounts times 10000 prices gives 80000 cases.
            for (int price = 1; price <= 10000; ++price) { // cents
                // Cents times hundredths gives ten-thousandths. Example: 2.01 at 0.50 is 201 × 50
                // = 10050.
                const qint64 exact = qint64(price) * zk;   // ten-thousandths
                // Adding 50 and dividing by 100 rounds half up: (10050 + 50) / 100 = 101 cents, so
                // 1.01 is expected.
                const qint64 cents = (exact + 50) / 100;   // half away from zero (all positive)
                // Splits the cents into units and two zero-padded digits, turning 101 into "1.01".
                const QString expected = QString("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
                const double stored = purchaseLineAmount(price / 100.0, 1, zk / 100.0);
                // One line of quantity 1 holding the stored amount, so the document totals come
                // from that amount alone.
                const LineTotals totals = lineTotals({QVariantMap{{"数量", 1}, {"金额", stored}, {"成本", 0}}});
                const DocumentAmounts a = documentAmounts(totals, zk / 100.0);
                const QString before = QString("%1.%2").arg(price / 100).arg(price % 100, 2, 10, QChar('0'));
                // The line amount and the due amount must both match the integer result. The
                // amount before discount must give back the price itself.
                if (formatMoney(stored) != expected || formatMoney(a.due) != expected
                    || formatMoney(a.beforeDiscount) != before) {
                    // Counts every mismatch but keeps the text of the first one only, so the
                    // failure message stays short.
                    if (wrong++ == 0)
                        first = QString("%1 × 0.%2: %3 / %4 / %5, expected %6 / %7")
                                    .arg(before)
                                    .arg(zk)
                                    .arg(formatMoney(stored), formatMoney(a.due), formatMoney(a.beforeDiscount),
                                         expected, before);
                }
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QString("%1 wrong, first %2").arg(wrong).arg(first)));
    }

    void quantitiesAndNegativesRoundAwayFromZero_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("amount");
        // 2.01 × 0.5 = 1.005, rounded up to 1.01.
        QTest::newRow("2.01 at 0.5") << 2.01 << 1.0 << 0.5 << "1.01";
        // 12.34 × 0.125 × 0.85 = 1.311125, which gives 1.31.
        QTest::newRow("weighed 0.125 kg") << 12.34 << 0.125 << 0.85 << "1.31";
        // 0.335 × 3 × 0.5 = 0.5025, which gives 0.50.
        QTest::newRow("three of 0.335 at 0.5") << 0.335 << 3.0 << 0.5 << "0.50";
        // 1.15 × -1 × 0.9 = -1.035. Rounding away from zero gives -1.04, not -1.03.
        QTest::newRow("returned 1.15 at 0.9") << 1.15 << -1.0 << 0.9 << "-1.04";
        QTest::newRow("-12.345") << 12.345 << -1.0 << 1.0 << "-12.35";
    }

    void quantitiesAndNegativesRoundAwayFromZero()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, discount);
        QFETCH(QString, amount);
        QCOMPARE(formatMoney(lineAmount(price, quantity, discount)), amount);
    }

    void documentAmountComesFromTheExactTotal()
    {
        // 1 × 2.01 at 0.5: due 1.005 → 1.01, and 单据金额 2.01 (not 1.01 ÷ 0.5 = 2.02).
        const LineTotals t = lineTotals({QVariantMap{{"数量", 1}, {"金额", purchaseLineAmount(2.01, 1, 0.5)}}});
        const DocumentAmounts a = documentAmounts(t, 0.5);
        QCOMPARE(a.due, 1.01);
        QCOMPARE(a.beforeDiscount, 2.01);
        // Paying exactly the due amount gives no change.
        QCOMPARE(changeFor(1.01, a.due), 0.0);
        // Paying 1.00 against 1.01 leaves -0.01.
        QCOMPARE(debtFor(1.0, a.due), -0.01);
    }

    void halfToEvenWhereTheStoresRoundIsMeant()
    {
        // The products land on halves, 0.125, 0.135 and 0.015, and go to the even hundredths 0.12,
        // 0.14 and 0.02.
        QCOMPARE(pricegen::priceFor(1.0, 0.125), 0.12);
        QCOMPARE(pricegen::priceFor(1.0, 0.135), 0.14);
        QCOMPARE(pricegen::priceFor(1.5, 0.01), 0.02); // 0.015
        // Points are expected to round halves to even as well: 2 for 250, 4 for 350, and -4 for
        // -350.
        QCOMPARE(members::earnedPoints(250, 100), qint64(2));
        QCOMPARE(members::earnedPoints(350, 100), qint64(4));
        QCOMPARE(members::earnedPoints(-350, 100), qint64(-4));
    }

    void amountsBeyondAnyShopAreInvalid_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("1e308") << 1e308;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        // 1e15 is finite, but it is still refused as an amount.
        QTest::newRow("1e15") << 1e15;
    }

    void amountsBeyondAnyShopAreInvalid()
    {
        QFETCH(double, value);
        QVERIFY(!Money::fromDouble(value).isValid());
        // A line built from an invalid price is invalid too.
        QVERIFY(!lineAmount(value, 2, 1).isValid());
        const LineTotals t = lineTotals({QVariantMap{{"数量", 2}, {"金额", value}}});
        // Building document amounts from such a line throws CommitRefused instead of returning
        // amounts.
        QVERIFY_THROWS_EXCEPTION(CommitRefused, documentAmounts(t, 1));
        // A product too large to hold overflows into invalid, not into a wrong number.
        QVERIFY(!(Money::fromDouble(9e14) * Money::fromDouble(9e14)).isValid());
    }

    void parsesTypedAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "12.5" << true << "12.50";
        // Surrounding blanks are trimmed and a sign is accepted.
        QTest::newRow("blanks and sign") << " -3 " << true << "-3.00";
        QTest::newRow("leading point") << ".5" << true << "0.50";
        // Exponents, thousands separators, text around the number, "inf" and empty text are all
        // refused.
        QTest::newRow("exponent") << "1e3" << false << "";
        QTest::newRow("separators") << "1,000" << false << "";
        QTest::newRow("letters around") << "ab-3.5x" << false << "";
        QTest::newRow("inf") << "inf" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }

    void parsesTypedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        const Money m = Money::parse(text);
        QCOMPARE(m.isValid(), valid);
        if (valid)
            QCOMPARE(formatMoney(m), shown);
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
        // 1e999 overflows a double and is refused.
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
        // Starts with the opposite of the expected result, so the test sees that parseAmount
        // writes the flag either way.
        bool good = !ok;
        const double v = parseAmount(text, &good);
        QCOMPARE(good, ok);
        // A refused amount comes back as 0.0.
        QCOMPARE(v, value);
        // Every table value is sane, including the 0.0 returned on refusal.
        QCOMPARE(isSaneAmount(value), true);
        // The limit itself lies outside the sane range.
        QVERIFY(!isSaneAmount(kAmountLimit));
        QVERIFY(!isSaneAmount(std::numeric_limits<double>::infinity()));
        QVERIFY(!isSaneAmount(std::numeric_limits<double>::quiet_NaN()));
    }

    // Every number box of the back office has one ceiling per kind of
    // figure: a price that the checkout's seven-digit paid box can take, and
    // a quantity far above any shelf.
    void figuresHaveCeilings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        // Figure is passed as an int so the data column can use a type QTest already handles.
        const int price = int(Figure::Price), quantity = int(Figure::Quantity);
        QTest::newRow("price") << "12.5" << price << true << 12.5;
        // Prices take up to seven whole digits, so 10000000 is refused.
        QTest::newRow("highest price") << "9999999.99" << price << true << 9999999.99;
        QTest::newRow("price at the ceiling") << "10000000" << price << false << 0.0;
        QTest::newRow("ten digits of price") << "9999999999" << price << false << 0.0;
        QTest::newRow("price in exponent") << "1e308" << price << false << 0.0;
        QTest::newRow("negative price at the ceiling") << "-10000000" << price << false << 0.0;
        // Quantities stop below 1000000 but may have decimals, as with 0.125 weighed.
        QTest::newRow("highest quantity") << "999999" << quantity << true << 999999.0;
        QTest::newRow("quantity at the ceiling") << "1000000" << quantity << false << 0.0;
        QTest::newRow("ten digits of stock") << "9999999999" << quantity << false << 0.0;
        QTest::newRow("weighed quantity") << "0.125" << quantity << true << 0.125;
    }
    void figuresHaveCeilings()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // As with parseAmount, the flag starts with the opposite of the expected result.
        bool good = !ok;
        QCOMPARE(parseFigure(text, Figure(kind), &good), value);
        QCOMPARE(good, ok);
        // Whatever is taken, times whatever else is taken, is still an exact amount.
        QVERIFY(Money::fromDouble(kPriceLimit * kQuantityLimit).isValid());
        QVERIFY(kPriceLimit < kAmountLimit);
    }

    // A refusal quotes a short part of a long entry and always ends with
    // its verdict, so it cannot be read the opposite way.
    void refusalsQuoteAShortPartOfTheEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        // The entry is trimmed before it is quoted.
        QTest::newRow("short") << " 12.5 " << "“12.5”";
        QTest::newRow("sixteen characters") << "1234567890123456" << "“1234567890123456”";
        // Only the first 16 characters are kept, followed by an ellipsis.
        QTest::newRow("long") << QString(300, QChar('1')) << "“1111111111111111…”";
        // Eighteen Chinese characters are cut to sixteen, the same as digits.
        QTest::newRow("chinese") << QString("五元五元五元五元五元五元五元五元五元") << "“五元五元五元五元五元五元五元五元…”";
    }
    void refusalsQuoteAShortPartOfTheEntry()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(quotedEntry(text), quoted);
        const QString refusal = amountRefusal(text);
        // The refusal starts with the quoted entry and then its verdict.
        QVERIFY2(refusal.startsWith(quoted + "不是可以接受的数值"), qPrintable(refusal));
        const QString ceiling = figureRefusal("售价", text, Figure::Price);
        // A figure refusal starts with the field label, then the quote, then 超出范围.
        QVERIFY2(ceiling.startsWith("售价" + quoted + "超出范围"), qPrintable(ceiling));
        // Even the 300-character entry gives a refusal shorter than 80 characters.
        QVERIFY(ceiling.size() < 80);
    }
};

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
