// Products imported from a file: the CSV and Excel readers, the check of
// every row before anything is written, skipping or updating codes already
// in the Store, and the import dialog opened from the product window.

#include "testsupport.h"

#include "catalogue/inputcodes.h"
#include "masterdata/catalogueimport.h"
#include "masterdata/csvreader.h"
#include "masterdata/ui/spdrform.h"
#include "masterdata/ui/spzlform.h"
#include "masterdata/xlsxreader.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <xlsxwriter.h>

using namespace xmpos;
using test::child;

namespace {

// Returns the path of the written file, or an empty string when the file cannot be opened for
// writing; the result of write() is not checked.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return path;
}

// Looks a product up by its 编号 through a named parameter; an unknown code gives an empty map, so
// value() on it yields invalid variants that read as empty text or zero.
QVariantMap product(Store& s, const QString& code)
{
    const QList<QVariantMap> rows = s.rows("select * from goods where 编号 = :bh", {{"bh", code}});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Counts every goods row, so a test can show that checking, or an import the user declined, left
// the table as it was.
int productCount(Store& s) { return s.scalar("select count(*) from goods").toInt(); }

// Builds a source table from rows already split into cells, marked UTF-8, so check() can run
// without a file or a reader; the first row serves as the header that guessMapping reads.
catalogue::SourceTable tableOf(const QList<QStringList>& rows)
{
    catalogue::SourceTable t;
    t.rows = rows;
    t.format = "UTF-8";
    return t;
}

// The positions matter to the tests below: guessMapping ties 条码 at 0, 品名 at 1, 类别 at 4, 零售价 at 6
// and 库存 at 9 to 编号, 名称, 分类, 售价 and 仓库数量.
const QStringList kHeader = {"条码", "品名", "规格", "单位", "类别", "进价", "零售价", "会员价", "批发价", "库存"};

// Runs drive once the import dialog is up: the file is read off the window
// thread first, so the dialog opens a little later than the key.
void whenDialogShown(test::TestApp& app, std::function<void(TSpdrForm&)> drive)
{
    // The timer has no parent and checks every 20 ms; it stops and deletes itself only once the
    // dialog is ready and drive has been called.
    auto* timer = new QTimer;
    timer->setInterval(20);
    // app is captured by reference, so the TestApp must outlive the polling. The callers expect
    // drive to have run before their F12 click returns, so the timer must fire inside the event
    // loop that runs while the dialog is open.
    QObject::connect(timer, &QTimer::timeout, [timer, &app, drive] {
        if (!app.windows().exists<TSpdrForm>())
            return;
        auto& d = app.windows().get<TSpdrForm>();
        // Its keys are window shortcuts: they reach it only once it is the active window.
        if (!d.isVisible() || QApplication::activeModalWidget() != &d || !d.isActiveWindow())
            return;
        // Stopping before drive keeps a later timeout from calling drive a second time while drive
        // itself spins the event loop with key clicks and message boxes.
        timer->stop();
        timer->deleteLater();
        drive(d);
    });
    timer->start();
}

// Both the Unihan readings and the wubi table must be present at their default paths; tests that
// need real codes skip when either is missing.
bool haveSources()
{
    return QFile::exists(InputCodes::defaultUnihanPath()) && QFile::exists(InputCodes::defaultWubiPath());
}

} // namespace

// Each slot builds its own temporary directory, store or app, so no slot depends on another having
// run first.
class TestCatalogueImport : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs raw file bytes with the encoding name detection must report. The UTF-16 row
    // copies the QString's 16-bit units in host byte order behind an FF FE mark, which matches
    // that mark on a little-endian host.
    void csvEncodingIsDetected_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        const QByteArray utf8 = QString("编号,名称\n1,可乐\n").toUtf8();
        QTest::newRow("UTF-8") << utf8 << "UTF-8";
        QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF") + utf8 << "UTF-8";
        // The same text as Windows saves it in the national encoding.
        QTest::newRow("GB18030") << QByteArray::fromHex("b1e0bac52cc3fbb3c60a312cbfc9c0d60a") << "GB18030";
        // Pure ASCII is valid UTF-8 too, so detection is expected to answer UTF-8 when nothing
        // points to another encoding.
        QTest::newRow("plain ASCII") << QByteArray("code,name\n1,cola\n") << "UTF-8";
        // A spreadsheet's "Unicode text": UTF-16 with its mark.
        QByteArray utf16("\xFF\xFE");
        const QString text = "编号,名称\n1,可乐\n";
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16") << utf16 << "UTF-16";
    }
    // The encoding is checked twice: once from detectEncoding alone, and once through decode's
    // out-parameter, which must name the same encoding decode actually used. The ASCII row stops
    // after the row count because its cells are not the Chinese header that the other rows share.
    void csvEncodingIsDetected()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QCOMPARE(csv::detectEncoding(bytes), encoding);
        QString found;
        const QList<QStringList> rows = csv::parse(csv::decode(bytes, &found));
        QCOMPARE(found, encoding);
        QCOMPARE(rows.size(), 2);
        if (encoding == "UTF-8" && bytes.startsWith("code"))
            return;
        QCOMPARE(rows.at(0), (QStringList{"编号", "名称"}));
        QCOMPARE(rows.at(1), (QStringList{"1", "可乐"}));
    }

    void csvFieldsAreParsed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("plain") << "a,b,c\n1,2,3" << QList<QStringList>{{"a", "b", "c"}, {"1", "2", "3"}};
        QTest::newRow("comma in quotes") << "\"可乐,500ml\",3" << QList<QStringList>{{"可乐,500ml", "3"}};
        QTest::newRow("line break in quotes") << "\"第一行\n第二行\",x\r\ny,z\r\n"
                                              << QList<QStringList>{{"第一行\n第二行", "x"}, {"y", "z"}};
        QTest::newRow("doubled quotes") << "\"12\"\"寸\"\"\",\"\"" << QList<QStringList>{{"12\"寸\"", ""}};
        QTest::newRow("empty fields kept") << ",a,,\n" << QList<QStringList>{{"", "a", "", ""}};
        // An empty line becomes an empty row instead of being dropped, so "b" stays the third
        // entry and problems named by row number still match the lines of the file.
        QTest::newRow("blank line keeps the numbering") << "a\n\nb\n" << QList<QStringList>{{"a"}, {}, {"b"}};
        QTest::newRow("old Mac line ends") << "a\rb" << QList<QStringList>{{"a"}, {"b"}};
        // The comma in 可乐,大瓶 stays inside the field, which holds only if separatorOf chooses the
        // tab from the text instead of defaulting to a comma.
        QTest::newRow("tab separated") << "编号\t名称\n1\t可乐,大瓶\n" << QList<QStringList>{{"编号", "名称"}, {"1", "可乐,大瓶"}};
    }
    // The separator is worked out from the same text that is then parsed, just as an imported file
    // would be read.
    void csvFieldsAreParsed()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(csv::parse(text, csv::separatorOf(text)), rows);
    }

    // Letters count in base 26 with no zero digit, minus one: AA is 27−1 = 26, AZ is 26+26−1 = 51,
    // BA is 2·26+1−1 = 52, and XFD is (24·26+6)·26+4−1 = 16383, the last column a workbook allows.
    // A reference with no letters gives −1.
    void columnLetters_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("index");
        QTest::newRow("A1") << "A1" << 0;
        QTest::newRow("Z9") << "Z9" << 25;
        QTest::newRow("AA10") << "AA10" << 26;
        QTest::newRow("AZ1") << "AZ1" << 51;
        QTest::newRow("BA1") << "BA1" << 52;
        QTest::newRow("XFD1") << "XFD1" << 16383;
        QTest::newRow("no letters") << "12" << -1;
    }
    void columnLetters()
    {
        QFETCH(QString, reference);
        QFETCH(int, index);
        QCOMPARE(xlsx::columnIndex(reference), index);
    }

    // The same sheet is written once with a shared string table and once with constant_memory on,
    // where libxlsxwriter stores strings inline, so the reader has to handle both kinds of string
    // cell.
    void xlsxWorkbooksAreRead_data()
    {
        QTest::addColumn<bool>("inlineStrings");
        QTest::newRow("shared strings") << false;
        QTest::newRow("inline strings (constant memory)") << true;
    }
    void xlsxWorkbooksAreRead()
    {
        QFETCH(bool, inlineStrings);
        QTemporaryDir dir;
        const QString path = dir.filePath("商品.xlsx");
        // Zero-initialising the options keeps every other option at its default; only
        // constant_memory changes between the two rows.
        lxw_workbook_options options{};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        QVERIFY(book);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "商品");
        for (int c = 0; c < kHeader.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), kHeader.at(c).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, 0, 26, "备注", nullptr); // column AA
        // A barcode typed as a number, a price with a binary fraction, an
        // empty 规格 (package size), a remark far to the right.
        worksheet_write_number(sheet, 1, 0, 6901234567890.0, nullptr);
        worksheet_write_string(sheet, 1, 1, "可口可乐", nullptr);
        worksheet_write_string(sheet, 1, 3, "瓶", nullptr);
        // 0.1 + 0.2 is not exactly 0.3 in binary, yet the reader is expected to give "0.3" rather
        // than the full binary expansion.
        worksheet_write_number(sheet, 1, 5, 0.1 + 0.2, nullptr);
        worksheet_write_number(sheet, 1, 6, 3.5, nullptr);
        worksheet_write_string(sheet, 1, 26, "促销", nullptr);
        // Row 3 left out; row 4 with text codes.
        worksheet_write_string(sheet, 3, 0, "A-01", nullptr);
        worksheet_write_string(sheet, 3, 1, "农夫山泉 \"550ml\"", nullptr);
        worksheet_write_number(sheet, 3, 6, 2, nullptr);
        // A boolean cell is expected to come back as the text TRUE.
        worksheet_write_boolean(sheet, 3, 7, 1, nullptr);
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);

        // Four rows come back: the sheet's third row is empty but is still returned as an empty
        // list, so list indexes match sheet rows. The header row reaches at least index 26 because
        // of the cell in AA.
        const QList<QStringList> rows = xlsx::readFirstSheet(path);
        QCOMPARE(rows.size(), 4);
        // Only the first ten cells are compared, since the header row runs on to column AA.
        QCOMPARE(rows.at(0).mid(0, 10), kHeader);
        QCOMPARE(rows.at(0).value(26), QString("备注"));
        QCOMPARE(rows.at(1).value(0), QString("6901234567890"));
        QCOMPARE(rows.at(1).value(1), QString("可口可乐"));
        QCOMPARE(rows.at(1).value(2), QString());
        QCOMPARE(rows.at(1).value(5), QString("0.3"));
        QCOMPARE(rows.at(1).value(6), QString("3.5"));
        QCOMPARE(rows.at(1).value(26), QString("促销"));
        QCOMPARE(rows.at(2), QStringList());
        QCOMPARE(rows.at(3).value(1), QString("农夫山泉 \"550ml\""));
        QCOMPARE(rows.at(3).value(6), QString("2"));
        QCOMPARE(rows.at(3).value(7), QString("TRUE"));

        // Read through readFile, the workbook reports its format as xlsx, and guessMapping maps
        // the spreadsheet titles to store columns by their place in the header.
        const catalogue::SourceTable t = catalogue::readFile(path);
        QCOMPARE(t.format, QString("xlsx"));
        const catalogue::Mapping m = catalogue::guessMapping(t.header());
        QCOMPARE(m.value("编号"), 0);
        QCOMPARE(m.value("名称"), 1);
        QCOMPARE(m.value("分类"), 4);
        QCOMPARE(m.value("售价"), 6);
        QCOMPARE(m.value("仓库数量"), 9);
    }

    // A file ending in .xlsx that is not a zip archive must raise ImportError with a readable
    // message instead of returning an empty table; QFAIL catches the case where nothing is thrown.
    void aFileThatIsNoWorkbookIsRefused()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "坏.xlsx", "not a zip file");
        try {
            catalogue::readFile(path);
            QFAIL("a broken workbook was read");
        } catch (const ImportError& e) {
            QVERIFY(e.message().contains("不是有效的 Excel"));
        }
    }

    // Row numbers count the header as row 1, so the first product is row 2. Several faults on one
    // row are joined into a single text, as on row 10. A blank row is passed over without a
    // problem, and a code already in the store needs no price.
    void everyRowIsCheckedAndProblemsNamedByRow()
    {
        test::TestStore s;
        s->exec("insert into goods (编号, 名称, 售价) values ('900', '旧商品', 1)");
        const catalogue::SourceTable t = tableOf({
            kHeader,
            {"100", "可乐", "500ml", "瓶", "饮料", "2", "3", "2.8", "2.5", "10"}, // row 2: good
            {"101", "", "", "", "", "", "3"},                                     // row 3: no name
            {"102", "雪碧", "", "", "", "1.5x", "3"},                            // row 4: not a number
            {"103", "芬达", "", "", "", "", "-3"},                                // row 5: negative price
            {"100", "可乐二", "", "", "", "", "3"},                              // row 6: duplicate of row 2
            {},                                                                   // row 7: blank, passed over
            {"", "无码", "", "", "", "", "3"},                                    // row 8: no code
            {"900", "旧商品新名", "", "", "", "", ""},                            // row 9: existing, no price needed
            {"104", "新品", "", "", "", "1e3", ""},                               // row 10: exponent, no price
            {"105", "名称超过二十个字的商品名称超过二十个字的商品", "", "", "", "", "1"}, // row 11: too long
            {"106", "库存可为负", "", "", "", "", "1", "", "", "-2"},             // row 12: good
            {"107", "条码进了价格栏", "", "", "", "", "6920000010028000"},        // row 13: beyond any sum
            {"108", "十位数价格", "", "", "", "", "9999999999"},                 // row 14: beyond a price's ceiling
            {"109", "十位数库存", "", "", "", "", "1", "", "", "9999999999"},    // row 15: beyond a quantity's
            {"１００", "全角编号", "", "", "", "", "3"},                          // row 16: row 2's code in full width
        });
        // Three rows pass, namely 2, 9 and 12. Only row 9's code 900 is already stored, so
        // existing is 1 and the second item is the one flagged as existing. Rows 6 and 16 are both
        // named against row 2, the first row with that code, after the full-width digits of row 16
        // count as 100.
        const catalogue::Checked c = catalogue::check(*s, t, catalogue::guessMapping(t.header()));
        QStringList problems;
        for (const catalogue::Problem& p : c.problems)
            problems << QString("%1 %2").arg(p.row).arg(p.text);
        QCOMPARE(problems, (QStringList{
                               "3 名称为空",
                               "4 进价“1.5x”不是数字",
                               "5 售价不能是负数（“-3”）",
                               "6 编号“100”与第 2 行重复",
                               "8 编号为空",
                               "10 进价“1e3”不是数字；售价为空（新商品必须有售价）",
                               "11 名称“名称超过二十个字的商品名称超过二十个字的商品”超过 20 个字",
                               "13 售价“6920000010028000”不是数字",
                               "14 售价“9999999999”超出范围",
                               "15 仓库数量“9999999999”超出范围",
                               "16 编号“100”与第 2 行重复",
                           }));
        QCOMPARE(c.items.size(), 3);
        QCOMPARE(c.existing, 1);
        QCOMPARE(c.items.at(0).row, 2);
        QCOMPARE(c.items.at(0).values.value("会员价").toDouble(), 2.8);
        QVERIFY(c.items.at(1).exists);
        QCOMPARE(productCount(*s), 1); // checking writes nothing
    }

    void existingCodesAreSkippedOrUpdated_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("skip") << false;
        QTest::newRow("update") << true;
    }
    // The same file is written under Skip and under Update. Row 900 is either left alone or
    // overwritten cell by cell, and 901 is added in both cases, so added is 1 and updated plus
    // skipped is 1.
    void existingCodesAreSkippedOrUpdated()
    {
        QFETCH(bool, update);
        test::TestStore s;
        s->exec("insert into goods (编号, 名称, 规格, 售价, 进价, 拼音码) values ('900', '旧名', '大', 9, 5, 'jm')");
        const catalogue::SourceTable t = tableOf({
            {"条码", "品名", "规格", "进价", "零售价", "单位", "类别"},
            {"900", "新名", "", "6", "", "盒", "零食"},
            {"901", "可口可乐", "", "2", "3", "瓶", "饮料"},
        });
        const catalogue::Checked c = catalogue::check(*s, t, catalogue::guessMapping(t.header()));
        QVERIFY(c.problems.isEmpty());
        // An InputCodes with paths that do not exist makes no pinyin or wubi codes, so the new
        // product's codes stay empty and the test does not need the tables installed.
        const InputCodes noSources("/nonexistent/a", "/nonexistent/b");
        const catalogue::Result r = catalogue::write(
            *s, c, update ? catalogue::Existing::Update : catalogue::Existing::Skip, noSources);
        QCOMPARE(r.added, 1);
        QCOMPARE(r.updated, update ? 1 : 0);
        QCOMPARE(r.skipped, update ? 0 : 1);
        const QVariantMap old = product(*s, "900");
        QCOMPARE(old.value("名称").toString(), QString(update ? "新名" : "旧名"));
        QCOMPARE(old.value("进价").toDouble(), update ? 6.0 : 5.0);
        // Empty cells leave the stored values; a code typed by hand stays.
        QCOMPARE(old.value("规格").toString(), QString("大"));
        QCOMPARE(old.value("售价").toDouble(), 9.0);
        QCOMPARE(old.value("拼音码").toString(), QString("jm"));
        const QVariantMap added = product(*s, "901");
        QCOMPARE(added.value("售价").toDouble(), 3.0);
        // The file has no 会员价 column, so the new product's member price reads 0.
        QCOMPARE(added.value("会员价").toDouble(), 0.0);
        QCOMPARE(added.value("单位").toString(), QString("瓶"));
        // New categories and units join their lists once.
        QCOMPARE(s->scalar("select count(*) from goodslb where 分类 = '饮料'").toInt(), 1);
        QCOMPARE(s->scalar("select count(*) from goodsdw where 单位 = '瓶'").toInt(), 1);
        // 盒 appears only on row 900, so it joins the unit list only when that row is updated;
        // under Skip, nothing from the skipped row reaches the lists.
        QCOMPARE(s->scalar("select count(*) from goodsdw where 单位 = '盒'").toInt(), update ? 1 : 0);
    }

    // Written with the real tables, a new product gets a pinyin code of one letter per character
    // and a wubi code, and the search index then finds it by the new pinyin code.
    void newProductsGetTheirCodesAndAreFoundByTheIndex()
    {
        if (!haveSources())
            QSKIP("the Unihan readings or the wubi table are not installed (scripts/install-deps.sh installs them)");
        test::TestStore s;
        const catalogue::SourceTable t = tableOf({{"编号", "名称", "售价"}, {"1", "农夫山泉", "2"}});
        const catalogue::Checked c = catalogue::check(*s, t, catalogue::guessMapping(t.header()));
        catalogue::write(*s, c, catalogue::Existing::Skip, InputCodes::instance());
        QCOMPARE(product(*s, "1").value("拼音码").toString(), QString("nfsq"));
        QCOMPARE(product(*s, "1").value("五笔码").toString(), QString("pfmr"));
        if (!test::onServer()) // the file's own index table
            QCOMPARE(s->scalar("select count(*) from goods_search where goods_search match '\"nfsq\"'").toInt(), 1);
    }

    // The dy_ combo boxes hold the file column chosen for each store column. Index 0 means no
    // column and index n+1 means file column n: 编号 at 1 is 条码 (column 0), 售价 at 3 is 零售价 (column
    // 2), and 规格 has none.
    void theDialogWritesNothingWhenTheUserStopsAfterTheProblems()
    {
        test::TestApp app(false);
        QTemporaryDir dir;
        const QString path = writeFile(dir, "商品.csv",
                                       QString("条码,品名,零售价\n1,可乐,3\n2,,3\n3,雪碧,abc\n4,芬达,3\n").toUtf8());
        auto& w = app.windows().get<TSpdrForm>();
        w.setSource(path, catalogue::readFile(path));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(child<QComboBox>(w, "dy_编号")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(w, "dy_售价")->currentIndex(), 3);
        QCOMPARE(child<QComboBox>(w, "dy_规格")->currentIndex(), 0);

        // messages::Script answers questions in place of message boxes; answering no to "import
        // the good rows?" writes nothing and leaves the dialog open.
        messages::Script script;
        script.answer(false);
        // F2 checks every row first and lists each problem in wtlb as 第 N 行：text before asking the
        // question that begins with the count of bad rows.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(child<QListWidget>(w, "wtlb")->count(), 2);
        QCOMPARE(child<QListWidget>(w, "wtlb")->item(0)->text(), QString("第 3 行：名称为空"));
        QCOMPARE(child<QListWidget>(w, "wtlb")->item(1)->text(), QString("第 4 行：售价“abc”不是数字"));
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.shown().first().question);
        QVERIFY(script.lastText().startsWith("有 2 行不能导入"));
        QCOMPARE(productCount(app.store()), 0);
        QVERIFY(w.isVisible());

        // A column chosen twice is refused before anything is read.
        child<QComboBox>(w, "dy_规格")->setCurrentIndex(2);
        script.clear();
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("“名称”和“规格”选了同一列，请重新选择!"));
        child<QComboBox>(w, "dy_规格")->setCurrentIndex(0);

        script.clear();
        // Answering yes imports the two good rows, codes 1 and 4, reports the counts and closes
        // the dialog.
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("导入完成：新增 2 个商品，更新 0 个，跳过 0 个。"));
        QCOMPARE(productCount(app.store()), 2);
        QVERIFY(!w.isVisible());
    }

    void theProductWindowImportsWithF12()
    {
        test::TestApp app(false);
        QTemporaryDir dir;
        // Saved by a spreadsheet on a Chinese Windows: GB18030.
        const QByteArray csv = QByteArray::fromHex("b1e0bac52cc3fbb3c60a312cbfc9c0d60a");
        const QString path = writeFile(dir, "goods.csv", csv);
        auto& w = app.windows().get<TSpzlForm>();
        // chooseImportFile stands in for the open-file dialog, so F12 goes straight to reading the
        // given path.
        w.chooseImportFile = [&](QWidget*) { return path; };
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        bool driven = false;
        whenDialogShown(app, [&](TSpdrForm& d) {
            // The label naming the file also shows the encoding that was detected.
            QVERIFY(child<QLabel>(d, "wjlabel")->text().contains("GB18030"));
            // No price column: the product cannot be new without one.
            script.answer(true);
            QTest::keyClick(&d, Qt::Key_F2);
            QCOMPARE(child<QListWidget>(d, "wtlb")->count(), 1);
            QCOMPARE(child<QListWidget>(d, "wtlb")->item(0)->text(),
                     QString("第 2 行：售价为空（新商品必须有售价）"));
            // Escape closes the dialog without writing, which the product count checks once F12
            // returns.
            QTest::keyClick(&d, Qt::Key_Escape);
            driven = true;
        });
        // The click returns only after the dialog has been driven and closed; driven shows that
        // the timer actually fired.
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(driven);
        QCOMPARE(productCount(app.store()), 0);

        // With a price the product arrives and the list shows it.
        const QString priced = writeFile(dir, "priced.csv", QString("编号,名称,售价\n1,可乐,3\n").toUtf8());
        w.chooseImportFile = [&](QWidget*) { return priced; };
        script.clear();
        driven = false;
        whenDialogShown(app, [&](TSpdrForm& d) {
            script.answer(true);
            QTest::keyClick(&d, Qt::Key_F2);
            driven = true;
        });
        // The product window must be active again before F12, because its keys are window
        // shortcuts.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(driven);
        QCOMPARE(productCount(app.store()), 1);
        // After an import the product list reloads, so the new product appears in the grid without
        // a further search.
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->model()->rows().size(), 1);
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->model()->rows().first().value("名称").toString(),
                 QString("可乐"));
    }
};

XMPOS_TEST_MAIN(TestCatalogueImport)
#include "tst_catalogueimport.moc"
