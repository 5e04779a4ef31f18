// The windows around the report engine: the print-style sample window and
// the report preview with its PDF export.

#include "testsupport.h"

#include "print/report.h"
#include "widgets/reportpreview.h"
#include "widgets/samplewindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace xmpos;

namespace {

class TSampleForm : public SampleWindow {
public:
    explicit TSampleForm(AppWindows& app, QWidget* parent = nullptr)
        : SampleWindow(app, QStringLiteral("打印商品调拨清单--样式"), parent)
    {
        setSampleLayout("spdbqd.fr3");
    }
};

} // namespace

class TestPrintWindows : public QObject {
    Q_OBJECT
private slots:
    void sampleWindowShowsThePrintStyle()
    {
        test::TestApp app;
        auto& w = app.windows().get<TSampleForm>();
        QVERIFY(w.windowTitle().endsWith("样式"));
        QCOMPARE(test::child<QPushButton>(w, "closeButton")->text(), QString("关闭(&X)"));
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        // The built-in layout serves: no file beside the program here.
        QCOMPARE(w.document().pageCount(), 1);
        QVERIFY(w.document().containsText("商品调拨清单"));
        QVERIFY(w.document().containsText("调入仓库"));
        // The objects the program fills show Chinese stand-ins, not their names.
        for (const char* name : {"bt", "zdr", "fd", "td"})
            QVERIFY2(!w.document().containsText(name), name);
        QVERIFY(!test::child<QLabel>(w, "picture")->pixmap().isNull());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!w.isVisible()); // a mnemonic presses its button after a short flash
    }

    void previewExportsPdf()
    {
        print::Report r = print::Report::builtIn("spbfqd.fr3");
        r.setText("zdr", "2");
        QList<QVariantMap> rows(80, QVariantMap{{"编号", "6901234567892"}, {"名称", "杯子"}, {"数量", 2}, {"金额", 3}});
        r.setRows("bfqdbdst", rows);
        ReportPreview preview(r);
        QVERIFY(preview.document().pageCount() >= 2);
        QVERIFY(test::child<QAction>(preview, "exportAction") != nullptr);
        QCOMPARE(test::child<QAction>(preview, "exportAction")->text(), QString("导出PDF"));
        QTemporaryDir dir;
        const QString path = dir.filePath("preview.pdf");
        QVERIFY(preview.exportPdf(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("NotoSansCJK"));

        messages::Script script;
        QVERIFY(!preview.exportPdf(dir.filePath("missing/folder/x.pdf")));
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.lastText().contains("PDF"));
    }
};

XMPOS_TEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
