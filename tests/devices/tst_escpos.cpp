// The receipt on a thermal printer driven in ESC/POS: the bytes of the
// stream, Chinese in GB18030 between the Chinese-mode commands, the columns
// of mixed Chinese and ASCII text, the cut and the drawer kick; and the
// checkout sending its receipt to such a printer.

#include "testsupport.h"

#include "counter/ui/dyxpform.h"
#include "documents/ui/gzform.h"
#include "counter/ui/spxsform.h"
#include "devices/escpos.h"
#include "devices/receiptprinter.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using namespace xmpos;
using test::child;
using namespace xmpos::devices;

namespace {

// Tests the ESC/POS receipt code at three levels: the GB18030 and column-width helpers, the byte
// stream of a whole receipt decoded back into text by decodeEscPos, and the sale checkout and the
// receipt reprint window writing that stream to a printer path taken from the station's ini.
// Printer and drawer ports are files in temporary folders, read back with readAll. fixture
// supplies one receipt's header texts and lines, line builds a single line, and fs wraps GB18030
// bytes in the Chinese-mode commands the stream puts around each Chinese run.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariantMap line(const QString& code, const QString& name, double price, double quantity, double amount)
{
    // Discount is always 1.0, so each line shows 1.00 in the discount column.
    return {{"编号", code}, {"名称", name}, {"售价", price}, {"数量", quantity}, {"折扣", 1.0}, {"金额", amount}};
}

// A small sale: a can of cola twice and a weighed piece of pork.
ReceiptContent fixture()
{
    ReceiptContent r;
    r.texts = {{"mc", "溪茗超市"},
               {"dz", "人民路1号"},
               {"tel", "0571-88886666"},
               {"th", "01"},
               {"syy", "2"},
               {"sj", "2026-06-15 10:30:00"},
               {"dh", "XS2026061500001"},
               {"zjs", "3.23"},
               {"ysje", "19.34"},
               {"ssje", "50.00"},
               {"zhje", "30.66"},
               {"sm", "谢谢惠顾，欢迎再次光临！"}};
    // 3.5 × 2 = 7 and 10 × 1.234 = 12.34 make the due 19.34; paid 50.00 leaves change 30.66. The
    // item total 3.23 is given as text, not summed here.
    r.lines = {line("6901234567892", "可口可乐 330ml", 3.5, 2, 7), line("00123", "五花肉", 10, 1.234, 12.34)};
    return r;
}

QByteArray fs(const QByteArray& gb) { return QByteArray("\x1c&") + gb + QByteArray("\x1c."); }

} // namespace

class TestEscPos : public QObject {
    Q_OBJECT
private slots:
    void gb18030OfKnownCharacters()
    {
        // Each string is compared with fixed GB18030 bytes, and the last pair is decoded back.
        QCOMPARE(toGb18030("中"), QByteArray::fromHex("d6d0"));
        QCOMPARE(toGb18030("溪茗"), QByteArray::fromHex("cfaadcf8"));
        QCOMPARE(toGb18030("￥"), QByteArray::fromHex("a3a4"));
        QCOMPARE(fromGb18030(QByteArray::fromHex("d6d0cec4")), QString("中文"));
    }

    void columnsCountChineseTwice()
    {
        // Chinese counts 2 columns and ASCII 1: 可乐 is 4, the blank 1 and 330ml 5, making 10.
        QCOMPARE(printWidth("可乐 330ml"), 10);
        // 单价 is 4 wide, so 2 blanks fill the 6; 收银员2 is 7 wide and gets 2 blanks to reach 9.
        QCOMPARE(padLeft("单价", 6), QString("  单价"));
        QCOMPARE(padRight("收银员2", 9), QString("收银员2  "));
        // A character that does not fit whole is left out, never halved.
        QCOMPARE(padRight("溪茗超市", 5), QString("溪茗 "));
        // At width 8: 1 and the blank take 2 plus three characters 6, then four characters fill 8,
        // then the last three.
        QCOMPARE(wrapToWidth("1 一二三四五六七八九十", 8),
                 QStringList({"1 一二三", "四五六七", "八九十"}));
    }

    void textGoesInChineseModeByRuns()
    {
        EscPos p;
        // The escape byte inside the text comes out as a blank, so text cannot issue a command;
        // ASCII stays outside Chinese mode and line adds the newline.
        p.line("1 可乐 330ml\x1b@");
        QCOMPARE(p.bytes(), QByteArray("1 ") + fs(toGb18030("可乐")) + QByteArray(" 330ml @\n"));
    }

    void receiptStreamOn58mm()
    {
        QTemporaryDir dir;
        const QString port = dir.filePath("lp0");
        // 58 mm paper gives 32 columns; true asks for the drawer kick in the stream.
        const QByteArray stream = receiptStream(fixture(), 58, true);
        QVERIFY(sendToReceiptPrinter(port, stream).isEmpty());
        const QByteArray written = readAll(port);
        // What reaches the port is exactly the stream, byte for byte.
        QCOMPARE(written, stream);

        // Initialise, kick the drawer, then the shop's name centred in double size.
        QVERIFY(written.startsWith(QByteArray::fromHex("1b40") + QByteArray::fromHex("1b70003cff") +
                                   QByteArray::fromHex("1b6101") + QByteArray::fromHex("1b4501") +
                                   QByteArray::fromHex("1d2111") + fs(QByteArray::fromHex("cfaadcf8b3accad0")) +
                                   "\n"));
        // Feed and cut at the end.
        QVERIFY(written.endsWith(QByteArray::fromHex("1b6403") + QByteArray::fromHex("1d564200")));
        // A line's figures in their four columns of 9, 8, 6 and 9.
        QVERIFY(written.contains("\n     3.50    2.00  1.00     7.00\n"));
        // The weighed quantity keeps its grams.
        QVERIFY(written.contains("\n    10.00   1.234  1.00    12.34\n"));
        // The column titles: Chinese right-aligned among the blanks.
        QVERIFY(written.contains("\n     " + fs(toGb18030("单价")) + "    " + fs(toGb18030("数量")) + "  " +
                                 fs(toGb18030("折扣")) + "     " + fs(toGb18030("金额")) + "\n"));

        // decodeEscPos shows commands such as the drawer kick and the cut as bracketed markers and
        // Chinese as text. The right half of each total starts at column 16: 16 blanks, a 6-wide
        // label and a 10-wide amount fill 32.
        const QString expected = QStringList{
            "[钱箱]",
            "溪茗超市",
            "地址：人民路1号",
            "电话：0571-88886666",
            "机号：01        收银员：2",
            "时间：2026-06-15 10:30:00",
            "单号：XS2026061500001",
            QString(32, '-'),
            "商品名称",
            "     单价    数量  折扣     金额",
            QString(32, '-'),
            "1 可口可乐 330ml",
            "  6901234567892",
            "     3.50    2.00  1.00     7.00",
            "2 五花肉",
            "  00123",
            "    10.00   1.234  1.00    12.34",
            QString(32, '-'),
            "总件数：3.23    应收：     19.34",
            "                实收：     50.00",
            "                找零：     30.66",
            QString(32, '-'),
            "谢谢惠顾，欢迎再次光临！",
            "",
            "",
            "",
            "[切纸]",
            ""}.join('\n');
        QCOMPARE(decodeEscPos(written), expected);
    }

    void receiptOn80mmHas48Columns()
    {
        ReceiptContent r = fixture();
        r.lines = {line("P1", "一二三四五六七八九十一二三四五六七八九十一二三四五", 1234.5, 1, 1234.5)};
        // 80 mm paper gives 48 columns; false leaves the drawer kick out.
        const QStringList printed = decodeEscPos(receiptStream(r, 80, false)).split('\n');
        QVERIFY(!printed.contains("[钱箱]"));
        QVERIFY(printed.contains(QString(48, '-')));
        // Column widths here are 12, 12, 8 and 16, again the full 48; the amount column adds
        // thousands separators and the price column does not.
        QVERIFY(printed.contains("        单价        数量    折扣            金额"));
        QVERIFY(printed.contains("     1234.50        1.00    1.00        1,234.50"));
        // A name wider than the paper goes on in the next line.
        QVERIFY(printed.contains("1 一二三四五六七八九十一二三四五六七八九十一二三"));
        QVERIFY(printed.contains("四五"));
        QVERIFY(printed.contains("总件数：3.23            应收：             19.34"));
    }

    // On 58 mm paper wide figures widen their column instead of running into
    // the next, and go on to the next line rather than being cut.
    void wideFiguresNeverRunTogether_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("figures");
        // 12,345.60 is 9 wide, filling the 9-column amount field exactly.
        QTest::newRow("amount fills its column") << 12345.6 << 1.0 << 12345.6
                                                 << QStringList{"12345.60", "1.00", "1.00", "12,345.60"};
        // 61.728 is shown rounded to 61.73.
        QTest::newRow("twenty of them") << 61.728 << 20.0 << 1234.56
                                        << QStringList{"61.73", "20.00", "1.00", "1,234.56"};
        QTest::newRow("a weighed article") << 9.8 << 1.259 << 12.34 << QStringList{"9.80", "1.259", "1.00", "12.34"};
        // 999,999,990.00 is 14 characters, more than any column, yet it must still appear as one
        // word.
        QTest::newRow("a very large line") << 999999.99 << 1000.0 << 999999990.0
                                           << QStringList{"999999.99", "1,000.00", "1.00", "999,999,990.00"};
    }
    void wideFiguresNeverRunTogether()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(QStringList, figures);
        ReceiptContent r = fixture();
        r.lines = {line("P1", "商品", price, quantity, amount)};
        // Totals are made wide too, so the summary lines must also stay within 32 columns.
        r.texts["zjs"] = "5.259";
        r.texts["ysje"] = "123456789.00";
        r.texts["ssje"] = "999999999.99";
        const QStringList printed = decodeEscPos(receiptStream(r, 58, false)).split('\n');
        QStringList words;
        for (const QString& l : printed) {
            // Every printed line stays within 32 columns, and each figure must appear unbroken as
            // a blank-separated word.
            QVERIFY2(printWidth(l) <= 32, qPrintable(l));
            words << l.split(' ', Qt::SkipEmptyParts);
        }
        for (const QString& f : figures)
            QVERIFY2(words.contains(f), qPrintable(f + " in\n" + printed.join('\n')));
        QVERIFY(words.contains("总件数：5.259"));
        QVERIFY(words.contains("123,456,789.00"));
        QVERIFY(words.contains("999,999,999.99"));
    }

    void unusablePrinterIsReportedInChinese()
    {
        const QString failure = sendToReceiptPrinter("/nonexistent-folder/lp0", receiptStream(fixture(), 58, false));
        // The message names both the device and the path that failed.
        QVERIFY(failure.contains("小票打印机"));
        QVERIFY(failure.contains("/nonexistent-folder/lp0"));
    }

    // The checkout sends its receipt, with the drawer kick, to the printer
    // named in xmpos.ini instead of the report engine; the sale commits.
    void checkoutPrintsOnTheThermalPrinter()
    {
        QTemporaryDir devicesDir;
        const QString printer = QDir(devicesDir.path()).filePath("usblp0");
        const QString drawer = QDir(devicesDir.path()).filePath("lp0");
        test::StationSetup setup;
        // receipt/drawer set to printer puts the drawer kick into the printer stream, so nothing
        // is written to the cash drawer path.
        setup.ini = {{"receipt/printer", printer},
                     {"receipt/width", "58"},
                     {"receipt/drawer", "printer"},
                     {"devices/cashdrawer", drawer}};
        test::TestApp app(setup);
        app.store().exec("update sysset set 过帐并打印 = 1, 钱箱 = 1, 公司名称 = '溪茗超市'");
        app.store().exec("insert into goods (编号, 名称, 进价, 售价) values ('P1', '测试商品', 2, 2.5)");
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        QTest::keyClicks(child<QLineEdit>(sale, "sp"), "P1");
        QTest::keyClick(child<QLineEdit>(sale, "sp"), Qt::Key_Return);

        messages::Script script;
        bool drove = false;
        // The timer fires inside the checkout window's event loop; paying 10 for 2.50 leaves 7.50
        // change. The second Return goes to whatever has focus after payment, and Escape is
        // pressed only if the window is still up.
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "10");
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            drove = true;
            if (gz.isVisible())
                QTest::keyClick(&gz, Qt::Key_Escape);
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        QVERIFY(drove);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 1);
        QVERIFY(!QFile::exists(drawer)); // the drawer hangs on the printer
        const QByteArray written = readAll(printer);
        // The printer stream opens with the same initialisation and drawer kick bytes as the
        // receipt test.
        QVERIFY(written.startsWith(QByteArray::fromHex("1b40") + QByteArray::fromHex("1b70003cff")));
        const QString printed = decodeEscPos(written);
        QVERIFY(printed.contains("溪茗超市"));
        QVERIFY(printed.contains("1 测试商品"));
        QVERIFY(printed.contains("     2.50    1.00  1.00     2.50"));
        QVERIFY(printed.contains("                实收：     10.00"));
        QVERIFY(printed.contains("                找零：      7.50"));
        QVERIFY(printed.endsWith("[切纸]\n"));
    }

    void checkoutWithoutPrinterSaysSoAndCommits()
    {
        test::StationSetup setup;
        // The printer path lies in a folder that does not exist, and the drawer is off in sysset.
        setup.ini = {{"receipt/printer", "/nonexistent-folder/usblp0"}};
        test::TestApp app(setup);
        app.store().exec("update sysset set 过帐并打印 = 1, 钱箱 = 0");
        app.store().exec("insert into goods (编号, 名称, 进价, 售价) values ('P1', '测试商品', 2, 2.5)");
        auto& sale = app.windows().get<Tspxsform>();
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale));
        QTest::keyClicks(child<QLineEdit>(sale, "sp"), "P1");
        QTest::keyClick(child<QLineEdit>(sale, "sp"), Qt::Key_Return);
        messages::Script script;
        QTimer::singleShot(0, [&] {
            auto& gz = app.windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "10");
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (gz.isVisible())
                QTest::keyClick(&gz, Qt::Key_Escape);
        });
        QTest::keyClick(&sale, Qt::Key_PageDown);
        // Exactly one message, the printer failure, is shown, and the sale still commits.
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.lastText().contains("小票打印机"));
        QCOMPARE(app.store().scalar("select count(*) from saleM").toInt(), 1);
    }

    // F2 in the receipt reprint prints the stored sale on the same printer.
    void reprintGoesToTheThermalPrinter()
    {
        QTemporaryDir devicesDir;
        const QString printer = QDir(devicesDir.path()).filePath("usblp0");
        test::StationSetup setup;
        setup.ini = {{"receipt/printer", printer}, {"receipt/width", "80"}};
        test::TestApp app(setup);
        Store& s = app.store();
        s.exec("update sysset set 公司名称 = '溪茗超市'");
        // The sale is written straight into the store: 1.25 at 10 gives 12.5, paid 20 with 7.5
        // back.
        s.exec("insert into saleM (单据编号, 单据金额, 折后金额, 欠款金额, 还款金额, 来款金额, 找回金额, 合计数量, "
               "合计成本, 工号, 日期, 时间, 客户, 机号) values ('XS2026031500001', 12.5, 12.5, 0, 0, 20, 7.5, 1, 0, "
               "'2', '2026-03-15', '08:00:00', '顾客', '03')");
        s.exec("insert into saleD (编号, 名称, 型号, 规格, 数量, 单位, 售价, 金额, 折扣, 成本, 单据编号, 客户) values "
               "('00123', '五花肉', '', '', 1.25, '千克', 10, 12.5, 1, 0, 'XS2026031500001', '顾客')");
        auto& w = app.windows().get<TDyxpForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        // F2 reprints the stored sale on the printer from the ini.
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        const QString printed = decodeEscPos(readAll(printer));
        QVERIFY(printed.contains("溪茗超市"));
        QVERIFY(printed.contains("单号：XS2026031500001"));
        QVERIFY(printed.contains("1 五花肉"));
        // 80 mm width gives 48-column rules.
        QVERIFY(printed.contains(QString(48, '-')));
        QVERIFY(printed.endsWith("[切纸]\n"));
        // No PDF was made, so the report engine was not used for this reprint.
        QVERIFY(w.lastPdf().isEmpty());
    }
};

XMPOS_TEST_MAIN(TestEscPos)
#include "tst_escpos.moc"
