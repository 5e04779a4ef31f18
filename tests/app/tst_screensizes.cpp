// Windows fit the common shop screens: on 1366×768 and 1024×768 without a
// window manager, the maximised windows fill the free area, no window is
// larger than it, and the columns that carry a window's numbers are in view
// without scrolling. The test runs on a 1366×768 screen and runs itself
// again on a 1024×768 one and on both with window frames (the screen is
// fixed for the life of a process).

#include "testsupport.h"

#include "../records/documents.h"
#include "app/ui/mainwindow.h"
#include "counter/ui/spxsform.h"
#include "documents/ui/gzform.h"
#include "masterdata/ui/khzlform.h"
#include "masterdata/ui/spzlform.h"
#include "records/ui/sprklocform.h"
#include "records/ui/spxslocform.h"
#include "records/ui/xshkform.h"
#include "reports/ui/jbjsform.h"
#include "reports/ui/jxcmxbform.h"
#include "reports/ui/jytjform.h"
#include "reports/ui/xslrtjform.h"
#include "stock/ui/ckpdform.h"
#include "stock/ui/jhjhform.h"
#include "stock/ui/sprkform.h"
#include "widgets/screenfit.h"
#include "widgets/sumgrid.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <functional>

using namespace xmpos;

namespace {

// The two screen sizes the checks know. A run on any other size skips.
const QSize kWide(1366, 768);
const QSize kNarrow(1024, 768);
// The screen size of a run, as "1024x768".
constexpr const char* kScreenVariable = "XMPOS_TEST_SCREEN";
// Set: the screen's windows get frames, as under a window manager.
constexpr const char* kFramesVariable = "XMPOS_TEST_FRAMES";

// Gives "1024x768" for kNarrow. main splits this form back on 'x' to size the screen.
QString sizeText(const QSize& s) { return QString("%1x%2").arg(s.width()).arg(s.height()); }

// Columns that must be wholly in view; an empty list: every column.
struct GridCheck {
    QString grid; // the grid's object name
    QStringList columns;
    // Used for summary grids: the viewport must be at least one default row tall.
    bool oneRow = false; // a summary grid: its one row must be in view too
};

struct WindowCase {
    QString name;
    std::function<QWidget&(AppWindows&)> window;
    // When set, the window's frame geometry must equal the screen's free area exactly.
    bool maximised;
    // The wide or narrow list is picked by the screen size the run sees. An empty list checks only
    // the window's size and place.
    QList<GridCheck> wide;   // at 1366×768
    QList<GridCheck> narrow; // at 1024×768
};

// Returns a getter rather than a window, so each test row builds the window inside its own
// TestApp.
template <class W> std::function<QWidget&(AppWindows&)> make()
{
    return [](AppWindows& w) -> QWidget& { return w.get<W>(); };
}

// Keeps the columns up to and including last. For example, upTo(purchaseLines, "金额") keeps the
// first eight. If last is not in the list, indexOf gives -1 and the result is empty, which the
// check reads as every column.
QStringList upTo(const QStringList& columns, const QString& last)
{
    return columns.mid(0, columns.indexOf(last) + 1);
}

const QStringList kSaleMaster = {"单据编号", "单据金额", "折后金额", "欠款金额", "还款金额", "欠款余额", "来款金额", "找回金额",
                                 "合计数量", "工号",     "日期",     "时间",     "仓库名称", "客户",     "业务员"};
const QStringList kPurchaseMaster = {"单据编号", "单据金额", "折后金额", "欠款金额", "还款金额", "欠款余额",
                                     "合计数量", "工号",     "日期",     "时间",     "供应商",   "仓库名称"};
const QStringList kRecordLines = {"编号", "名称", "型号", "规格", "数量", "单位", "售价", "金额", "折扣"};
const QStringList kPlan = {"编号", "名称", "仓库数量", "计划数量", "进价", "金额",
                           "型号", "规格",     "分类",     "单位",   "厂家", "供应商"};
const QStringList kLedger = {"编号",         "名称",         "进货数量",     "进货金额", "进货退货数量",
                             "进货退货金额", "销售数量",     "销售金额",     "销售退货数量", "销售退货金额"};
const QStringList kShiftGrids = {"商品销售：", "销售退货：", "商品入库：", "入库退货："};
const QStringList kOverviewGrids = {"销售汇总",     "销售退货汇总", "商品入库汇总", "入库退货汇总",
                                    "商品调拨汇总", "商品报废汇总", "商品库存汇总"};

// Each named grid is checked on all its columns and on room for its single row.
QList<GridCheck> summaries(const QStringList& grids)
{
    QList<GridCheck> checks;
    for (const QString& g : grids)
        checks.append({g, {}, true});
    return checks;
}

// The narrow lists are prefixes or shorter lists, because at 1024 wide only the leading columns
// must fit. Windows with two empty lists are checked only for size and place.
QList<WindowCase> windowCases()
{
    const QStringList purchaseLines = {"编号", "名称", "型号", "规格", "数量", "单位", "进价", "金额", "折扣"};
    const QStringList saleLines = {"编号", "名称", "型号", "规格", "数量", "单位", "售价", "金额"};
    return {
        {"main window", make<Tmain>(), true, {}, {}},
        {"sale entry", make<Tspxsform>(), false, {{"spgrid", saleLines}}, {{"spgrid", saleLines}}},
        {"purchase entry", make<Tsprkform>(), false, {{"spgrid", upTo(purchaseLines, "金额")}},
         {{"spgrid", upTo(purchaseLines, "金额")}}},
        {"sales records", make<TspxslocForm>(), false, {{"LmGrid", kSaleMaster}, {"LdGrid", kRecordLines}},
         {{"LmGrid", upTo(kSaleMaster, "合计数量")}, {"LdGrid", kRecordLines}}},
        {"purchase records", make<TsprklocForm>(), false, {{"LmGrid", kPurchaseMaster}, {"LdGrid", purchaseLines}},
         {{"LmGrid", upTo(kPurchaseMaster, "合计数量")}, {"LdGrid", purchaseLines}}},
        {"sales repayment", make<TxshkForm>(), false, {{"hkgrid", {"单据编号", "还款金额", "工号", "日期", "时间"}}},
         {{"hkgrid", {"单据编号", "还款金额", "工号", "日期", "时间"}}}},
        {"shift settlement", make<TjbjsForm>(), true, summaries(kShiftGrids), summaries(kShiftGrids)},
        {"business overview", make<TJytjForm>(), true, summaries(kOverviewGrids), summaries(kOverviewGrids)},
        {"products", make<TSpzlForm>(), true, {{"spzlgrid", {"编号", "商品编码", "名称", "型号", "规格", "分类", "单位",
                                                             "仓库数量", "进价", "库存金额", "售价"}}},
         {{"spzlgrid", {"编号", "商品编码", "名称", "型号", "规格", "分类", "单位", "仓库数量"}}}},
        {"stock", make<TckpdForm>(), true, {{"DBGridEh1", {}}}, {{"DBGridEh1", {}}}},
        {"purchase plan", make<TjhjhForm>(), true, {{"LmGrid", kPlan}}, {{"LmGrid", upTo(kPlan, "金额")}}},
        {"stock ledger", make<TjxcmxbForm>(), true, {{"DBGridEh1", {}}}, {{"DBGridEh1", upTo(kLedger, "销售退货金额")}}},
        {"checkout", make<TGzForm>(), true, {}, {}},
        {"profit statistics", make<TxslrtjForm>(), true, {}, {}},
        {"customers", make<TKhzlForm>(), true, {}, {}},
    };
}

// Lets the shown window lay itself out.
void settle()
{
    // Several passes let events posted while earlier events were handled, such as layout and
    // resize, run too.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestScreenSizes : public QObject {
    Q_OBJECT
private slots:
    void windowsFitAndShowTheirColumns_data()
    {
        // Rows carry only an index. The test rebuilds the case from windowCases(), since a
        // WindowCase holds a std::function.
        QTest::addColumn<int>("index");
        const QList<WindowCase> cases = windowCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(qPrintable(cases[i].name)) << i;
    }

    void windowsFitAndShowTheirColumns()
    {
        QFETCH(int, index);
        const WindowCase c = windowCases().at(index);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen->geometry().size();
        if (size != kWide && size != kNarrow)
            QSKIP("not a screen of a shop size");
        // The free area is the part of the screen left for windows. Every window's frame must fit
        // inside it.
        const QRect area = screen->availableGeometry();

        test::TestApp app;
        const messages::Script quiet;
        // A list long enough to need its vertical scroll bar.
        for (int i = 1; i <= 40; ++i) {
            const QString n = QString("%1").arg(i, 5, 10, QChar('0'));
            test::addDocument(app.store(), "saleM", "XS20260315" + n, "2026-03-15",
                              {{"客户", "溪茗小学食堂"}, {"仓库名称", "门市仓库"}, {"业务员", "张丽"}});
            test::addDocument(app.store(), "purM", "JH20260315" + n, "2026-03-15",
                              {{"供应商", "浙江食品供应链有限公司"}, {"仓库名称", "门市仓库"}});
        }
        QWidget& w = c.window(app.windows());
        // The main window is shown through showAfterLogin, the way it appears after a login, not
        // through a plain show().
        if (auto* main = qobject_cast<Tmain*>(&w))
            main->showAfterLogin();
        else
            w.show();
        settle();

        QCOMPARE(w.screen(), screen);
        // Frame geometry includes any window frame, so the runs with frames check the outer size.
        // The failure text gives the case name and the window's position and size.
        QVERIFY2(area.contains(w.frameGeometry()),
                 qPrintable(QString("%1 %2,%3 %4x%5").arg(c.name).arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        if (c.maximised)
            QCOMPARE(w.frameGeometry(), area);

        for (const GridCheck& check : size == kWide ? c.wide : c.narrow) {
            auto* grid = w.findChild<SumGrid*>(check.grid);
            QVERIFY2(grid, qPrintable(check.grid));
            QTableView* view = grid->view();
            QHeaderView* header = view->horizontalHeader();
            // The columns must be in view without scrolling, so the horizontal scroll bar must sit
            // at its start.
            QCOMPARE(view->horizontalScrollBar()->value(), 0);
            QList<int> columns;
            for (const QString& field : check.columns) {
                // A negative column means the grid has no such field, and the check fails naming
                // that field.
                const int col = grid->model()->columnOf(field);
                QVERIFY2(col >= 0, qPrintable(field));
                columns << col;
            }
            if (check.columns.isEmpty())
                for (int i = 0; i < grid->model()->columnCount(); ++i)
                    columns << i;
            for (int col : columns) {
                // Section positions are relative to the viewport, so a column is wholly visible
                // when it starts at or after 0 and ends at or before the viewport width.
                const int left = header->sectionViewportPosition(col);
                const int right = left + header->sectionSize(col);
                QVERIFY2(left >= 0 && right <= view->viewport()->width(),
                         qPrintable(QString("%1 %2: %3..%4 of %5")
                                        .arg(check.grid, grid->model()->columns().at(col).title)
                                        .arg(left)
                                        .arg(right)
                                        .arg(view->viewport()->width())));
            }
            if (check.oneRow)
                QVERIFY2(view->viewport()->height() >= view->verticalHeader()->defaultSectionSize(),
                         qPrintable(check.grid + ": no room for its row"));
        }
        w.hide();
    }

    // The same windows on the smaller screen, and on both screens with the
    // frames a window manager draws around windows, each run in a process
    // of its own.
    void onOtherScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("frames");
        QTest::newRow("1024x768") << sizeText(kNarrow) << false;
        QTest::newRow("1366x768 with frames") << sizeText(kWide) << true;
        QTest::newRow("1024x768 with frames") << sizeText(kNarrow) << true;
    }

    void onOtherScreens()
    {
        QFETCH(QString, screen);
        QFETCH(bool, frames);
        // A run started by this function has the screen variable set, and skipping here keeps it
        // from starting runs of its own.
        if (qEnvironmentVariableIsSet(kScreenVariable))
            QSKIP("this is one of the runs on another screen");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kScreenVariable, screen);
        if (frames)
            env.insert(kFramesVariable, "1");
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The child runs only the fitting test, on the screen the variable describes.
        run.start(QCoreApplication::applicationFilePath(), {"windowsFitAndShowTheirColumns"});
        QVERIFY(run.waitForFinished(240000));
        const QString output = QString::fromUtf8(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
        // A child whose screen matched neither size would skip every row and still exit with 0.
        // Requiring the pass line for one row proves the checks really ran.
        QVERIFY2(output.contains("PASS   : TestScreenSizes::windowsFitAndShowTheirColumns(sales records)"),
                 qPrintable(output));
    }

    // A window larger than the free area is made smaller and kept inside
    // it; a maximised one takes the whole area even where nothing maximises it.
    void fitToAreaShrinksAndFills()
    {
        // 1024×738 gives a free area shorter than the screen.
        const QRect area(0, 0, 1024, 738);
        QWidget plain;
        plain.resize(1366, 768);
        fitToArea(&plain, area);
        // Never shown: room is left for a window manager's title bar.
        QVERIFY(plain.width() <= area.width() && plain.height() < area.height());
        QVERIFY(plain.width() > area.width() - 20 && plain.height() > area.height() - 60);
        QWidget small;
        small.resize(400, 300);
        fitToArea(&small, area);
        // A window that already fits keeps its size.
        QCOMPARE(small.size(), QSize(400, 300));
        QWidget maximised;
        maximised.resize(500, 400);
        maximised.setWindowState(Qt::WindowMaximized);
        fitToArea(&maximised, area);
        // A maximised window gets exactly the area, though it is never shown.
        QCOMPARE(maximised.geometry(), area);
    }
};

// One screen, 1366×768 unless the variable names another size, without
// frames (as a station without a window manager sees it) unless asked.
int main(int argc, char* argv[])
{
    QSize size = kWide;
    // A value that does not split into two parts leaves the wide size. For example, "1024x768"
    // gives 1024 by 768.
    const QStringList asked = qEnvironmentVariable(kScreenVariable).split('x');
    if (asked.size() == 2)
        size = QSize(asked[0].toInt(), asked[1].toInt());
    // Describes one screen for the offscreen platform. A DPI of 96 and a device pixel ratio of 1
    // make widget sizes plain pixels.
    const QJsonObject screen{{"name", sizeText(size)}, {"x", 0},           {"y", 0},
                             {"width", size.width()}, {"height", size.height()}, {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},  {"dpr", 1}};
    // The folder lives until main returns, so the config file stays on disk for the whole run.
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    const bool frames = qEnvironmentVariableIsSet(kFramesVariable);
    // windowFrameMargins gives windows frames when the frames variable is set, and no frames
    // otherwise.
    f.write(QJsonDocument(QJsonObject{{"windowFrameMargins", frames}, {"screens", QJsonArray{screen}}}).toJson());
    f.close();
    // This must be set before the QApplication is built, because the platform plugin and its
    // screen are chosen then.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));

    QApplication app(argc, argv);
    xmpos::applyAppLook(app);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestScreenSizes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_screensizes.moc"
