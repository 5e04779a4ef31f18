// Lists exported to a spreadsheet workbook.

#include "testsupport.h"

#include "masterdata/gridexport.h"
#include "masterdata/ui/jcmdform.h"
#include "masterdata/ui/khzlform.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>

using namespace xmpos;
using test::child;

namespace {

// Looks for an unzip program on the search path; tests that look inside a workbook either require
// it or leave that part out.
bool haveUnzip() { return !QStandardPaths::findExecutable("unzip").isEmpty(); }

// The text of one member of the workbook, read with unzip when it is there.
QString member(const QString& path, const QString& name)
{
    // unzip -p prints the named member to standard output. The call waits up to 30 seconds and
    // returns whatever was printed, so a missing member or a failed run gives empty text and the
    // later contains() checks fail.
    QProcess p;
    p.start("unzip", {"-p", path, name});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A workbook is a zip archive, so it must start with the local file header PK 03 04; the size
// check rejects a file that stopped after a few bytes.
void checkZip(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(4), QByteArray("PK\x03\x04", 4));
    QVERIFY(f.size() > 1000);
}

// The save dialog is replaced by a fixed path, and every path the exporter reports as done is
// appended to opened. An empty path stands for a cancelled dialog.
ExportHooks hooksTo(const QString& path, QStringList* opened)
{
    ExportHooks h;
    h.chooseFile = [path](QWidget*, const QString&) { return path; };
    h.exported = [opened](QWidget*, const QString& p) { *opened << p; };
    return h;
}

} // namespace

class TestGridExport : public QObject {
    Q_OBJECT
private slots:
    // Both ASCII spaces and full-width spaces are removed, inside the title as well as around it.
    void titlesLoseTheirBlanks()
    {
        QCOMPARE(exportTitle("编 号"), QString("编号"));
        QCOMPARE(exportTitle(" 商品　名称 "), QString("商品名称"));
    }

    // The expected layout puts the title in C1 with A1 empty, the column titles in row 2 and the
    // two data rows in rows 3 and 4. Every cell is a shared string, with XML characters escaped
    // and the titles stripped of blanks.
    void sheetLayout()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("导出.xlsx");
        QCOMPARE(writeGridWorkbook(path, "客户资料", {"编 号", "名称"}, {{"K001", "甲<&>"}, {"K002", "乙"}}), QString());
        checkZip(path);
        QVERIFY2(haveUnzip(), "unzip comes with scripts/install-deps.sh");
        const QString sheet = member(path, "xl/worksheets/sheet1.xml");
        const QString strings = member(path, "xl/sharedStrings.xml");
        QVERIFY(sheet.contains("r=\"C1\""));
        QVERIFY(!sheet.contains("r=\"A1\""));
        QVERIFY(sheet.contains("r=\"A2\"") && sheet.contains("r=\"B2\""));
        QVERIFY(sheet.contains("r=\"A4\"") && sheet.contains("r=\"B4\""));
        QVERIFY(!sheet.contains("r=\"A5\""));
        QVERIFY(sheet.contains("t=\"s\"")); // every cell is text
        for (const char* text : {"客户资料", "编号", "名称", "K001", "甲&lt;&amp;&gt;", "K002", "乙"})
            QVERIFY2(strings.contains(QString::fromUtf8(text)), text);
        QVERIFY(!strings.contains("编 号"));
        QVERIFY(member(path, "xl/workbook.xml").contains("客户资料"));
    }

    // With no rows, only the title is written: not even the column titles in row 2.
    void emptyListGivesTheTitleOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("empty.xlsx");
        QCOMPARE(writeGridWorkbook(path, "商品单位资料", {"商品单位"}, {}), QString());
        checkZip(path);
        QVERIFY2(haveUnzip(), "unzip comes with scripts/install-deps.sh");
        const QString sheet = member(path, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains("r=\"C1\""));
        QVERIFY(!sheet.contains("r=\"A2\""));
    }

    // The failure comes back as text rather than an exception, and it names the file that could
    // not be written.
    void unwritablePlaceIsReported()
    {
        QTemporaryDir dir;
        const QString failure = writeGridWorkbook(dir.filePath("no/such/folder/x.xlsx"), "t", {"a"}, {{"1"}});
        QVERIFY(!failure.isEmpty());
        QVERIFY(failure.contains("x.xlsx"));
    }

    // Export follows the view: the hidden 备注 column is left out, and money shows as its displayed
    // text 3.00. A failed write gives one message and no call to exported; a cancelled dialog
    // shows nothing.
    void gridExportSkipsHiddenColumnsAndUsesShownTexts()
    {
        SumGrid grid;
        grid.setColumns({GridColumn::text("编号"), GridColumn::text("备注"), GridColumn::money("金额")});
        grid.setRows({{{"编号", "A"}, {"备注", "x"}, {"金额", 3}}});
        grid.view()->setColumnHidden(1, true);
        QCOMPARE(visibleTitles(grid), (QStringList{"编号", "金额"}));
        QCOMPARE(visibleRows(grid), (QList<QStringList>{{"A", "3.00"}}));

        QTemporaryDir dir;
        QStringList opened;
        messages::Script script;
        const QString bad = dir.filePath("missing/x.xlsx");
        QCOMPARE(ExportGridToExcel(nullptr, grid, "t", hooksTo(bad, &opened)), QString());
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(opened.isEmpty());
        // A cancelled file dialog does nothing.
        QCOMPARE(ExportGridToExcel(nullptr, grid, "t", hooksTo(QString(), &opened)), QString());
        QCOMPARE(script.shown().size(), 1);
    }

    // Typing 5678 in the search box narrows the grid from 3 rows to 1, and F6 exports only that
    // row, so the filtered-out customer must not appear in the strings.
    void partyExportHoldsOnlyTheSearchedRows()
    {
        test::TestApp app(true);
        auto& w = app.windows().get<TKhzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(child<SumGrid>(w, "JcGrid")->rowCount(), 3);
        child<QLineEdit>(w, "qkedit")->setText("5678");
        QCOMPARE(child<SumGrid>(w, "JcGrid")->rowCount(), 1);
        const QString path = app.dir() + "/客户.xlsx";
        QStringList opened;
        w.exportHooks = hooksTo(path, &opened);
        QTest::keyClick(&w, Qt::Key_F6);
        QCOMPARE(opened, QStringList{path});
        checkZip(path);
        if (haveUnzip()) {
            const QString strings = member(path, "xl/sharedStrings.xml");
            QVERIFY(strings.contains("东方物业公司"));
            QVERIFY(!strings.contains("阳光幼儿园"));
        }
        w.close();
    }
};

XMPOS_TEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
