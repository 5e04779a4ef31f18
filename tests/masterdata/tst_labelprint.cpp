// The barcode sheet and price tags as the report engine prints them.

#include "testsupport.h"

#include "masterdata/labels.h"
#include "print/report.h"

using namespace xmpos;

// Renders the built-in report templates with label rows from the test store and checks the printed
// text, so a change to the label builders or to the field names a template reads shows up here;
// the goods table of `TestStore(true)` must hold the products queried by name.
class TestLabelPrint : public QObject {
    Q_OBJECT
private slots:
    // Every field of one product's price tag must reach the rendered page: name, code, size, unit,
    // price and the member-price line; the row set named in `setRows` is the one the template
    // prints from.
    void tagsPrintEveryField()
    {
        test::TestStore store(true);
        const QList<QVariantMap> products = store->rows("select * from goods where 名称 = '王老吉凉茶'");
        print::Report r = print::Report::builtIn("spbq.fr3");
        r.setText("mc", "溪茗超市");
        r.setRows("spbqbdst", labels::priceTags(products));
        const print::Document doc = r.render();
        for (const char* text : {"王老吉凉茶", "SP0008", "310ml", "听", "4.50", "会员价：4.28"})
            QVERIFY2(doc.containsText(QString::fromUtf8(text)), text);
    }

    // Both rows print the same product; only whether the member price is asked for changes.
    void sheetPrintsTheMemberPriceOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("withMember");
        QTest::newRow("with member price") << true;
        QTest::newRow("without") << false;
    }

    void sheetPrintsTheMemberPriceOnlyWhenAsked()
    {
        QFETCH(bool, withMember);
        test::TestStore store(true);
        const QVariantMap cola = store->rows("select * from goods where 名称 = '可口可乐'").first();
        print::Report r = print::Report::builtIn("tmdy.fr3");
        // Without the member price, the `hyj` text is emptied as well as telling `barcodeSheet` to
        // leave the member fields out, and the test checks that combination.
        if (!withMember)
            r.setText("hyj", "");
        r.setRows("tmdybdst", labels::barcodeSheet(cola, 3, withMember));
        const print::Document doc = r.render();
        QVERIFY(doc.containsText("可口可乐  售价：3.00"));
        // The sale-price line always prints, while the member-price line must follow `withMember`
        // exactly.
        QCOMPARE(doc.containsText("会员价：2.85"), withMember);
    }
};

XMPOS_TEST_MAIN(TestLabelPrint)
#include "tst_labelprint.moc"
