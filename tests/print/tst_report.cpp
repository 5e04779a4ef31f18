// The report engine: layouts filled with texts and rows, laid out on a
// receipt roll or on A4 pages, formats, barcodes, the built-in layouts, PDF
// output and printing into a PDF folder.

#include "testsupport.h"

#include "print/barcode.h"
#include "print/pagepainter.h"
#include "print/printerror.h"
#include "print/report.h"
#include "print/valueformat.h"
#include "session/settings.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>

using namespace xmpos;
using print::Report;

namespace {

// The layout files are read from the source folder named by XMPOS_SOURCE_DIR, not from the
// built-in copies.
QString layoutsDir() { return QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts"); }

// 折扣 is fixed at 1.0 and 金额 is price × qty, for example 1234.5 × 1 = 1234.5.
QVariantMap saleLine(const QString& code, const QString& name, double price, double qty)
{
    return {{"编号", code}, {"名称", name}, {"售价", price}, {"数量", qty}, {"折扣", 1.0}, {"金额", price * qty}};
}

// Sets the twelve texts that receiptObjects expects for cdxp.fr3 and adds lines rows to cdxpbdst.
// Codes are "690000000" followed by the index, so the second line's code is "6900000001", and
// names count from 1 (商品1, 商品2).
Report receipt(int lines)
{
    Report r = Report::load(layoutsDir(), "cdxp.fr3");
    r.setTexts({{"mc", "溪茗超市"}, {"dz", "溪茗路88号"}, {"tel", "0571-88886666"}, {"th", "01"},
                {"syy", "2"}, {"sj", "2026-03-15 09:30:00"}, {"dh", "XS2026031500001"}, {"zjs", "3.00"},
                {"ysje", "1236.50"}, {"ssje", "1300.00"}, {"zhje", "63.50"}, {"sm", "谢谢惠顾"}});
    QList<QVariantMap> rows;
    for (int i = 0; i < lines; ++i)
        rows << saleLine(QString("690000000%1").arg(i), QString("商品%1").arg(i + 1), 1234.5, 1);
    r.setRows("cdxpbdst", rows);
    return r;
}

// Items of one page made from a data-band field, by their text.
int countTexts(const print::Page& page, const QString& text) { return int(page.texts().count(text)); }

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Two identical lines at 1234.5 each print their price with "%2.2f" as "1234.50" and their
    // amount with "%2.2n" as "1,234.50", so each form appears exactly twice.
    void receiptShowsNamedObjectsAndLines()
    {
        const print::Document doc = receipt(2).render();
        QCOMPARE(doc.pageCount(), 1);
        const print::Page& page = doc.pages.first();
        QCOMPARE(page.size.width(), 56.0);
        QCOMPARE(page.textOf("mc"), QString("溪茗超市"));
        QCOMPARE(page.textOf("th"), QString("01"));
        QCOMPARE(page.textOf("dh"), QString("XS2026031500001"));
        QCOMPARE(page.textOf("zjs"), QString("3.00"));
        // Amounts the program sets as "0.00" print with the layout's "%2.2n".
        QCOMPARE(page.textOf("ysje"), QString("1,236.50"));
        QCOMPARE(page.textOf("zhje"), QString("63.50"));
        QCOMPARE(page.textOf("sm"), QString("谢谢惠顾"));
        const QStringList texts = page.texts();
        QVERIFY(texts.contains("商品1"));
        QVERIFY(texts.contains("商品2"));
        QVERIFY(texts.contains("6900000001"));
        QCOMPARE(countTexts(page, "1234.50"), 2);  // price, "%2.2f"
        QCOMPARE(countTexts(page, "1,234.50"), 2); // amount, "%2.2n"
        // The running line number stands before each line.
        QVERIFY(texts.indexOf("1") < texts.indexOf("商品1"));
        QVERIFY(texts.indexOf("2") < texts.indexOf("商品2"));
        // Every item stays on the paper.
        for (const print::PageItem& item : page.items)
            QVERIFY2(item.rect.bottom() <= page.size.height() && item.rect.right() <= 56.0, qPrintable(item.text));
    }

    // The roll height grows by 12 for each line: 7 lines minus 2 lines gives 5 × 12 = 60.
    void rollHeightFollowsTheLines()
    {
        const double two = receipt(2).render().pages.first().size.height();
        const double seven = receipt(7).render().pages.first().size.height();
        const print::Document many = receipt(60).render();
        QCOMPARE(many.pageCount(), 1); // a roll never breaks into pages
        QVERIFY(two > 40);
        QCOMPARE(seven - two, 5 * 12.0);
        // The closing note is the last thing on the roll.
        const print::Page& p = many.pages.first();
        // The top of sm lies within the last 12 units of the height, so nothing is printed after
        // it.
        QVERIFY(p.named("sm").first()->rect.top() > p.size.height() - 12);
    }

    // The 120 codes run from "P000" to "P119", padded with zeros to three digits, so an item that
    // starts with 'P' is always a data cell.
    void a4PagesCarryHeaderPageNumbersAndSums()
    {
        Report r = Report::load(layoutsDir(), "spxsqd.fr3");
        r.setText("zdr", "2");
        r.setText("fd", "2026-03-01");
        r.setText("td", "2026-03-15");
        QList<QVariantMap> rows;
        for (int i = 0; i < 120; ++i)
            rows << QVariantMap{{"编号", QString("P%1").arg(i, 3, 10, QChar('0'))}, {"名称", "毛巾"}, {"数量", 1.5},
                                {"售价", 700.1}, {"折扣", 1}, {"金额", 1050.15}};
        r.setRows("spxsqdbdst", rows);
        const print::Document doc = r.render();
        QVERIFY(doc.pageCount() >= 3);
        const int n = doc.pageCount();
        int dataRows = 0;
        for (int p = 0; p < n; ++p) {
            const print::Page& page = doc.pages[p];
            QCOMPARE(page.size, QSizeF(210, 297));
            const QStringList texts = page.texts();
            QCOMPARE(page.textOf("bt"), QString("商品销售清单"));
            QCOMPARE(page.textOf("zdr"), QString("2"));
            // Each page shows its number and the total, for example 页：2/3 on the second of three
            // pages.
            QVERIFY(texts.contains(QString("页：%1/%2").arg(p + 1).arg(n)));
            QVERIFY(texts.contains(QString("第 %1 页").arg(p + 1)));
            QVERIFY(texts.contains("金额")); // column titles on every page
            for (const print::PageItem& item : page.items) {
                if (item.text.startsWith('P')) {
                    ++dataRows;
                    QVERIFY(item.frame);
                    QVERIFY(item.rect.bottom() <= 297 - 10 - 8 + 1e-6); // above the page footer
                }
            }
            QCOMPARE(texts.contains("合 计："), p == n - 1); // the totals row ends the list
        }
        // The count of 120 across all pages shows that no row is lost or repeated at a page break.
        QCOMPARE(dataRows, 120);
        const QStringList last = doc.pages.last().texts();
        // The quantity sum, 120 × 1.5 = 180, prints without a format, while the amount sum uses
        // "%2.2n": 120 × 1050.15 = 126018, shown as "126,018.00".
        QVERIFY(last.contains("180"));        // 120 × 1.5, as stored
        QVERIFY(last.contains("126,018.00")); // 120 × 1050.15, "%2.2n"
        QVERIFY(doc.containsText("1,050.15"));
    }

    // With no rows, the built-in layout still gives one page with its title, zero sums and 页：1/1.
    void emptyListStillPrintsHeaderAndZeroSums()
    {
        Report r = Report::builtIn("spbfqd.fr3");
        const print::Document doc = r.render();
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.containsText("商品报废清单"));
        QVERIFY(doc.containsText("0.00"));
        QVERIFY(doc.containsText("页：1/1"));
    }

    // The empty format gives the shortest form of a number: 0.1 + 0.2 prints "0.3", not the full
    // binary value, and 3.0 prints "3". Text that reads as a number, such as "7.5", is formatted;
    // other text passes through unchanged. -0.001 rounds to "0.00" with no minus sign.
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("n thousands") << QVariant(1234567.891) << "%2.2n" << "1,234,567.89";
        QTest::newRow("n small") << QVariant(5.5) << "%2.2n" << "5.50";
        QTest::newRow("n negative") << QVariant(-1234.5) << "%2.2n" << "-1,234.50";
        QTest::newRow("n zero not negative") << QVariant(-0.001) << "%2.2n" << "0.00";
        QTest::newRow("f no separators") << QVariant(1234.5) << "%2.2f" << "1234.50";
        QTest::newRow("f rounds half away") << QVariant(2.675000001) << "%2.2f" << "2.68";
        QTest::newRow("picture") << QVariant(12.5) << "0.00" << "12.50";
        QTest::newRow("picture thousands") << QVariant(12345) << "#,##0.00" << "12,345.00";
        QTest::newRow("text number") << QVariant(QString("7.5")) << "%2.2n" << "7.50";
        QTest::newRow("plain double") << QVariant(0.1 + 0.2) << "" << "0.3";
        QTest::newRow("plain whole") << QVariant(3.0) << "" << "3";
        QTest::newRow("text kept") << QVariant(QString("毛巾")) << "%2.2n" << "毛巾";
        QTest::newRow("null empty") << QVariant() << "%2.2n" << "";
    }

    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(print::formatValue(value, format), expected);
    }

    // When ean13 is asked for, only a 13-digit code with a correct check digit becomes EAN-13.
    // Wrong digits, twelve digits or letters fall back to Code 128, and Chinese text cannot be
    // encoded, so it prints as text.
    void barcodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("symbology"); // empty: printed as text
        QTest::newRow("valid ean13") << "4006381333931" << "ean13" << "EAN-13";
        QTest::newRow("wrong check digit") << "4006381333932" << "ean13" << "Code 128";
        QTest::newRow("twelve digits") << "400638133393" << "ean13" << "Code 128";
        QTest::newRow("letters") << "SP0001" << "ean13" << "Code 128";
        QTest::newRow("chinese") << "苹果01" << "ean13" << "";
        QTest::newRow("code128 asked") << "4006381333931" << "code128" << "Code 128";
    }

    // The rectangle runs from y 20 to 35, so every bar must end above 35 − 2 = 33, leaving room
    // for the text. Bars may stick out of the rectangle by at most 1e-3 to allow for rounding.
    void barcodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, symbology);
        const QRectF rect(10, 20, 40, 15);
        const print::PageItem item = print::makeBarcode(code, type, rect, true, 8);
        QCOMPARE(item.text, code);
        if (symbology.isEmpty()) {
            QCOMPARE(item.kind, print::PageItem::Kind::Text);
            QVERIFY(item.bars.isEmpty());
            return;
        }
        QCOMPARE(item.kind, print::PageItem::Kind::Barcode);
        QCOMPARE(item.symbology, symbology);
        QVERIFY(item.bars.size() > 10);
        for (const QRectF& bar : item.bars)
            QVERIFY(rect.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(bar));
        // The code's text needs room under the bars.
        double lowest = 0;
        for (const QRectF& bar : item.bars)
            lowest = qMax(lowest, bar.bottom());
        QVERIFY(lowest < rect.bottom() - 2);
    }

    // Check digit of 6901234567892: the first twelve digits, weighted 1, 3, 1, 3 and so on, sum to
    // 6+27+0+3+2+9+4+15+6+21+8+27 = 128. The next multiple of ten is 130, and 130 − 128 = 2, the
    // last digit; a final 3 therefore fails.
    void ean13Validation()
    {
        QVERIFY(print::isValidEan13("6901234567892"));
        QVERIFY(!print::isValidEan13("6901234567893"));
        QVERIFY(!print::isValidEan13("690123456789"));
        QVERIFY(!print::isValidEan13("69012345678９2")); // a full-width digit is not a digit here
    }

    // All 80 codes count as barcodes: the valid ones become EAN-13 and "SP-1" falls back to Code
    // 128. So page one holds 72 cells and page two the remaining 80 − 72 = 8.
    void barcodeSheetHasSeventyTwoCellsPerPage()
    {
        Report r = Report::load(layoutsDir(), "tmdy.fr3");
        QList<QVariantMap> goods;
        for (int i = 0; i < 80; ++i)
            goods << QVariantMap{{"编号", i % 2 ? "4006381333931" : "SP-1"}, {"名称", "毛巾"}, {"售价", 9.9}, {"会员价", 9}};
        r.setRows("tmdybdst", goods);
        const print::Document doc = r.render();
        QCOMPARE(doc.pageCount(), 2);
        auto barcodes = [](const print::Page& p) {
            int n = 0;
            for (const print::PageItem& item : p.items)
                n += item.kind == print::PageItem::Kind::Barcode;
            return n;
        };
        QCOMPARE(barcodes(doc.pages[0]), 72);
        QCOMPARE(barcodes(doc.pages[1]), 8);
    }

    // A missing file raises PrintError with a message that names the file. loadOrBuiltIn falls
    // back to a built-in copy only for a name that has one, so "nosuch.fr3" still throws.
    void missingLayoutFile()
    {
        QTemporaryDir empty;
        try {
            Report::load(empty.path(), "cdxp.fr3");
            QFAIL("a missing layout must not load");
        } catch (const print::PrintError& e) {
            QVERIFY(e.message().contains("cdxp.fr3"));
            QVERIFY(e.message().contains("找不到"));
        }
        // Where a built-in copy may serve, it does, silently.
        const Report builtIn = Report::loadOrBuiltIn(empty.path(), "spbfqd.fr3");
        QCOMPARE(builtIn.layout().title, QString("商品报废清单"));
        QVERIFY_THROWS_EXCEPTION(print::PrintError, Report::loadOrBuiltIn(empty.path(), "nosuch.fr3"));
    }

    // A file in the folder takes precedence over the built-in copy of the same name, which the
    // custom title shows.
    void shopFileReplacesBuiltInCopy()
    {
        QTemporaryDir dir;
        QFile edited(QDir(dir.path()).filePath("spbfqd.fr3"));
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("<report title=\"本店报废单\"><page size=\"A4\"/>"
                     "<band type=\"pageheader\" height=\"10\"><text name=\"zdr\" x=\"0\" y=\"0\" w=\"50\" h=\"5\"/></band>"
                     "</report>");
        edited.close();
        Report r = Report::loadOrBuiltIn(dir.path(), "spbfqd.fr3");
        QCOMPARE(r.layout().title, QString("本店报废单"));
        r.setText("zdr", "2");
        QCOMPARE(r.render().pages.first().textOf("zdr"), QString("2"));

        // A file that is there but broken is reported, not replaced.
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write("<report><band type=\"data\" height=\"5\">");
        edited.close();
        // A file that exists but cannot be parsed throws instead of falling back to the built-in
        // copy.
        try {
            Report::loadOrBuiltIn(dir.path(), "spbfqd.fr3");
            QFAIL("a broken layout must not load");
        } catch (const print::PrintError& e) {
            QVERIFY(e.message().contains("spbfqd.fr3"));
        }
    }

    // Texts set by the program are printed as given: bracketed names such as [页] are not replaced.
    void programTextsAreNeverExpressions()
    {
        Report r = receipt(1);
        r.setText("mc", "[页] [sum:金额] [总页数]");
        QCOMPARE(r.render().pages.first().textOf("mc"), QString("[页] [sum:金额] [总页数]"));
        // An object the layout lacks is ignored.
        r.setText("nosuch", "x");
        QVERIFY(!r.hasObject("nosuch"));
        QCOMPARE(r.render().pageCount(), 1);
    }

    // The title band is offset by the margin of 10, so the logo drawn at 0,0 lands at (10, 10).
    // The data band is 400 high, taller than an A4 page, so the title takes page one and each row
    // gets its own page, three pages in all.
    void imagesLinesAndOversizedBands()
    {
        Report r = Report::fromXml("<report><page size=\"A4\" margins=\"10\"/>"
                                   "<band type=\"title\" height=\"20\">"
                                   "<image name=\"logo\" x=\"0\" y=\"0\" w=\"30\" h=\"15\"/>"
                                   "<image x=\"40\" y=\"0\" w=\"30\" h=\"15\" src=\"nosuch.png\"/>"
                                   "<line x1=\"0\" y1=\"18\" x2=\"190\" y2=\"18\"/>"
                                   "<rect x=\"100\" y=\"0\" w=\"20\" h=\"10\"/></band>"
                                   "<band type=\"data\" height=\"400\" dataset=\"d\"><text x=\"0\" y=\"0\" "
                                   "w=\"50\" h=\"5\">[名称]</text></band></report>",
                                   "test.fr3");
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        r.setImage("logo", logo);
        r.setRows("d", {{{"名称", "甲"}}, {{"名称", "乙"}}});
        const print::Document doc = r.render();
        // A band taller than the page still prints, one page each.
        QCOMPARE(doc.pageCount(), 3);
        QList<print::PageItem::Kind> kinds;
        for (const print::PageItem& item : doc.pages.first().items)
            kinds << item.kind;
        // The unreadable image leaves its place empty.
        QCOMPARE(kinds, QList<print::PageItem::Kind>({print::PageItem::Kind::Image, print::PageItem::Kind::Line,
                                                       print::PageItem::Kind::Rect}));
        QCOMPARE(doc.pages.first().items.first().rect, QRectF(10, 10, 30, 15));
        // The data text has no name, so it is looked up under the empty name.
        QCOMPARE(doc.pages[1].textOf(""), QString("甲"));
        QCOMPARE(doc.pages[2].textOf(""), QString("乙"));
        QVERIFY(!print::pageImage(doc.pages.first()).isNull());
    }

    // Each row breaks the layout in one way; all must raise PrintError with a message that starts
    // with the same text and names bad.fr3.
    void brokenLayouts_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("not a report") << QByteArray("<html/>");
        QTest::newRow("unclosed") << QByteArray("<report><band type=\"title\" height=\"5\">");
        QTest::newRow("unknown band") << QByteArray("<report><band type=\"middle\" height=\"5\"/></report>");
        QTest::newRow("data without dataset") << QByteArray("<report><band type=\"data\" height=\"5\"/></report>");
        QTest::newRow("bad number") << QByteArray("<report><band type=\"title\" height=\"abc\"/></report>");
        QTest::newRow("unknown barcode")
            << QByteArray("<report><band type=\"title\" height=\"5\"><barcode type=\"qr\">1</barcode></band></report>");
    }

    void brokenLayouts()
    {
        QFETCH(QByteArray, xml);
        try {
            Report::fromXml(xml, "bad.fr3");
            QFAIL("a broken layout must not load");
        } catch (const print::PrintError& e) {
            QVERIFY(e.message().startsWith("打印模板文件“bad.fr3”格式不正确"));
        }
    }

    // xsxj set to "0.00" shows the layout's own text, which is empty here, while the non-zero fkxj
    // prints its value.
    void hiddenZerosKeepTheTemplateText()
    {
        Report r = Report::load(layoutsDir(), "qtjbxp.fr3");
        r.setText("xsxj", "0.00");
        r.setText("fkxj", "125.50");
        const print::Page page = r.render().pages.first();
        QCOMPARE(page.textOf("xsxj"), QString());
        QCOMPARE(page.textOf("fkxj"), QString("125.50"));
        QCOMPARE(page.textOf("khqk"), QString()); // never set: the layout's own (empty) text
        QCOMPARE(page.size.width(), 56.0);
    }

    // Each row gives the file, the names its objects must have and its one dataset; an empty
    // dataset means the layout has none.
    void everyLayoutHasItsNamedObjects_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("objects");
        QTest::addColumn<QString>("dataset");
        const QStringList receiptObjects = {"mc", "dz", "tel", "th", "syy", "sj", "dh", "zjs", "ysje", "ssje", "zhje", "sm"};
        const QStringList note = {"djbh", "gys", "ck", "zd", "rq", "csmc", "rem", "dz", "dh", "fax"};
        const QStringList list = {"zdr", "fd", "td"};
        QTest::newRow("xpdy") << "xpdy.fr3" << receiptObjects << "xpdyBdst";
        QTest::newRow("cdxp") << "cdxp.fr3" << receiptObjects << "cdxpbdst";
        QTest::newRow("xsthd") << "xsthd.fr3" << note << "xsthbdst";
        QTest::newRow("rcd") << "rcd.fr3" << note << "rkdbdst";
        QTest::newRow("rcthd") << "rcthd.fr3" << note << "rkthbdst";
        QTest::newRow("spdbd") << "spdbd.fr3" << note << "dbbdst";
        QTest::newRow("spbfd") << "spbfd.fr3" << QStringList{"djbh", "ck", "zd", "rq", "csmc", "rem", "dz", "dh", "fax"}
                               << "spbfbdst";
        QTest::newRow("ckpdb") << "ckpdb.fr3" << QStringList{"ck", "zdr"} << "ckpdbdst";
        QTest::newRow("spbfqd") << "spbfqd.fr3" << list << "bfqdbdst";
        QTest::newRow("qtjbxp") << "qtjbxp.fr3"
                                << QStringList{"syy", "dyrq", "sysj1", "sysj2", "xsxj", "fkxj", "fkzl", "khqk", "thje",
                                               "thqk", "yjxj"}
                                << "";
        QTest::newRow("xslrtjb") << "xslrtjb.fr3" << list << "xslrtjbdst";
        QTest::newRow("xspxb") << "xspxb.fr3" << list << "xspxbdst";
        QTest::newRow("yjtjb") << "yjtjb.fr3" << (list + QStringList{"memo13", "fl"}) << "yjtjbdst";
        QTest::newRow("spxsqd") << "spxsqd.fr3" << list << "spxsqdbdst";
        QTest::newRow("xsqkqd") << "xsqkqd.fr3" << list << "xsqkqdbdst";
        QTest::newRow("spdbqd") << "spdbqd.fr3" << list << "spdbqdbdst";
    }

    // The test checks three things for each layout: every listed object exists, the resource copy
    // under :/layouts/ matches the shipped file byte for byte, and sample data renders at least
    // one page that can be drawn as an image.
    void everyLayoutHasItsNamedObjects()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, objects);
        QFETCH(QString, dataset);
        const Report r = Report::load(layoutsDir(), file);
        for (const QString& name : objects)
            QVERIFY2(r.hasObject(name), qPrintable(name));
        QCOMPARE(r.layout().datasetNames(), dataset.isEmpty() ? QStringList() : QStringList{dataset});
        // The built-in copy is the shipped file.
        QFile shipped(QDir(layoutsDir()).filePath(file));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QFile builtIn(":/layouts/" + file);
        QVERIFY(Report::hasBuiltIn(file));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QCOMPARE(builtIn.readAll(), shipped.readAll());
        // Filled with sample data, it renders.
        const print::Document doc = r.withSampleData().render();
        QVERIFY(doc.pageCount() >= 1);
        QVERIFY(!print::pageImage(doc.pages.first(), 30).isNull());
    }

    // /FontFile in the output shows that the font's data is embedded in the PDF, not only named.
    void pdfEmbedsTheChineseFont()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("receipt.pdf");
        receipt(3).exportPdf(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY2(pdf.contains("NotoSansCJK"), "the Chinese font is not named in the PDF");
        QVERIFY(pdf.contains("/FontFile"));   // embedded, not only referred to
        QVERIFY(!pdf.contains("NotoSansCJKjp")); // the simplified Chinese variant, not the Japanese one
    }

    // "/Type /Page" followed by a newline counts page objects and skips "/Type /Pages", so the
    // count must equal the rendered page count. 595 is the A4 width of 210 mm in points.
    void pdfOfSeveralPages()
    {
        QTemporaryDir dir;
        Report r = Report::builtIn("spbfqd.fr3");
        QList<QVariantMap> rows(150, QVariantMap{{"编号", "1"}, {"名称", "杯子"}, {"金额", 3}});
        r.setRows("bfqdbdst", rows);
        const QString path = dir.filePath("list.pdf");
        r.exportPdf(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QCOMPARE(int(pdf.count("/Type /Page\n")), r.render().pageCount());
        QVERIFY(r.render().pageCount() >= 3);
        // A4 in points.
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
        // Writing into a folder that does not exist throws PrintError.
        QVERIFY_THROWS_EXCEPTION(print::PrintError, r.exportPdf(dir.filePath("no/such/folder/x.pdf")));
    }

    // Printing writes a PDF into pdfFolder. setNow fixes the timestamp, so the file name is the
    // layout name followed by 20260315_093000. Two prints in the same second still get different
    // names, and only the first must carry that exact name.
    void printingGoesToThePdfFolder()
    {
        QTemporaryDir dir;
        Settings settings;
        settings.pdfFolder = dir.filePath("printed");
        Report r = receipt(1);
        r.setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 30, 0)));
        const QString first = r.print(settings);
        const QString second = r.print(settings);
        QVERIFY(QFile::exists(first));
        QVERIFY(QFile::exists(second));
        QVERIFY(first != second); // a second print never overwrites the first
        QVERIFY(first.endsWith("cdxp_20260315_093000.pdf"));
    }

    // Runs only when there is no default printer. With default Settings, print must then throw a
    // message that mentions 打印机.
    void printingWithoutPrinterIsAnError()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        try {
            receipt(1).print(Settings{});
            QFAIL("printing without a printer must fail");
        } catch (const print::PrintError& e) {
            QVERIFY(e.message().contains("打印机"));
        }
    }
};

XMPOS_TEST_MAIN(TestReport)
#include "tst_report.moc"
