// One amount rule at the counter: what the sale window totals, what the
// checkout shows as 单据金额 and 应收 and what the committed master row holds
// are the same figures, rounded half away from zero at the half cent.

#include "testsupport.h"

#include "documents/ui/gzform.h"
#include "counter/ui/spxsform.h"
#include "store/numbers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace xmpos;
using test::child;

class TestSaleAmounts : public QObject {
    Q_OBJECT
private slots:
    void checkoutShowsWhatIsCommitted_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("before");
        QTest::newRow("2.01 at 0.5") << "2.01" << "0.5" << "1.01" << "2.01";
        QTest::newRow("1.15 at 0.9") << "1.15" << "0.9" << "1.04" << "1.15";
        QTest::newRow("0.07 at 0.95") << "0.07" << "0.95" << "0.07" << "0.07";
    }

    void checkoutShowsWhatIsCommitted()
    {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, due);
        QFETCH(QString, before);
        test::TestApp app;
        app.store().exec("insert into goods (编号, 名称, 单位, 仓库数量, 进价, 售价, 会员价, 批发价) "
                         "values ('7777000000001', '称重散货', '件', 100, 0.5, :sj, :sj2, :sj3)",
                         {{"sj", price.toDouble()}, {"sj2", price.toDouble()}, {"sj3", price.toDouble()}});
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        child<QLineEdit>(sale, "zk")->setText(discount);
        child<QLineEdit>(sale, "sp")->setFocus();
        QTest::keyClicks(child<QLineEdit>(sale, "sp"), "7777000000001");
        QTest::keyClick(child<QLineEdit>(sale, "sp"), Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(sale, "je")->text(), due);

        messages::Script script;
        QString shownBefore, shownDue;
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            shownBefore = child<QLineEdit>(gz, "hjedit")->text();
            shownDue = child<QLineEdit>(gz, "dzedit")->text();
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), due);
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return);
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(shownBefore, before);
        QCOMPARE(shownDue, due);

        const QList<QVariantMap> rows = app.store().rows("select 单据金额, 折后金额, 欠款金额, 找回金额 from saleM");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(formatMoney(rows[0].value("单据金额").toDouble()), before);
        QCOMPARE(formatMoney(rows[0].value("折后金额").toDouble()), due);
        QCOMPARE(rows[0].value("欠款金额").toDouble(), 0.0);
        QCOMPARE(rows[0].value("找回金额").toDouble(), 0.0);
    }
};

XMPOS_TEST_MAIN(TestSaleAmounts)
#include "tst_saleamounts.moc"
