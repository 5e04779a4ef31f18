// One amount rule at the counter: what the sale window totals, what the
// checkout shows as 单据金额 and 应收 and what the committed master row holds
// are the same figures, rounded half away from zero at the half cent; and
// the total is the sum of the line amounts as the screen and receipt show them.

#include "testsupport.h"

#include "documents/ui/gzform.h"
#include "counter/ui/spxsform.h"
#include "devices/escpos.h"
#include "store/numbers.h"
#include "widgets/sumgrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace xmpos;
using test::child;

// Each test types a code into the sale window, opens checkout with PageDown and pays. It then
// compares the window, the checkout boxes, the saleM row and, in the second test, the printed
// receipt.
class TestSaleAmounts : public QObject {
    Q_OBJECT
private slots:
    // Each price is one unit, so before equals the price. Due is price × discount, rounded half
    // away from zero: 2.01 × 0.5 = 1.005 → 1.01, 1.15 × 0.9 = 1.035 → 1.04, and 0.07 × 0.95 =
    // 0.0665 → 0.07. These sit exactly on a half cent, where binary doubles can fall just below
    // it.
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
        // 售价, 会员价 and 批发价 all get the same value, so the 使用价格 setting cannot change the figure
        // under test.
        app.store().exec("insert into goods (编号, 名称, 单位, 仓库数量, 进价, 售价, 会员价, 批发价) "
                         "values ('7777000000001', '称重散货', '件', 100, 0.5, :sj, :sj2, :sj3)",
                         {{"sj", price.toDouble()}, {"sj2", price.toDouble()}, {"sj3", price.toDouble()}});
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        // The discount goes into zk before the scan so that the new line is priced with it.
        child<QLineEdit>(sale, "zk")->setText(discount);
        child<QLineEdit>(sale, "sp")->setFocus();
        QTest::keyClicks(child<QLineEdit>(sale, "sp"), "7777000000001");
        QTest::keyClick(child<QLineEdit>(sale, "sp"), Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(sale, "je")->text(), due);

        messages::Script script;
        QString shownBefore, shownDue;
        // The checkout is driven from a zero-delay timer queued before PageDown. The lambda runs
        // while the keyClick below is still in progress, so it records what it sees into locals
        // that are compared only after PageDown returns.
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            shownBefore = child<QLineEdit>(gz, "hjedit")->text();
            shownDue = child<QLineEdit>(gz, "dzedit")->text();
            // Paying exactly the due amount is why the row must show 欠款金额 and 找回金额 as 0.
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), due);
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return);
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        // Any message box raised during checkout fails the test and reports its text.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(shownBefore, before);
        QCOMPARE(shownDue, due);

        const QList<QVariantMap> rows = app.store().rows("select 单据金额, 折后金额, 欠款金额, 找回金额 from saleM");
        QCOMPARE(rows.size(), 1);
        // Stored doubles are compared through formatMoney, so they must read the same to the cent
        // as the checkout showed.
        QCOMPARE(formatMoney(rows[0].value("单据金额").toDouble()), before);
        QCOMPARE(formatMoney(rows[0].value("折后金额").toDouble()), due);
        QCOMPARE(rows[0].value("欠款金额").toDouble(), 0.0);
        QCOMPARE(rows[0].value("找回金额").toDouble(), 0.0);
    }

    // A customer adds up the printed line amounts with a calculator: the
    // total on the screen, the checkout, the receipt and the master row is
    // that sum, not the exact total rounded once.
    void totalIsTheSumOfTheLinesAsShown_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("before");
        // 0.875 + 2.365 is 3.24 exactly; the lines read 0.88 and 2.37.
        QTest::newRow("two half fen up") << "0.5" << QStringList{"1.75", "4.73"} << QStringList{"0.88", "2.37"}
                                         << "3.25" << "6.48";
        // 0.0665 twice is 0.133 exactly; the lines read 0.07 and 0.07.
        QTest::newRow("two small lines") << "0.95" << QStringList{"0.07", "0.07"} << QStringList{"0.07", "0.07"}
                                         << "0.14" << "0.14";
        // Prices such as 3.5 must show with two decimals, as 3.50.
        QTest::newRow("no discount") << "1" << QStringList{"3.5", "1.99"} << QStringList{"3.50", "1.99"} << "5.49"
                                     << "5.49";
    }

    void totalIsTheSumOfTheLinesAsShown()
    {
        QFETCH(QString, discount);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, shown);
        QFETCH(QString, due);
        QFETCH(QString, before);
        QTemporaryDir devicesDir;
        // The printer is a plain file in a temporary directory, so the bytes written at commit can
        // be read back below.
        const QString printer = QDir(devicesDir.path()).filePath("usblp0");
        test::StationSetup setup;
        setup.ini = {{"receipt/printer", printer}, {"receipt/width", "58"}};
        test::TestApp app(setup);
        // 过帐并打印 = 1 makes committing also print the receipt to that file.
        app.store().exec("update sysset set 过帐并打印 = 1, 钱箱 = 0");
        // Each price gets its own code (8800000, 8800001, …), so each scan makes a separate line
        // instead of raising one line.
        for (int i = 0; i < prices.size(); ++i)
            app.store().exec("insert into goods (编号, 名称, 单位, 仓库数量, 进价, 售价, 会员价, 批发价) "
                             "values (:bh, '散货', '件', 100, 0.01, :sj, :sj, :sj)",
                             {{"bh", QString("880000%1").arg(i)}, {"sj", prices[i].toDouble()}});
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        child<QLineEdit>(sale, "zk")->setText(discount);
        for (int i = 0; i < prices.size(); ++i) {
            child<QLineEdit>(sale, "sp")->setFocus();
            QTest::keyClicks(child<QLineEdit>(sale, "sp"), QString("880000%1").arg(i));
            QTest::keyClick(child<QLineEdit>(sale, "sp"), Qt::Key_Return);
        }
        SumGrid* grid = child<SumGrid>(sale, "spgrid");
        QCOMPARE(grid->rowCount(), shown.size());
        // The amount column is found by its field name, so column order in the grid does not
        // matter.
        const int amountColumn = grid->model()->columnOf("金额");
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(grid->model()->index(i, amountColumn).data().toString(), shown[i]);
        // The footer and the je box must both show the sum of the displayed line amounts, not a
        // separately rounded total.
        QCOMPARE(grid->footerText("金额"), due);
        QCOMPARE(child<QLineEdit>(sale, "je")->text(), due);

        messages::Script script;
        QString shownBefore, shownDue;
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            shownBefore = child<QLineEdit>(gz, "hjedit")->text();
            shownDue = child<QLineEdit>(gz, "dzedit")->text();
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "100");
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return);
            // If the checkout is still open after Tbtn, Escape closes it, so the blocked keyClick
            // returns and the checks below report the failure.
            if (gz.isVisible())
                QTest::keyClick(&gz, Qt::Key_Escape);
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(shownDue, due);
        QCOMPARE(shownBefore, before);

        const QList<QVariantMap> rows = app.store().rows("select 单据金额, 折后金额, 找回金额 from saleM");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(formatMoney(rows[0].value("折后金额").toDouble()), due);
        QCOMPARE(formatMoney(rows[0].value("单据金额").toDouble()), before);
        // Paying 100 leaves change of 100 − due, for example 100 − 3.25 = 96.75.
        QCOMPARE(formatMoney(rows[0].value("找回金额").toDouble()), formatMoney(100 - due.toDouble()));

        // The receipt: each line's amount at the end of its figures, and the due amount.
        QFile f(printer);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList printed = devices::decodeEscPos(f.readAll()).split('\n');
        // A matching line has a two-space column gap and ends in " " plus the amount. The leading
        // space keeps 0.07 from matching a line ending in 10.07.
        for (const QString& amount : shown)
            QVERIFY2(std::any_of(printed.begin(), printed.end(),
                                 [&](const QString& l) { return l.contains("  ") && l.endsWith(" " + amount); }),
                     qPrintable(amount));
        // The due line is found by its 应收： label and must end with the same due figure as the
        // checkout.
        QVERIFY2(std::any_of(printed.begin(), printed.end(),
                             [&](const QString& l) { return l.contains("应收：") && l.endsWith(" " + due); }),
                 qPrintable(printed.join('\n')));
    }
};

XMPOS_TEST_MAIN(TestSaleAmounts)
#include "tst_saleamounts.moc"
