/*
 * Makes PNG pictures of the program's windows. run checks the arguments, copies the Store into a
 * temporary folder and writes a screen configuration of the asked size. It points the offscreen
 * platform at that file before QApplication is built, then logs operator 2 in with every
 * permission. drawWindows opens each window through AppWindows, fills some of them with typed-in
 * data and with the shop day that addShopDay commits, and has Camera grab each one into OUTDIR.
 * One FixedClock, owned by AppContext and driven by drawWindows, sets the times the windows and
 * documents show. The exit status is 0 only when every picture was saved.
 */
#include "screenshots.h"

#include "admin/operators.h"
#include "admin/ui/userqxform.h"
#include "app/ui/lockform.h"
#include "app/ui/loginform.h"
#include "app/ui/mainwindow.h"
#include "catalogue/lookups.h"
#include "counter/sale.h"
#include "counter/ui/spxsform.h"
#include "counter/ui/xsthform.h"
#include "documents/documentcommit.h"
#include "documents/entrylines.h"
#include "documents/numbering.h"
#include "documents/ui/gzform.h"
#include "masterdata/ui/hykzlform.h"
#include "masterdata/ui/khzlform.h"
#include "masterdata/ui/spzlform.h"
#include "records/recordkind.h"
#include "records/recordsearch.h"
#include "records/repayment.h"
#include "records/ui/sprklocform.h"
#include "records/ui/spxslocform.h"
#include "records/ui/xshkform.h"
#include "reports/ui/jbcxform.h"
#include "reports/ui/jbjsform.h"
#include "reports/ui/jxcmxbform.h"
#include "reports/ui/jytjform.h"
#include "reports/ui/xslrtjform.h"
#include "reports/ui/xspxbform.h"
#include "session/appcontext.h"
#include "session/login.h"
#include "stock/ui/ckpdform.h"
#include "stock/ui/jhjhform.h"
#include "stock/ui/sprkform.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/store.h"
#include "store/storeerror.h"
#include "widgets/appstyle.h"
#include "widgets/appwindows.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace xmpos::screenshots {
namespace {

// The day the pictures show, so that they do not change with the day they are made.
const QDate kDay(2026, 3, 16);

// Builds a time on kDay, so documents and windows carry the fixed day: at(10, 45) is 10:45 on
// kDay.
QDateTime at(int hour, int minute) { return QDateTime(kDay, QTime(hour, minute)); }

// Accepts WIDTHxHEIGHT with 3 to 5 digits on each side and either case of x. "1366x768" gives 1366
// by 768, while "80x60" or "1366 x 768" is rejected and leaves size untouched.
bool parseSize(const QString& text, QSize& size)
{
    const QRegularExpressionMatch m = QRegularExpression("^(\\d{3,5})[xX](\\d{3,5})$").match(text);
    if (!m.hasMatch())
        return false;
    size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return true;
}

// The offscreen platform reads its one screen from a configuration file.
// No frames: like a screen without a window manager, the hardest case for
// windows that expect to be maximised.
QString writeScreenConfig(const QString& dir, const QSize& size)
{
    // Places one screen at the origin with 96 dpi and a device pixel ratio of 1, so a grabbed
    // window has as many pixels as the asked size allows.
    QJsonObject screen{{"name", "screen"}, {"x", 0},           {"y", 0},
                       {"width", size.width()}, {"height", size.height()}, {"logicalDpi", 96},
                       {"logicalBaseDpi", 96},  {"dpr", 1}};
    const QJsonObject config{{"windowFrameMargins", false}, {"screens", QJsonArray{screen}}};
    const QString path = QDir(dir).filePath("screen.json");
    QFile f(path);
    // An empty path tells the caller the file could not be written.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QJsonDocument(config).toJson());
    return path;
}

// A morning of the demonstration shop: sales (two of them on credit), a
// purchase on credit, a sales return and a repayment, so that the lists,
// sums and statistics have something to show.
void addShopDay(Store& store, FixedClock& clock)
{
    // The sale, purchase and return lists below index goods up to 11, so twelve goods are
    // required.
    const QList<QVariantMap> goods = store.rows("select * from goods order by 编号 limit 12");
    const QStringList warehouses = lookups::warehouseNames(store);
    if (goods.size() < 12 || warehouses.isEmpty())
        return; // not the demonstration Store: the windows are drawn as they are
    const QString warehouse = warehouses.first();

    struct Sale {
        QString customer;
        QList<int> items;
        double paid;
        QString salesperson;
    };
    // Item lists are indices into goods, and a repeated index adds that product again: {10, 10,
    // 10, 11, 11, 6} adds product 10 three times. paid becomes the Payment of the committed
    // document.
    const QList<Sale> sales = {{"顾客", {0, 1, 1, 4}, 50, "张丽"},
                               {"溪茗小学食堂", {10, 10, 10, 11, 11, 6}, 10, "王强"},
                               {"顾客", {2, 3, 8}, 20, "张丽"},
                               {"东方物业公司", {5, 5, 7, 9}, 0, "王强"}};
    const DocumentKind& saleKind = documentKind(DocKind::Sale);
    for (const Sale& s : sales) {
        // The clock steps forward before each document so their times differ. From the 08:00 that
        // drawWindows sets, the sales fall at 08:17, 08:34, 08:51 and 09:08, the purchase at
        // 09:33, the return at 10:04 and the repayment at 10:16, all before the 10:45 of the sale
        // window.
        clock.advanceSeconds(17 * 60);
        // The number is taken before any line is added because every line is filed under the
        // header that carries it.
        const QString number = nextDocumentNumber(store, saleKind, clock.today());
        const DocumentHeader header{number, "2", clock.todayText(), s.customer, warehouse, 1, s.salesperson, "01", false};
        for (int i : s.items)
            addProductToSale(store, goods[i], header);
        commitDocument(store, clock, saleKind, header, Payment{s.paid});
    }

    const DocumentKind& purchase = documentKind(DocKind::Purchase);
    clock.advanceSeconds(25 * 60);
    QString number = nextDocumentNumber(store, purchase, clock.today());
    const QString supplier = "杭州百货批发有限公司";
    DocumentHeader header{number, "2", clock.todayText(), supplier, warehouse, 1, {}, {}, false};
    // Products 0, 2, 4 and 6 are each bought in a quantity of 24 at their own purchase price (进价).
    for (int i : {0, 2, 4, 6})
        addEntryLine(store, purchase, header,
                     {goods[i].value("编号").toString(), "24", goods[i].value("进价").toString(), "1"});
    commitDocument(store, clock, purchase, header, Payment{100});

    const DocumentKind& saleReturn = documentKind(DocKind::SaleReturn);
    clock.advanceSeconds(31 * 60);
    number = nextDocumentNumber(store, saleReturn, clock.today());
    header = {number, "2", clock.todayText(), "顾客", warehouse, 1, {}, {}, false};
    // Takes back one unit of product 1 at its selling price (售价).
    addEntryLine(store, saleReturn, header, {goods[1].value("编号").toString(), "1", goods[1].value("售价").toString(), "1"});
    commitDocument(store, clock, saleReturn, header, Payment{3});

    clock.advanceSeconds(12 * 60);
    // Applies a repayment of 20 to the sale records of the school canteen, which has a credit sale
    // above.
    records::applyRepayment(store, records::recordKind(DocKind::Sale), "溪茗小学食堂", "20", "2", clock);
}

// Writes each window to OUTDIR/name.png, prints the path and the window size for every picture
// saved, and counts the pictures that could not be written.
class Camera {
public:
    explicit Camera(QDir out) : m_out(std::move(out)) {}

    // Shows the window (as its opening would) and draws it.
    void take(QWidget& window, const QString& name)
    {
        if (!window.isVisible())
            window.show();
        // Layout and painting run through the event loop, so events are processed before grab, or
        // the picture could show a half-laid-out window.
        settle();
        const QString path = m_out.filePath(name + ".png");
        if (window.grab().save(path)) {
            std::printf("%s %dx%d\n", qPrintable(path), window.width(), window.height());
        } else {
            std::fprintf(stderr, "无法写入 %s\n", qPrintable(path));
            ++m_failures;
        }
    }

    static void settle()
    {
        // Several rounds are needed because handling one event can post more, which only a later
        // round handles.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    int failures() const { return m_failures; }

private:
    QDir m_out;
    int m_failures = 0;
};

void drawWindows(AppWindows& windows, FixedClock& clock, Camera& camera)
{
    AppContext& ctx = windows.ctx();
    Store& store = ctx.store();

    // Each window is hidden after its picture so the next one is drawn alone on the screen.
    TLoginForm& loginWindow = windows.get<TLoginForm>();
    camera.take(loginWindow, "login");
    loginWindow.hide();

    // The clock is set before the main window opens, and addShopDay continues from this 08:00.
    clock.set(at(8, 0));
    Tmain& main = windows.get<Tmain>();
    main.showAfterLogin();
    camera.take(main, "main");
    main.hide();
    main.setWindowModality(Qt::NonModal);

    addShopDay(store, clock);

    clock.set(at(10, 45));
    auto& sale = windows.get<Tspxsform>();
    sale.show();
    const QList<QVariantMap> goods = store.rows("select 编号 from goods order by 编号 limit 12");
    // The boxes are typed into as a cashier would, found by their names.
    auto* productBox = sale.findChild<QLineEdit*>("sp");
    // Codes are typed one at a time and each is processed as a cashier's entry would be, so
    // product 4 is entered twice. The loop stops early in a Store with fewer goods.
    for (int i : {0, 4, 4, 10, 11, 6}) {
        if (i >= goods.size())
            break;
        productBox->setText(goods[i].value("编号").toString());
        sale.processProductBox();
    }
    // The box is cleared so the picture does not show the last code typed.
    productBox->clear();
    camera.take(sale, "sale");

    auto& checkout = windows.get<TGzForm>();
    // The checkout is drawn only when prepare accepts the sale. It then shows 100 paid and the
    // change that changeFor computes from the due amount read back from the window.
    if (checkout.prepare(sale)) {
        checkout.show();
        const double due = parseNumber(checkout.findChild<QLineEdit*>("dzedit")->text(), nullptr);
        checkout.findChild<QLineEdit*>("fkedit")->setText(formatMoney(100));
        checkout.findChild<QLineEdit*>("zhedit")->setText(formatMoney(changeFor(100, due)));
        camera.take(checkout, "checkout");
        checkout.hide();
    }
    sale.hide();

    auto& purchase = windows.get<Tsprkform>();
    purchase.show();
    purchase.findChild<QLineEdit*>("gys")->setText("浙江食品供应链有限公司");
    for (int i : {3, 5, 7}) {
        if (i >= goods.size())
            break;
        // Lines go straight into the Store under the window's own header, and reloadLines makes
        // the window show them.
        addEntryLine(store, purchase.kind(), purchase.documentHeader(), {goods[i].value("编号").toString(), "12", "2.50", "1"});
    }
    purchase.reloadLines();
    camera.take(purchase, "purchase");
    purchase.hide();

    auto& saleReturn = windows.get<Txsthform>();
    camera.take(saleReturn, "sale-return");
    saleReturn.hide();

    auto& saleRecords = windows.get<TspxslocForm>();
    camera.take(saleRecords, "sale-records");
    saleRecords.hide();
    auto& purchaseRecords = windows.get<TsprklocForm>();
    camera.take(purchaseRecords, "purchase-records");
    purchaseRecords.hide();

    auto& repayment = windows.get<TxshkForm>();
    const auto owed = records::partyTotal(store, records::recordKind(DocKind::Sale), "溪茗小学食堂");
    // A party with no total is handed over with 0 owed.
    repayment.handOver("溪茗小学食堂", owed.value_or(0), {});
    camera.take(repayment, "repayment");
    repayment.hide();

    clock.set(at(17, 30));
    auto& shift = windows.get<TjbjsForm>();
    shift.show();
    auto* outgoingPicker = shift.findChild<QComboBox*>("Sczy");
    auto* incomingPicker = shift.findChild<QComboBox*>("Sjby");
    // The index found is also passed to the click handler, so the handler runs as it would after a
    // user's pick. Operator "001" is the one run adds before drawing.
    const int outgoing = outgoingPicker->findText("2", Qt::MatchStartsWith);
    outgoingPicker->setCurrentIndex(outgoing);
    shift.SczyClick(outgoing);
    shift.findChild<QLineEdit*>("cm")->setText("2");
    const int incoming = incomingPicker->findText("001", Qt::MatchStartsWith);
    incomingPicker->setCurrentIndex(incoming);
    shift.SjbyClick(incoming);
    shift.findChild<QLineEdit*>("jm")->setText("001");
    shift.RunShiftSettlement();
    camera.take(shift, "shift-settlement");
    shift.hide();

    // The statistics over the month up to the shop day.
    auto runStats = [&](StatsWindow& w, const QString& name) {
        w.show();
        if (auto* from = w.findChild<QLineEdit*>("fedit")) {
            from->setText(dateText(kDay.addDays(-30)));
            w.findChild<QLineEdit*>("tedit")->setText(dateText(kDay));
        }
        w.findChild<QPushButton*>("BitBtn1")->click();
        camera.take(w, name);
        w.hide();
    };
    runStats(windows.get<TJytjForm>(), "overview");
    runStats(windows.get<TxslrtjForm>(), "profit");
    runStats(windows.get<TjxcmxbForm>(), "ledger");
    runStats(windows.get<Txspxbform>(), "ranking");

    auto& products = windows.get<TSpzlForm>();
    camera.take(products, "products");
    products.hide();
    auto& stock = windows.get<TckpdForm>();
    camera.take(stock, "stock");
    stock.hide();
    auto& plan = windows.get<TjhjhForm>();
    plan.show();
    plan.LqkbtnClick(); // the products below their minimum stock
    camera.take(plan, "purchase-plan");
    plan.hide();
    auto& members = windows.get<ThykzlForm>();
    camera.take(members, "members");
    members.hide();
    auto& customers = windows.get<TKhzlForm>();
    camera.take(customers, "customers");
    customers.hide();
    auto& permissions = windows.get<TuserqxForm>();
    camera.take(permissions, "permissions");
    permissions.hide();
    auto& lock = windows.get<Trlog_Form>();
    // The lock window is maximised before the picture, so it is drawn at the full screen size.
    lock.setWindowState(Qt::WindowMaximized);
    camera.take(lock, "lock");
    lock.hide();
}

} // namespace

// The offscreen platform says for every window that it cannot pass size
// hints on; nothing to tell the user.
static QtMessageHandler g_previousHandler = nullptr;

// Drops only messages that mention propagateSizeHints and passes everything else to the handler
// that was installed before, if there was one.
static void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains("propagateSizeHints"))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

int run(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QSize size;
    // Exactly five arguments are required: the program, "screens", the Store, the output folder
    // and the size.
    if (args.size() != 5 || args[1] != "screens" || !parseSize(args[4], size)) {
        std::fputs("用法: xmposrender screens 数据库 输出文件夹 宽x高 (例如 1366x768)\n", stderr);
        return 2;
    }
    // The pictures are made on a copy: opening the windows writes the login
    // log, numbers and the documents of the shown shop day.
    QTemporaryDir work;
    const QString copy = Store::pathIn(work.path());
    if (!work.isValid() || !QFile::copy(args[2], copy)) {
        std::fprintf(stderr, "无法复制 %s\n", qPrintable(args[2]));
        return 1;
    }
    // The copy is made writable by its owner, since the windows write to it and QFile::copy keeps
    // the source's permissions.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    const QString config = writeScreenConfig(work.path(), size);
    // The platform is chosen when QApplication is constructed, so the variable must be set first.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    // Installed before QApplication so that messages from platform start-up are filtered too.
    g_previousHandler = qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    applyAppLook(app);

    const QDir out(args[3]);
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "无法建立 %s\n", qPrintable(args[3]));
        return 1;
    }
    try {
        // The clock's ownership moves to ctx while a reference is kept, so drawWindows can set the
        // time the context reads.
        auto clockOwned = std::make_unique<FixedClock>(at(8, 0));
        FixedClock& clock = *clockOwned;
        AppContext ctx(work.path(), std::move(clockOwned));
        ctx.setStore(Store::open(copy));
        // The incoming operator of the shift settlement.
        admin::addOperator(ctx.store(), {"001", "001", "001"});
        // Operator 2 with every permission, as after a login.
        const QList<QVariantMap> rows = login::rowsForId(ctx.store(), "2");
        // When operator 2 has a row, the session is built from it. The id and every permission are
        // then set in either case.
        if (!rows.isEmpty())
            ctx.session() = login::sessionFor(rows.first(), "2", "2");
        ctx.session().operatorId = "2";
        for (const QString& p : login::permissionColumns())
            ctx.session().permissions.insert(p, true);

        // Stays alive through all the drawing; afterwards every message it caught is printed to
        // stderr.
        const messages::Script quiet; // no box may wait for an answer
        Camera camera(out);
        {
            // The windows live in their own block, so they are destroyed before the messages are
            // listed and before ctx.
            AppWindows windows(ctx);
            drawWindows(windows, clock, camera);
        }
        for (const messages::Shown& s : quiet.shown())
            std::fprintf(stderr, "信息: %s\n", qPrintable(s.text));
        return camera.failures() == 0 ? 0 : 1;
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

} // namespace xmpos::screenshots
