// What the barcode sheet and the price tags print.

#include "testsupport.h"

#include "masterdata/labels.h"
#include "masterdata/ui/dypqform.h"
#include "masterdata/ui/dytmform.h"
#include "masterdata/ui/spzlform.h"

#include <QLineEdit>
#include <QTimer>

using namespace xmpos;
using test::child;

// Checks the label helpers (EAN-13 check digits, copy counts, barcode-sheet rows, tag rows) and
// the barcode window reached from the product list, with its print call replaced.
class TestLabels : public QObject {
    Q_OBJECT
private slots:
    // `ean13` returns the thirteen digits or an empty string; it completes a twelve-digit code but
    // never corrects a wrong thirteenth digit.
    void ean13_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("digits");
        // Worked check digit: odd places 6+0+2+4+6+8 = 26, even places (9+1+3+5+7+9)×3 = 102, sum
        // 128, and (10 − 128 % 10) % 10 = 2.
        QTest::newRow("twelve digits get the check digit") << "690123456789" << "6901234567892";
        QTest::newRow("thirteen with a right check digit") << "6901234567892" << "6901234567892";
        // The same code with 0 where the check digit 2 belongs is refused, not repaired.
        QTest::newRow("thirteen with a wrong check digit") << "6901234567890" << "";
        // Surrounding blanks are trimmed before the digits are checked.
        QTest::newRow("blanks around") << " 690123456789 " << "6901234567892";
        QTest::newRow("letters") << "SP0001" << "";
        QTest::newRow("too short") << "12345" << "";
        QTest::newRow("empty") << "" << "";
    }
    void ean13()
    {
        QFETCH(QString, code);
        QFETCH(QString, digits);
        QCOMPARE(labels::ean13(code), digits);
    }

    // Accepted counts run from 1 to 72 inclusive; a −1 here only marks a row that must be refused.
    void copies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("a full page") << "72" << 72;
        QTest::newRow("more than a page") << "73" << -1;
        QTest::newRow("none") << "0" << -1;
        QTest::newRow("text") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void copies()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const labels::Copies c = labels::readCopies(text);
        // For a refused count only the refusal text is checked, and `c.value` is left unchecked.
        if (value < 0) {
            QCOMPARE(c.refusal, QString("打印条码数量请输入 1 到 72 之间的整数!"));
        } else {
            QVERIFY(c.refusal.isEmpty());
            QCOMPARE(c.value, value);
        }
    }

    // `barcodeSheet` gives one row per copy, numbered from 1, with the price at two decimals; the
    // member fields appear only when asked for.
    void barcodeSheetWithAndWithoutMemberPrice()
    {
        const QVariantMap product{{"编号", "6901234567892"}, {"名称", "矿泉水"}, {"售价", 2.5}, {"会员价", 2.255}};
        const auto plain = labels::barcodeSheet(product, 3, false);
        QCOMPARE(plain.size(), 3);
        QCOMPARE(plain.last().value("序号").toInt(), 3);
        QCOMPARE(plain.first().value("条码").toString(), QString("6901234567892"));
        QCOMPARE(plain.first().value("售价").toString(), QString("2.50"));
        QVERIFY(!plain.first().contains("会员价"));
        QVERIFY(!plain.first().contains("会员价标题"));
        const auto member = labels::barcodeSheet(product, 72, true);
        QCOMPARE(member.size(), 72);
        QCOMPARE(member.first().value("会员价标题").toString(), QString("会员价:"));
        // The member price 2.255 must print as 2.26, which pins how a half-cent value is rounded.
        QCOMPARE(member.first().value("会员价").toString(), QString("2.26"));
        // Asking for 500 copies yields 72 rows, the page maximum, with no refusal from
        // `barcodeSheet` itself.
        QCOMPARE(labels::barcodeSheet(product, 500, false).size(), 72);
    }

    // Tag rows follow the window's search text: empty text gives one tag per product, and a name
    // narrows the list.
    void tagsFollowTheProductSearch()
    {
        test::TestApp app(true);
        auto& tags = app.windows().get<TDyPqForm>();
        tags.setSearchText(QString());
        const int all = app.store().scalar("select count(*) from goods").toInt();
        QCOMPARE(tags.tagRows().size(), all);
        tags.setSearchText("可口可乐");
        const QList<QVariantMap> rows = tags.tagRows();
        QVERIFY(rows.size() >= 1 && rows.size() < all);
        const QVariantMap cola = app.store().rows("select * from goods where 名称 = '可口可乐'").value(0);
        bool found = false;
        for (const QVariantMap& t : rows) {
            if (t.value("品名") == "可口可乐") {
                found = true;
                // `货号` comes from the product's `商品编码` and `条码` from its `编号`, so the two code
                // fields are not interchangeable.
                QCOMPARE(t.value("货号").toString(), cola.value("商品编码").toString());
                QCOMPARE(t.value("规格").toString(), QString("500ml"));
                QCOMPARE(t.value("单位").toString(), QString("瓶"));
                QCOMPARE(t.value("产地").toString(), QString("中国"));
                QCOMPARE(t.value("价格").toString(), QString("3.00"));
                QCOMPARE(t.value("条码").toString(), cola.value("编号").toString());
            }
        }
        QVERIFY(found);
    }

    // F8 on the product list opens the barcode window for the current row, here row 2.
    void barcodeWindowPrintsTheSelectedProduct()
    {
        test::TestApp app(true);
        auto& products = app.windows().get<TSpzlForm>();
        products.show();
        QVERIFY(QTest::qWaitForWindowActive(&products));
        child<SumGrid>(products, "spzlgrid")->setCurrentRow(2);
        const QString code = child<SumGrid>(products, "spzlgrid")->currentRecord().value("编号").toString();
        auto& barcodes = app.windows().get<TdytmForm>();
        QList<QVariantMap> printed;
        bool member = true;
        // The hook stands in for printing and keeps the cells and the flag; `member` starts true
        // so the later check proves the window passed false.
        barcodes.printBarcodes = [&](const QList<QVariantMap>& cells, bool withMember) {
            printed = cells;
            member = withMember;
        };
        // The script records the messages shown, which the comparisons below read.
        messages::Script script;
        // This is queued before F8 is pressed and runs from the event loop afterwards, once the
        // barcode window is up: 100 must be refused, 5 prints, and Escape closes the window.
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&barcodes));
            child<QLineEdit>(barcodes, "fsedit")->setText("100");
            QTest::keyClick(&barcodes, Qt::Key_F2);
            child<QLineEdit>(barcodes, "fsedit")->setText("5");
            QTest::keyClick(&barcodes, Qt::Key_F2);
            QTest::keyClick(&barcodes, Qt::Key_Escape);
        });
        QTest::keyClick(&products, Qt::Key_F8);
        // Exactly one message is expected: the refusal of 100, while the accepted 5 shows nothing.
        QCOMPARE(script.texts(), QStringList{"打印条码数量请输入 1 到 72 之间的整数!"});
        QCOMPARE(printed.size(), 5);
        QVERIFY(!member);
        // The selected row's `编号` is printed both as the code and as the barcode.
        QCOMPARE(printed.first().value("编号").toString(), code);
        QCOMPARE(printed.first().value("条码").toString(), code);
        products.close();
    }
};

XMPOS_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
