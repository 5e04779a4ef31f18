// The purchase, purchase-return, transfer and write-off windows driven with
// real key presses: the header on opening, party, product code, quantity
// and price through to a line, the purchase through the checkout to the
// committed document, the transfer and write-off committed after their
// question, the per-window questions, hold and recall, the notes, and the
// main window's keys that open them.

#include "testsupport.h"

#include "app/ui/mainwindow.h"
#include "documents/ui/gzform.h"
#include "documents/ui/selegdform.h"
#include "documents/ui/selespform.h"
#include "print/report.h"
#include "stock/ui/rkthform.h"
#include "stock/ui/spbfform.h"
#include "stock/ui/spdbform.h"
#include "stock/ui/sprkform.h"
#include "documents/workinglines.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// Reads the code of the goods row whose name matches exactly, so the tests can type a seeded
// product's code without hard-coding it.
QString codeOf(Store& s, const QString& name)
{
    return s.scalar("select 编号 from goods where 名称 = :mc", {{"mc", name}}).toString();
}

// Reads the stock quantity straight from the store on each call, so a value taken before a commit
// can be compared with one taken after it.
double stockOf(Store& s, const QString& code)
{
    return s.scalar("select 仓库数量 from goods where 编号 = :bh", {{"bh", code}}).toDouble();
}

// Reads the product's purchase price. The tests use it to check the price the window proposes and
// that committing a purchase leaves this price unchanged.
double costOf(Store& s, const QString& code)
{
    return s.scalar("select 进价 from goods where 编号 = :bh", {{"bh", code}}).toDouble();
}

// Counts every row of the named table. It is only called with fixed table names in this file.
int count(Store& s, const QString& table) { return s.scalar("select count(*) from " + table).toInt(); }

// The working lines of one document kind, which are the lines entered but not yet committed. They
// must be empty again after a commit, a removal or a closing.
QList<QVariantMap> lines(Store& s, DocKind k) { return workingLines(s, documentKind(k)); }

// Sends the whole text as one key event with no key code, instead of one click per character as
// QTest::keyClicks does. It is used for the party names and the picker's search text.
void type(QWidget* box, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
}

// Enter is the key that moves each entry window from box to box and turns the four boxes into a
// line.
void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

// Shows the window's one instance as the main window would and waits until it takes keys.
template <class W> W& opened(test::TestApp& app)
{
    // get returns the one instance kept for each window class. Reopening a window therefore hands
    // back the same object, which is why a test can keep reading an earlier reference after hiding
    // and reopening.
    W& w = app.windows().template get<W>();
    w.show();
    // A window that never becomes active only produces a warning here. The focus comparisons that
    // follow then report the failure.
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the window did not become active");
    return w;
}

// Party (typed into the focused party box), product code, quantity and price, each with Enter.
void typeLine(Tmdform& w, const QString& party, const QString& code, const QString& quantity, const QString& price)
{
    // The boxes are looked up by object name on every call. The helper therefore works for any of
    // the four entry windows, since they all carry these names.
    auto* partyBox = child<QLineEdit>(w, "gys");
    auto* productBox = child<QLineEdit>(w, "sp");
    auto* quantityBox = child<QLineEdit>(w, "sl");
    auto* priceBox = child<QLineEdit>(w, "jg");
    // A null party, passed as QString(), skips the party step, and focus must then already be in
    // the product box. An empty but non-null string would still be typed.
    if (!party.isNull()) {
        QCOMPARE(QApplication::focusWidget(), partyBox);
        // The party box keeps its text from earlier openings. Selecting it first makes the typed
        // party replace that text instead of being added to it.
        partyBox->selectAll();
        type(partyBox, party);
        enter(partyBox);
    }
    // Each focus check proves that Enter in the previous box moved focus on. A failed QCOMPARE
    // only returns from this helper, and the test is still marked failed.
    QCOMPARE(QApplication::focusWidget(), productBox);
    QTest::keyClicks(productBox, code);
    enter(productBox);
    QCOMPARE(QApplication::focusWidget(), quantityBox);
    QTest::keyClicks(quantityBox, quantity);
    enter(quantityBox);
    QCOMPARE(QApplication::focusWidget(), priceBox);
    // Choosing a product fills the price box with a proposed price. Selecting it lets the typed
    // price replace the proposal.
    priceBox->selectAll();
    QTest::keyClicks(priceBox, price);
    // This last Enter is what adds the working line. The callers check the line count right after
    // it.
    enter(priceBox);
}

} // namespace

// init and cleanup give each test its own TestApp. Working lines, held documents and document
// numbers therefore never carry over from one test to the next.
class TestEntryWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestApp> m_app;
    // Only valid between init and cleanup, because m_app is reset after each test.
    Store& store() { return m_app->store(); }

private slots:
    void init() { m_app = std::make_unique<test::TestApp>(); }
    // Destroys the app, including any app a test put in place of the one made by init.
    void cleanup() { m_app.reset(); }

    // The kind travels as an int and is cast back with DocKind(kind). In the rows, only the
    // purchase has a date box that cannot be edited, and only the write-off has no party box and
    // starts in the product box.
    void openingEachWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("partyLabel");
        QTest::addColumn<bool>("focusParty");
        QTest::addColumn<bool>("dateEditable");
        QTest::newRow("purchase") << int(DocKind::Purchase) << "商品采购" << "JH2026031500001" << "供应商：" << true << false;
        QTest::newRow("purchase return") << int(DocKind::PurchaseReturn) << "采购退货" << "JT2026031500001" << "供应商："
                                         << true << true;
        QTest::newRow("transfer") << int(DocKind::Transfer) << "商品调拨" << "DB2026031500001" << "调入仓库：" << true
                                  << true;
        QTest::newRow("write-off") << int(DocKind::WriteOff) << "商品报废" << "BF2026031500001" << "" << false << true;
    }
    void openingEachWindow()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, number);
        QFETCH(QString, partyLabel);
        QFETCH(bool, focusParty);
        QFETCH(bool, dateEditable);
        Tmdform* w = nullptr;
        // The default branch opens the write-off window for any kind the other cases do not name.
        switch (DocKind(kind)) {
        case DocKind::Purchase: w = &opened<Tsprkform>(*m_app); break;
        case DocKind::PurchaseReturn: w = &opened<Trkthform>(*m_app); break;
        case DocKind::Transfer: w = &opened<TSpdbForm>(*m_app); break;
        default: w = &opened<TspbfForm>(*m_app); break;
        }
        QCOMPARE(child<QLabel>(w, "Label1")->text(), title);
        QCOMPARE(w->windowTitle(), title + "---溪茗超市店铺POS收银管理系统");
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), number);
        // Every kind opens with the same header defaults: operator 2, warehouse 主仓库 and discount
        // 1. The checks compare these exact texts.
        QCOMPARE(child<QLineEdit>(w, "czy")->text(), QString("2"));
        QCOMPARE(child<QLineEdit>(w, "rq")->text(), QString("2026-03-15"));
        QCOMPARE(child<QLineEdit>(w, "rq")->isEnabled(), dateEditable);
        QCOMPARE(child<QLineEdit>(w, "ck")->text(), QString("主仓库"));
        QCOMPARE(child<QLineEdit>(w, "zk")->text(), QString("1"));
        QCOMPARE(child<QLabel>(w, "jgLabel")->text(), QString("进价："));
        QCOMPARE(QApplication::focusWidget(),
                 focusParty ? child<QLineEdit>(w, "gys") : child<QLineEdit>(w, "sp"));
        // The party box is shown exactly when the row names a party label, so it is hidden for the
        // write-off only.
        QCOMPARE(child<QLineEdit>(w, "gys")->isVisible(), !partyLabel.isEmpty());
        if (!partyLabel.isEmpty())
            QCOMPARE(child<QLabel>(w, "gysLabel")->text(), partyLabel);
        // The grid's fields are collected in model order and compared as one list, so a change in
        // column order also fails the test.
        QStringList fields;
        for (const GridColumn& c : child<SumGrid>(w, "spgrid")->model()->columns())
            fields << c.field;
        QCOMPARE(fields, (QStringList{"编号", "名称", "型号", "规格", "数量", "单位", "进价", "金额"}));
        // An empty grid's amount footer is still formatted with two decimals.
        QCOMPARE(child<SumGrid>(w, "spgrid")->footerText("金额"), QString("0.00"));
    }

    // The same combo box, sgys, lists suppliers in the purchase window and warehouses in the
    // transfer window. Its size must equal the row count of the matching table.
    void partyListsFollowTheWindow()
    {
        Tsprkform& purchase = opened<Tsprkform>(*m_app);
        QCOMPARE(child<QComboBox>(purchase, "sgys")->count(), count(store(), "gys"));
        // The first entry must be the smallest supplier name, so the list is expected to start in
        // ascending name order.
        QCOMPARE(child<QComboBox>(purchase, "sgys")->itemText(0),
                 store().scalar("select min(名称) from gys").toString());
        // Emitting activated directly stands for a pick from the list without opening its popup.
        // The window copies the picked item into the party box.
        child<QComboBox>(purchase, "sgys")->activated(1);
        QCOMPARE(child<QLineEdit>(purchase, "gys")->text(), child<QComboBox>(purchase, "sgys")->itemText(1));
        purchase.hide();

        TSpdbForm& transfer = opened<TSpdbForm>(*m_app);
        QCOMPARE(child<QComboBox>(transfer, "sgys")->count(), count(store(), "whouse"));
        // Expects 门市仓库 in the second place, which depends on the warehouses seeded by TestApp.
        QCOMPARE(child<QComboBox>(transfer, "sgys")->itemText(1), QString("门市仓库"));
        child<QComboBox>(transfer, "sgys")->activated(1);
        QCOMPARE(child<QLineEdit>(transfer, "gys")->text(), QString("门市仓库"));
        transfer.hide();

        TspbfForm& writeOff = opened<TspbfForm>(*m_app);
        QTest::keyClick(&writeOff, Qt::Key_F8); // no party here: nothing happens
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(writeOff, "sp"));
    }

    void purchaseByKeysThroughTheCheckout()
    {
        Tsprkform& w = opened<Tsprkform>(*m_app);
        const QString cola = codeOf(store(), "可口可乐");
        const double stock = stockOf(store(), cola);
        // Worked example: 3 × 2.5 = 7.50 in the amount box, and the quantity total is 3.
        typeLine(w, "杭州百货批发有限公司", cola, "3", "2.5");
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 1);
        QVariantMap line = lines(store(), DocKind::Purchase).first();
        QCOMPARE(line.value("金额").toDouble(), 7.5);
        QCOMPARE(line.value("进价").toDouble(), 2.5);
        QCOMPARE(line.value("供应商").toString(), QString("杭州百货批发有限公司"));
        QCOMPARE(line.value("仓库名称").toString(), QString("主仓库"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("7.50"));
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("3"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));

        // The proposed price is the product's purchase price; the same product again is a second line.
        QTest::keyClicks(child<QLineEdit>(w, "sp"), cola);
        enter(child<QLineEdit>(w, "sp"));
        // QString::number uses its default format, so a price of 2.16 is expected as "2.16" with
        // no padding to a fixed number of decimals.
        QCOMPARE(child<QLineEdit>(w, "jg")->text(), QString::number(costOf(store(), cola)));
        QTest::keyClicks(child<QLineEdit>(w, "sl"), "2");
        enter(child<QLineEdit>(w, "sl"));
        // Enter in the price box without typing accepts the proposed 2.16. The second line is 2 ×
        // 2.16 = 4.32, bringing the total to 7.5 + 4.32 = 11.82, the figure the checkout must
        // show.
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 2);
        QCOMPARE(costOf(store(), cola), 2.16); // a purchase leaves the product's own price alone
        const QString number = child<QLineEdit>(w, "rkbh")->text();

        // The Script records the messages the windows show and answers their questions in the
        // order the answers were queued. shown() and lastText() read back what appeared.
        messages::Script script;
        bool drove = false;
        // PageDown runs the checkout in a nested event loop, so the keyClick below only returns
        // after the checkout has closed. The zero timer fires inside that loop and drives the
        // checkout with keys.
        QTimer::singleShot(0, [&] {
            auto& gz = m_app->windows().get<TGzForm>();
            // A failed check inside the lambda only leaves the lambda. drove then stays false, and
            // the QVERIFY after PageDown reports it.
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QCOMPARE(gz.windowTitle(), QString("商品采购结账"));
            QCOMPARE(child<QLabel>(gz, "gztype")->text(), QString("sprk"));
            QCOMPARE(child<QLabel>(gz, "lb1")->text(), QString("应付金额"));
            QCOMPARE(child<QLabel>(gz, "lb2")->text(), QString("实付金额"));
            // With the default discount of 1, the discounted and undiscounted totals are both
            // 11.82.
            QCOMPARE(child<QLineEdit>(gz, "dzedit")->text(), QString("11.82"));
            QCOMPARE(child<QLineEdit>(gz, "hjedit")->text(), QString("11.82"));
            // The test pays exactly the amount due. Return moves focus to the commit button, and
            // Return there commits the purchase.
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "11.82");
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QVERIFY(child<QPushButton>(gz, "Tbtn")->hasFocus());
            QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return);
            drove = true;
        });
        QTest::keyClick(&w, Qt::Key_PageDown);
        QVERIFY(drove);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));

        // The store is new for each test, so the first purM row is the purchase just committed.
        const QVariantMap m = store().rows("select * from purM").first();
        QCOMPARE(m.value("单据编号").toString(), number);
        QCOMPARE(m.value("折后金额").toDouble(), 11.82);
        QCOMPARE(m.value("欠款金额").toDouble(), 0.0);
        QCOMPARE(m.value("供应商").toString(), QString("杭州百货批发有限公司"));
        // The two lines give 3 + 2 = 5 pieces, and the purchase raises the product's stock by
        // those 5. The working lines are emptied, and the window moves to the next number and a
        // zero amount.
        QCOMPARE(m.value("合计数量").toDouble(), 5.0);
        QCOMPARE(count(store(), "purD"), 2);
        QCOMPARE(stockOf(store(), cola), stock + 5);
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 0);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("JH2026031500002"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("0.00"));
    }

    void purchaseCheckoutAtADiscount()
    {
        Tsprkform& w = opened<Tsprkform>(*m_app);
        // The discount is set straight into the box. Two lines of 10 × 1.00 make 20.00, and the
        // amount box shows the discounted 20 × 0.9 = 18.00.
        child<QLineEdit>(w, "zk")->setText("0.9");
        typeLine(w, "杭州百货批发有限公司", codeOf(store(), "雪碧"), "10", "1.00");
        typeLine(w, QString(), codeOf(store(), "可口可乐"), "10", "1.00");
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("18.00"));
        TGzForm& gz = m_app->windows().get<TGzForm>();
        // prepare fills the checkout from the entry window without showing it, which lets the
        // totals be read directly.
        QVERIFY(gz.prepare(w));
        QCOMPARE(child<QLineEdit>(gz, "hjedit")->text(), QString("20.00"));
        QCOMPARE(child<QLineEdit>(gz, "dzedit")->text(), QString("18.00"));

        messages::Script script;
        // A discount of 0 must be refused before the checkout is reached, so no purM row appears.
        // The handler is replaced so that a hand-over would only prepare the checkout and never
        // open it modally.
        child<QLineEdit>(w, "zk")->setText("0");
        int handedOver = 0;
        w.checkoutHandler = [&](Tmdform& e) {
            ++handedOver;
            m_app->windows().get<TGzForm>().prepare(e);
        };
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("折扣不能为0，请重新输入折扣！"));
        QCOMPARE(count(store(), "purM"), 0);
    }

    void purchaseChecksAndQuestions()
    {
        Tsprkform& w = opened<Tsprkform>(*m_app);
        child<QLineEdit>(w, "gys")->clear();
        messages::Script script;
        // An empty supplier is named first, even with the product boxes empty.
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("供应商不能为空"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "gys"));

        // With no lines at all, PageDown refuses the checkout.
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("先输入商品,再进行结账!"));

        typeLine(w, "浙江食品供应链有限公司", codeOf(store(), "雪碧"), "1", "2");
        child<QLineEdit>(w, "sp")->setText(codeOf(store(), "雪碧"));
        child<QLineEdit>(w, "sl")->setText("1");
        // A price that is not a number keeps focus in the price box and adds no line, so the count
        // stays at the one line typed before.
        child<QLineEdit>(w, "jg")->setText("两元");
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("价格必须是数字，请重新输入价格！"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "jg"));
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 1);

        // Answers are used in order. The first F4 is answered no and keeps the line; the second is
        // answered yes and removes it.
        script.answer(false).answer(true);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔销售记录吗?"));
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 1);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 0);

        // Leaving empties the lines; the supplier box keeps its text for the next opening.
        child<QLineEdit>(w, "sl")->clear();
        child<QLineEdit>(w, "jg")->clear();
        child<QLineEdit>(w, "sp")->clear();
        child<QLineEdit>(w, "sp")->setFocus();
        typeLine(w, QString(), codeOf(store(), "雪碧"), "1", "2");
        // The first Escape is answered no, which keeps the window and its line. The second is
        // answered yes, which hides the window and discards the working lines.
        script.answer(false).answer(true);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭进货窗口?"));
        QVERIFY(w.isVisible());
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 1);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 0);
        opened<Tsprkform>(*m_app);
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("浙江食品供应链有限公司"));
        // The number of the purchase never made is drawn again.
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("JH2026031500001"));
    }

    // Quantities and prices that are not real amounts never become lines.
    void purchaseRefusesFiguresThatAreNotAmounts_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A quantity of 1e308 is refused with a message that quotes the typed text, and focus
        // stays in the quantity box.
        QTest::newRow("1e308 x 2") << "1e308" << "2" << "“1e308”不是可以接受的数值" << "sl";
        QTest::newRow("2 x inf") << "2" << "inf" << "价格必须是数字，请重新输入价格！" << "jg";
        QTest::newRow("nan x 2") << "nan" << "2" << "数量必须是数字，请重新输入数量！" << "sl";
        // A billion is refused as a quantity on its own, while 999999 in the next row passes the
        // quantity check by itself.
        QTest::newRow("a billion") << "1000000000" << "1" << "“1000000000”不是可以接受的数值" << "sl";
        // Each figure passes alone, but their product, 999999 × 99999 = 99,998,900,001, is refused
        // for the line, and focus goes back to the quantity box.
        QTest::newRow("line beyond the limit") << "999999" << "99999" << "这一行的金额超出范围" << "sl";
        QTest::newRow("negative quantity") << "-10" << "1" << "数量不能是负数" << "sl";
        QTest::newRow("negative price") << "10" << "-1" << "价格不能是负数" << "jg";
    }
    void purchaseRefusesFiguresThatAreNotAmounts()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Tsprkform& w = opened<Tsprkform>(*m_app);
        messages::Script script;
        typeLine(w, "浙江食品供应链有限公司", codeOf(store(), "雪碧"), quantity, price);
        // contains is used because some messages quote the typed figure inside a longer text.
        QVERIFY2(script.lastText().contains(message), qPrintable(script.lastText()));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 0);
        // The no-lines message on PageDown proves the refused figures left nothing behind to check
        // out.
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("先输入商品,再进行结账!"));
        QCOMPARE(count(store(), "purM"), 0);
    }

    void severalMatchesOpenThePickerInPurchaseMode()
    {
        Tsprkform& w = opened<Tsprkform>(*m_app);
        child<QLineEdit>(w, "gys")->setText("杭州百货批发有限公司");
        child<QLineEdit>(w, "sp")->setFocus();
        const QString sprite = codeOf(store(), "雪碧");
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        bool seen = false;
        // The picker runs modally inside enter() below. The timer, tied to the picker, checks that
        // it opened in purchase mode, searches by name and picks with Return.
        QTimer::singleShot(0, &picker, [&] {
            seen =
                picker.isVisible() && picker.isModal() && child<QLabel>(picker, "TypeLab")->text() == "sprk";
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &picker; }))
                qWarning("the picker did not become active");
            type(child<QLineEdit>(picker, "LEdit"), "雪碧");
            QTest::keyClick(child<QLineEdit>(picker, "LEdit"), Qt::Key_Return);
            // The picker is rejected if it is still open, so a failed pick cannot leave it
            // blocking enter() and the test.
            if (picker.isVisible())
                picker.reject();
        });
        // The typed code prefix is expected to match more than one product, which opens the picker
        // instead of filling in the product.
        QTest::keyClicks(child<QLineEdit>(w, "sp"), "6920");
        enter(child<QLineEdit>(w, "sp"));
        QVERIFY(seen);
        QCOMPARE(child<QLineEdit>(w, "sp")->text(), sprite);
        // The pick fills in the code and proposes the purchase price, but it adds no line, because
        // quantity and price still have to be confirmed.
        QCOMPARE(child<QLineEdit>(w, "jg")->text(), QString::number(costOf(store(), sprite)));
        // Active again after the picker, the window goes on in the quantity box.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sl"));
        QCOMPARE(lines(store(), DocKind::Purchase).size(), 0);
    }

    void purchaseReturnQuestionsAndHeldList()
    {
        Trkthform& w = opened<Trkthform>(*m_app);
        messages::Script script;
        // Holding a return with no lines is refused, and focus goes to the product box.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("退货商品不能为空"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        // Focus is put in the supplier box, because typeLine with a named party expects to start
        // there.
        child<QLineEdit>(w, "gys")->setFocus();
        typeLine(w, "华东日化贸易有限公司", codeOf(store(), "雪碧"), "4", "2");
        // The F4 question is answered no, so the line survives to be held by F2. Holding stores
        // one row and moves the window on to the next return number.
        script.answer(false);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除入库退货这笔记录吗?"));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(count(store(), "purthgd"), 1);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("JT2026031500002"));

        TSeleGdForm& list = m_app->windows().get<TSeleGdForm>();
        // prepare lists only the held documents of the given window's kind. The same list prepared
        // for the purchase window stays empty.
        list.prepare(w);
        QCOMPARE(child<QLabel>(list, "Typelab")->text(), QString("rkthgd"));
        QCOMPARE(child<SumGrid>(list, "gdgrid")->rowCount(), 1);
        QCOMPARE(child<SumGrid>(list, "gdgrid")->currentRecord().value("单据编号").toString(),
                 QString("JT2026031500001"));
        list.reject();
        // Held purchase returns are not listed by the purchase window.
        Tsprkform& purchase = m_app->windows().get<Tsprkform>();
        list.prepare(purchase);
        QCOMPARE(child<SumGrid>(list, "gdgrid")->rowCount(), 0);

        list.prepare(w);
        // The supplier box is cleared before recall, so the restored supplier must come from the
        // held document. The restored amount is 4 × 2 = 8.00.
        child<QLineEdit>(w, "gys")->clear();
        list.recall();
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("JT2026031500001"));
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("华东日化贸易有限公司"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("8.00"));

        script.answer(true);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭退货窗口?"));
        QCOMPARE(lines(store(), DocKind::PurchaseReturn).size(), 0);
    }

    void transferByKeysThroughItsQuestion()
    {
        TSpdbForm& w = opened<TSpdbForm>(*m_app);
        const QString cola = codeOf(store(), "可口可乐");
        const double stock = stockOf(store(), cola);
        // The line takes 调出仓库 from the warehouse box and 调入仓库 from the party box. Its amount is 5
        // × 2.16 = 10.8.
        typeLine(w, "门市仓库", cola, "5", "2.16");
        QCOMPARE(lines(store(), DocKind::Transfer).size(), 1);
        const QVariantMap line = lines(store(), DocKind::Transfer).first();
        QCOMPARE(line.value("调出仓库").toString(), QString("主仓库"));
        QCOMPARE(line.value("调入仓库").toString(), QString("门市仓库"));
        QCOMPARE(line.value("金额").toDouble(), 5 * 2.16);
        const QString number = child<QLineEdit>(w, "rkbh")->text();

        messages::Script script;
        // The first PageDown is answered no and stores nothing. The second is answered yes and
        // commits, so two questions appear in all.
        script.answer(false).answer(true);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("您是否确定将商品进行调拨吗?"));
        QCOMPARE(count(store(), "moveM"), 0);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.shown().size(), 2);
        const QVariantMap m = store().rows("select * from moveM").first();
        QCOMPARE(m.value("单据编号").toString(), number);
        QCOMPARE(m.value("调出仓库").toString(), QString("主仓库"));
        QCOMPARE(m.value("调入仓库").toString(), QString("门市仓库"));
        QCOMPARE(m.value("合计数量").toDouble(), 5.0);
        QCOMPARE(m.value("单据金额").toDouble(), 10.8);
        QCOMPARE(m.value("工号").toString(), QString("2"));
        QCOMPARE(m.value("日期").toString(), QString("2026-03-15"));
        QCOMPARE(m.value("时间").toString(), QString("09:30:00"));
        QCOMPARE(count(store(), "moveD"), 1);
        // The transfer leaves the product's stock quantity as it was.
        QCOMPARE(stockOf(store(), cola), stock);
        QCOMPARE(lines(store(), DocKind::Transfer).size(), 0);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("DB2026031500002"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));

        // Without lines a transfer is still stored.
        script.answer(true);
        // A transfer with no lines is still committed, with a total quantity of 0 and no new line
        // rows.
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(count(store(), "moveM"), 2);
        QCOMPARE(store().scalar("select 合计数量 from moveM where 单据编号 = 'DB2026031500002'").toDouble(), 0.0);
        QCOMPARE(count(store(), "moveD"), 1);
    }

    void transferNeedsTwoWarehouses()
    {
        TSpdbForm& w = opened<TSpdbForm>(*m_app);
        messages::Script script;
        child<QLineEdit>(w, "gys")->setText("主仓库");
        child<QLineEdit>(w, "sp")->setFocus();
        // The warehouse check runs as soon as Enter is pressed in the product box. It sends focus
        // back to the party box and proposes no price.
        QTest::keyClicks(child<QLineEdit>(w, "sp"), codeOf(store(), "雪碧"));
        enter(child<QLineEdit>(w, "sp"));
        QCOMPARE(script.lastText(), QString("调入和调出仓库不能相同。"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "gys"));
        QVERIFY(child<QLineEdit>(w, "jg")->text().isEmpty());

        child<QLineEdit>(w, "gys")->clear();
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("调入仓库不能为空"));

        child<QLineEdit>(w, "gys")->setText("门市仓库");
        // The discount is refused first when it is not a number and then when it is zero, and
        // focus returns to the discount box.
        child<QLineEdit>(w, "zk")->setText("九折");
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("折扣必须是数字，请重新输入折扣！"));
        child<QLineEdit>(w, "zk")->setText("0");
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("折扣不能为0，请重新输入折扣！"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "zk"));
        child<QLineEdit>(w, "zk")->setText("1");
        // A date without leading zeros is refused. After all these refusals no transfer has been
        // stored.
        child<QLineEdit>(w, "rq")->setText("2026-3-5");
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("日期格式不正确，请按 yyyy-MM-dd 输入日期！"));
        QCOMPARE(count(store(), "moveM"), 0);

        script.answer(false);
        QTest::keyClick(&w, Qt::Key_F4); // no line: nothing to ask
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭商品调拨窗口?"));
    }

    void transferHoldRestoresBothWarehouses()
    {
        TSpdbForm& w = opened<TSpdbForm>(*m_app);
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("调拨商品不能为空"));
        // The warehouse box is set to 门市仓库 and the party to 主仓库 before holding, and both are
        // changed afterwards, so the recall has to restore both values.
        child<QLineEdit>(w, "ck")->setText("门市仓库");
        child<QLineEdit>(w, "gys")->setFocus();
        typeLine(w, "主仓库", codeOf(store(), "雪碧"), "2", "1");
        QTest::keyClick(&w, Qt::Key_F2);
        child<QLineEdit>(w, "ck")->setText("主仓库");
        child<QLineEdit>(w, "gys")->clear();
        TSeleGdForm& list = m_app->windows().get<TSeleGdForm>();
        bool seen = false;
        // F3 opens the held list modally. The timer checks that it lists one held transfer and
        // recalls it with Return, or rejects the list so that the keyClick can return.
        QTimer::singleShot(0, &list, [&] {
            seen = list.isVisible() && child<QLabel>(list, "Typelab")->text() == "dbgd" &&
                   child<SumGrid>(list, "gdgrid")->rowCount() == 1;
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }))
                qWarning("the held-document list did not become active");
            QTest::keyClick(&list, Qt::Key_Return);
            if (list.isVisible())
                list.reject();
        });
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY(seen);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("DB2026031500001"));
        QCOMPARE(child<QLineEdit>(w, "ck")->text(), QString("门市仓库"));
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("主仓库"));
        QCOMPARE(lines(store(), DocKind::Transfer).size(), 1);
    }

    void writeOffByKeys()
    {
        TspbfForm& w = opened<TspbfForm>(*m_app);
        const QString sprite = codeOf(store(), "雪碧");
        // The stock is set to 5 so the result of the write-off can be worked out: 5 − (2 + 1.5) =
        // 1.5.
        store().exec("update goods set 仓库数量 = 5 where 编号 = :bh", {{"bh", sprite}});
        typeLine(w, QString(), sprite, "2", "1");
        typeLine(w, QString(), sprite, "1.5", "1");
        QCOMPARE(lines(store(), DocKind::WriteOff).size(), 2);
        QCOMPARE(lines(store(), DocKind::WriteOff).first().value("仓库名称").toString(), QString("主仓库"));
        messages::Script script;
        // F4 is answered no and both lines stay. PageDown is answered yes and commits them, with a
        // total quantity of 3.5.
        script.answer(false);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔报废记录吗?"));
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("您是否确定将商品进行报废吗?"));
        QCOMPARE(stockOf(store(), sprite), 1.5);
        QCOMPARE(count(store(), "badD"), 2);
        const QVariantMap m = store().rows("select * from badM").first();
        QCOMPARE(m.value("仓库名称").toString(), QString("主仓库"));
        QCOMPARE(m.value("合计数量").toDouble(), 3.5);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("BF2026031500002"));

        // Holding an empty write-off is refused. The yes answer to the Escape question then hides
        // the window.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("报废商品不能为空"));
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭商品报废窗口?"));
        QVERIFY(!w.isVisible());
    }

    void notesCarryTheirNamedObjects_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("party");
        QTest::newRow("purchase") << int(DocKind::Purchase) << "rkdbdst" << true;
        QTest::newRow("purchase return") << int(DocKind::PurchaseReturn) << "rkthbdst" << true;
        QTest::newRow("transfer") << int(DocKind::Transfer) << "dbbdst" << true;
        QTest::newRow("write-off") << int(DocKind::WriteOff) << "spbfbdst" << false;
    }
    void notesCarryTheirNamedObjects()
    {
        QFETCH(int, kind);
        QFETCH(QString, dataset);
        QFETCH(bool, party);
        // Replaces the app made by init with one built from a StationSetup that names the four
        // note layouts.
        m_app = std::make_unique<test::TestApp>(
            test::StationSetup{true, {}, {"rcd.fr3", "rcthd.fr3", "spdbd.fr3", "spbfd.fr3"}});
        // The company name and remark are set, and the note's csmc and rem objects must carry
        // them.
        store().exec("update sysset set 公司名称 = '溪茗超市', 备注 = '当面点清'");
        TLineEntryForm* w = nullptr;
        switch (DocKind(kind)) {
        case DocKind::Purchase: w = &opened<Tsprkform>(*m_app); break;
        case DocKind::PurchaseReturn: w = &opened<Trkthform>(*m_app); break;
        case DocKind::Transfer: w = &opened<TSpdbForm>(*m_app); break;
        default: w = &opened<TspbfForm>(*m_app); break;
        }
        // The write-off has no party box, so it gets a null party and its gys text must come out
        // empty.
        typeLine(*w, party ? QString("门市仓库") : QString(), codeOf(store(), "雪碧"), "2", "1");
        QMap<QString, QString> texts;
        int rows = -1;
        QString layout;
        // With showNote replaced, F5 hands the report to this lambda instead of showing it. The
        // lambda records the layout, the named texts and the kind's dataset rows, and checks that
        // the report renders at least one page.
        w->showNote = [&](const print::Report& r) {
            layout = r.fileName();
            for (const char* name : {"djbh", "gys", "ck", "zd", "rq", "csmc", "rem", "dz", "dh", "fax"})
                texts.insert(name, r.text(name));
            rows = r.rows(dataset).size();
            QVERIFY(!r.render().pages.isEmpty());
        };
        QTest::keyClick(w, Qt::Key_F5);
        // Each kind prints with its own noteLayout, and its dataset holds the single line typed
        // above.
        QCOMPARE(layout, w->kind().noteLayout);
        QCOMPARE(rows, 1);
        QCOMPARE(texts.value("djbh"), child<QLineEdit>(w, "rkbh")->text());
        QCOMPARE(texts.value("ck"), QString("主仓库"));
        QCOMPARE(texts.value("gys"), party ? QString("门市仓库") : QString());
        QCOMPARE(texts.value("zd"), QString("2"));
        QCOMPARE(texts.value("rq"), QString("2026-03-15"));
        QCOMPARE(texts.value("csmc"), QString("溪茗超市"));
        QCOMPARE(texts.value("rem"), QString("当面点清"));
        QCOMPARE(texts.value("dz"), QString("溪茗路88号"));
        QCOMPARE(texts.value("dh"), QString("0571-88886666"));
        QCOMPARE(texts.value("fax"), QString("0571-88886667"));
    }

    void mainWindowKeysOpenTheWindows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F3") << int(Qt::Key_F3) << "Txsthform";
        QTest::newRow("F4") << int(Qt::Key_F4) << "Tsprkform";
        QTest::newRow("F5") << int(Qt::Key_F5) << "Trkthform";
        QTest::newRow("F6") << int(Qt::Key_F6) << "TSpdbForm";
        QTest::newRow("F7") << int(Qt::Key_F7) << "TspbfForm";
    }
    void mainWindowKeysOpenTheWindows()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        Tmain& main = m_app->windows().get<Tmain>();
        // The main window's permissions are applied before it is shown and its keys are pressed.
        main.applyPermissions();
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        messages::Script script;
        QString seen;
        // The opened window runs modally, so the lambda finds it as the active modal widget and
        // records its object name. It answers yes to the close question raised by Escape and hides
        // the window if it is still visible, which lets the keyClick return.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QWidget* w = QApplication::activeModalWidget();
            seen = w->objectName();
            script.answer(true);
            QTest::keyClick(w, Qt::Key_Escape);
            if (w->isVisible())
                w->hide();
        });
        QTest::keyClick(&main, Qt::Key(key));
        QCOMPARE(seen, window);
    }
};

XMPOS_TEST_MAIN(TestEntryWindows)
#include "tst_entrywindows.moc"
