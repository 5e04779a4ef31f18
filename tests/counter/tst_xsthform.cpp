// The sales return window driven with real key presses: the header on
// opening, customer, product, quantity and return price through to a line,
// the checks of a line, delete, hold and recall, the return note, the
// checkout hand-off and leaving.

#include "testsupport.h"

#include "documents/ui/gzform.h"
#include "documents/ui/selegdform.h"
#include "counter/ui/xsthform.h"
#include "print/report.h"
#include "documents/workinglines.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// Drives the sales return window with key presses on a fresh test application for each test, then
// checks both the widgets and the store's rows. The helpers at the top look up a product code,
// read the working lines of the return kind, and type or confirm text in a box. enterLine chains
// them through product, quantity and price as an operator would. init opens and activates the
// window, and cleanup drops the pointer before the application that owns it. Message boxes are
// caught by a messages::Script, which records each message and answers questions from its queue in
// order.
QString codeOf(Store& s, const QString& name)
{
    return s.scalar("select 编号 from goods where 名称 = :mc", {{"mc", name}}).toString();
}

// Reads the unsaved lines of the current return from the store; the tests count them to see when a
// line is added, held, removed or committed.
QList<QVariantMap> lines(Store& s) { return workingLines(s, documentKind(DocKind::SaleReturn)); }

// Chinese text cannot go through QTest::keyClicks.
void type(QWidget* box, const QString& text)
{
    // The whole string goes as the text of one click with no key code, so the box inserts it in a
    // single event.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
}

// Return is what moves focus on to the next box or accepts the line in this window.
void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

} // namespace

class TestSaleReturnWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestApp> m_app;
    // Points at a window held by m_app's window registry; valid only between init and cleanup.
    Txsthform* w = nullptr;

    Store& store() { return m_app->store(); }

    // Customer, product code, quantity and return price, as the operator types them.
    void enterLine(const QString& code, const QString& quantity, const QString& price)
    {
        // Focus is cleared first so that focusing the product box is a real change of focus even
        // when that box already has it; some widget must hold focus at this point.
        QApplication::focusWidget()->clearFocus();
        auto* productBox = child<QLineEdit>(w, "sp");
        auto* quantityBox = child<QLineEdit>(w, "sl");
        auto* priceBox = child<QLineEdit>(w, "jg");
        productBox->setFocus();
        QTest::keyClicks(productBox, code);
        enter(productBox);
        // Each Return must hand focus on to the next box, product to quantity to price.
        QCOMPARE(QApplication::focusWidget(), quantityBox);
        QTest::keyClicks(quantityBox, quantity);
        enter(quantityBox);
        QCOMPARE(QApplication::focusWidget(), priceBox);
        // The price box already holds a proposed price, so it is selected to be replaced by what
        // is typed.
        priceBox->selectAll();
        QTest::keyClicks(priceBox, price);
        enter(priceBox);
    }

private slots:
    // A new application, store and window for each test, so numbering and working lines start
    // over; waiting for activation lets key events and focus checks reach the window.
    void init()
    {
        m_app = std::make_unique<test::TestApp>();
        w = &m_app->windows().get<Txsthform>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        // The window belongs to m_app, so the pointer is cleared before the application is
        // destroyed.
        w = nullptr;
        m_app.reset();
    }

    void openingStartsANumberedReturn()
    {
        QCOMPARE(w->windowTitle(), QString("销售退货---溪茗超市店铺POS收银管理系统"));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QString("销售退货"));
        // The return number is a prefix, the working date and a five-digit counter starting at 1;
        // a committed checkout moves the counter on by one.
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XT2026031500001"));
        QCOMPARE(child<QLineEdit>(w, "czy")->text(), QString("2"));
        QCOMPARE(child<QLineEdit>(w, "rq")->text(), QString("2026-03-15"));
        QCOMPARE(child<QLineEdit>(w, "ck")->text(), QString("主仓库"));
        QCOMPARE(child<QLineEdit>(w, "zk")->text(), QString("1"));
        QVERIFY(child<QLineEdit>(w, "gys")->text().isEmpty());
        QCOMPARE(child<QLabel>(w, "gysLabel")->text(), QString("客户："));
        QCOMPARE(child<QLabel>(w, "jgLabel")->text(), QString("退价："));
        QVERIFY(child<QLineEdit>(w, "sl")->isVisible() && child<QLineEdit>(w, "jg")->isVisible() &&
                child<QPushButton>(w, "prnbtn")->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        // The product box is marked as the current entry by its background colour.
        QCOMPARE(child<QLineEdit>(w, "sp")->palette().color(QPalette::Base), QColor(192, 220, 192));
        // The customer list holds one entry per distinct customer name in the store.
        QCOMPARE(child<QComboBox>(w, "sgys")->count(),
                 store().scalar("select count(distinct 名称) from cust").toInt());
        QStringList fields;
        for (const GridColumn& c : child<SumGrid>(w, "spgrid")->model()->columns())
            fields << c.field;
        QCOMPARE(fields, (QStringList{"编号", "名称", "型号", "规格", "数量", "单位", "售价", "金额", "成本"}));
        // Column 8 is the cost, kept in the model but hidden from the operator.
        QVERIFY(child<SumGrid>(w, "spgrid")->view()->isColumnHidden(8));
    }

    void typedLineWithDiscount_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("je");
        // Quantity 2 at a return price of 9.5 is 19.00; with discount 0.8 the stored amount is 19
        // × 0.8 = 15.20.
        QTest::newRow("none") << "1" << 19.0 << "19.00";
        QTest::newRow("0.8") << "0.8" << 15.2 << "15.20";
    }
    void typedLineWithDiscount()
    {
        QFETCH(QString, discount);
        QFETCH(double, amount);
        QFETCH(QString, je);
        // The discount is set before the line is made, so the line's amount is taken with it.
        child<QLineEdit>(w, "zk")->setText(discount);
        child<QLineEdit>(w, "gys")->setFocus();
        type(child<QLineEdit>(w, "gys"), "溪茗小学食堂");
        enter(child<QLineEdit>(w, "gys"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        const QString cola = codeOf(store(), "可口可乐");
        QTest::keyClicks(child<QLineEdit>(w, "sp"), cola);
        // A known code fills the price box with the product's price and moves focus to the
        // quantity.
        enter(child<QLineEdit>(w, "sp"));
        QCOMPARE(child<QLineEdit>(w, "sp")->text(), cola);
        QCOMPARE(child<QLineEdit>(w, "jg")->text(), QString("3")); // the product's 售价 proposed
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sl"));
        QTest::keyClicks(child<QLineEdit>(w, "sl"), "2");
        enter(child<QLineEdit>(w, "sl"));
        child<QLineEdit>(w, "jg")->selectAll();
        QTest::keyClicks(child<QLineEdit>(w, "jg"), "9.5");
        enter(child<QLineEdit>(w, "jg"));

        QCOMPARE(lines(store()).size(), 1);
        const QVariantMap line = lines(store()).first();
        QCOMPARE(line.value("金额").toDouble(), amount);
        // Cost is quantity times the product's cost price, 2 × 2.16 = 4.32, and does not depend on
        // the return price or the discount.
        QCOMPARE(line.value("成本").toDouble(), 2 * 2.16);
        QCOMPARE(line.value("客户").toString(), QString("溪茗小学食堂"));
        QCOMPARE(line.value("单据编号").toString(), QString("XT2026031500001"));
        // The totals under the grid sum every line; after the line is accepted the entry boxes
        // clear and focus returns to the product for the next line.
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("2"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), je);
        QCOMPARE(child<QLineEdit>(w, "hjcb")->text(), QString("4.32"));
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty() && child<QLineEdit>(w, "sl")->text().isEmpty() &&
                child<QLineEdit>(w, "jg")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));

        // The same product again is a second line.
        enterLine(cola, "1", "3");
        QCOMPARE(lines(store()).size(), 2);
        // Quantity total 2 + 1 = 3 shows the second line counts on its own.
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("3"));
    }

    void checkoutCommitsTheRefund()
    {
        const QString cola = codeOf(store(), "可口可乐");
        // Stock before the return, to see that committing adds the returned quantity back.
        const double stock = store().scalar("select 仓库数量 from goods where 编号 = :bh", {{"bh", cola}}).toDouble();
        child<QLineEdit>(w, "zk")->setText("0.8");
        child<QLineEdit>(w, "gys")->setText("溪茗小学食堂");
        enterLine(cola, "2", "9.5");
        messages::Script script;
        bool drove = false;
        // The zero timer can only fire inside the event loop run while the checkout window opened
        // by PageDown is up, so this lambda drives that window; drove proves it ran before
        // keyClick returned.
        QTimer::singleShot(0, [&] {
            auto& gz = m_app->windows().get<TGzForm>();
            QTRY_VERIFY(gz.isVisible() && child<QLineEdit>(gz, "fkedit")->hasFocus());
            QCOMPARE(gz.windowTitle(), QString("销售退货结账"));
            QCOMPARE(child<QLabel>(gz, "gztype")->text(), QString("saleth"));
            QCOMPARE(child<QLabel>(gz, "lb1")->text(), QString("退货金额"));
            QCOMPARE(child<QLabel>(gz, "lb2")->text(), QString("实退金额"));
            QCOMPARE(child<QLineEdit>(gz, "hjedit")->text(), QString("19.00"));
            QCOMPARE(child<QLineEdit>(gz, "dzedit")->text(), QString("15.20"));
            // Paying 15.2, then Return in the payment box and on Tbtn, confirms the refund.
            QTest::keyClicks(child<QLineEdit>(gz, "fkedit"), "15.2");
            QTest::keyClick(child<QLineEdit>(gz, "fkedit"), Qt::Key_Return);
            QTest::keyClick(child<QPushButton>(gz, "Tbtn"), Qt::Key_Return);
            drove = true;
        });
        QTest::keyClick(w, Qt::Key_PageDown);
        QVERIFY(drove);
        // No message box may appear during a clean checkout; on failure the last text is printed.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        // The header keeps the amount before discount, 19.0, the amount after it, 15.2, and the
        // cost 4.32.
        const QVariantMap m = store().rows("select * from salethM").first();
        QCOMPARE(m.value("单据编号").toString(), QString("XT2026031500001"));
        QCOMPARE(m.value("单据金额").toDouble(), 19.0);
        QCOMPARE(m.value("折后金额").toDouble(), 15.2);
        QCOMPARE(m.value("合计成本").toDouble(), 4.32);
        QCOMPARE(m.value("客户").toString(), QString("溪茗小学食堂"));
        QCOMPARE(store().scalar("select count(*) from salethD").toInt(), 1);
        // A return puts the quantity back into stock: 2 more than before.
        QCOMPARE(store().scalar("select 仓库数量 from goods where 编号 = :bh", {{"bh", cola}}).toDouble(), stock + 2);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XT2026031500002"));
        QCOMPARE(lines(store()).size(), 0);
    }

    void lineChecksInOrder()
    {
        messages::Script script;
        // Return in the price box is what accepts a line, so each check is reached by focusing it
        // and pressing Return; checks stop at the first failure and move focus to the box to
        // correct.
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("客户不能为空"));
        QCOMPARE(script.shown().last().caption, QString("信息"));
        QCOMPARE(script.shown().last().icon, messages::Icon::Plain);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "gys"));

        child<QLineEdit>(w, "gys")->setText("阳光幼儿园");
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("商品编号不能为空"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));

        // A code not in the goods table is refused as an unknown product.
        child<QLineEdit>(w, "sp")->setText("nothing-like-this");
        child<QLineEdit>(w, "sl")->setText("1");
        child<QLineEdit>(w, "jg")->setText("2");
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("商品资料没有此编码商品信息"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));

        child<QLineEdit>(w, "sp")->setText(codeOf(store(), "雪碧"));
        // Chinese numerals are not a number to the quantity check.
        child<QLineEdit>(w, "sl")->setText("两个");
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("数量必须是数字，请重新输入数量！"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sl"));

        child<QLineEdit>(w, "sl")->setText("2");
        // With everything else valid, a discount of 0 is the last check reached.
        child<QLineEdit>(w, "zk")->setText("0");
        child<QLineEdit>(w, "jg")->setFocus();
        enter(child<QLineEdit>(w, "jg"));
        QCOMPARE(script.lastText(), QString("折扣不能为0，请重新输入折扣！"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "zk"));
        // None of the refused attempts left a line behind.
        QCOMPARE(lines(store()).size(), 0);
    }

    void deleteAndCheckout()
    {
        child<QLineEdit>(w, "gys")->setText("阳光幼儿园");
        enterLine(codeOf(store(), "雪碧"), "1", "3");
        messages::Script script;
        // The first deletion question is answered no and the second yes.
        script.answer(false).answer(true);
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔销售记录吗?"));
        QVERIFY(script.shown().last().question);
        QCOMPARE(lines(store()).size(), 1);
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(lines(store()).size(), 0);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));

        int handedOver = 0;
        // Replacing checkoutHandler counts hand-offs instead of opening the checkout window.
        w->checkoutHandler = [&](Tmdform&) { ++handedOver; };
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("先输入商品,再进行结账!"));
        // Lines worth nothing are no document either.
        enterLine(codeOf(store(), "雪碧"), "1", "0");
        QCOMPARE(lines(store()).size(), 1);
        // A single line at price 0 totals nothing, so PageDown does not hand over; adding a line
        // at 3 makes the total 3 and it does.
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(handedOver, 0);
        enterLine(codeOf(store(), "雪碧"), "1", "3");
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(handedOver, 1);
    }

    void holdAndRecall()
    {
        messages::Script script;
        QTest::keyClick(w, Qt::Key_F2);
        // Holding needs at least one line.
        QCOMPARE(script.lastText(), QString("退货商品不能为空"));

        child<QLineEdit>(w, "gys")->setText("东方物业公司");
        child<QLineEdit>(w, "ck")->setText("门市仓库");
        enterLine(codeOf(store(), "雪碧"), "2", "3");
        // The held number is kept to compare; numbers share prefix, date and width, so string
        // order follows the counter.
        const QString held = child<QLineEdit>(w, "rkbh")->text();
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(lines(store()).size(), 0);
        QVERIFY(child<QLineEdit>(w, "rkbh")->text() > held);
        // Customer and warehouse are changed so the recall is seen to bring back the held values.
        child<QLineEdit>(w, "gys")->setText("别人");
        child<QLineEdit>(w, "ck")->setText("主仓库");

        TSeleGdForm& list = m_app->windows().get<TSeleGdForm>();
        // prepare fills the list with held documents for this window; the type label marks
        // sale-return holds.
        list.prepare(*w);
        QCOMPARE(child<QLabel>(list, "Typelab")->text(), QString("salethgd"));
        QCOMPARE(child<SumGrid>(list, "gdgrid")->rowCount(), 1);
        QCOMPARE(child<SumGrid>(list, "gdgrid")->currentRecord().value("客户").toString(),
                 QString("东方物业公司"));
        // recall puts the held number, header and lines back into the return window.
        list.recall();
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), held);
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("东方物业公司"));
        QCOMPARE(child<QLineEdit>(w, "ck")->text(), QString("门市仓库"));
        QCOMPARE(lines(store()).size(), 1);
        // The recalled line's cost is again quantity times the product's cost price.
        QCOMPARE(lines(store()).first().value("成本").toDouble(), 2 * store().scalar(
            "select 进价 from goods where 名称 = '雪碧'").toDouble());
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("2"));
    }

    void returnNote()
    {
        // Shop name and remark set in sysset should reach the note's csmc and rem fields.
        store().exec("update sysset set 公司名称 = '溪茗超市', 备注 = '谢谢惠顾'");
        messages::Script script;
        bool shown = false;
        w->showNote = [&](const print::Report&) { shown = true; };
        // Without the layout file in the application's folder, F5 shows a message naming the file
        // and never calls showNote.
        QTest::keyClick(w, Qt::Key_F5);
        QVERIFY(!shown);
        QVERIFY(script.lastText().contains("xsthd.fr3"));

        // The layout is copied from the source tree, found through XMPOS_SOURCE_DIR, into the
        // application's folder where F5 looks for it.
        QVERIFY(QFile::copy(QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts/xsthd.fr3"),
                            QDir(m_app->dir()).filePath("xsthd.fr3")));
        child<QLineEdit>(w, "gys")->setText("阳光幼儿园");
        enterLine(codeOf(store(), "雪碧"), "2", "3");
        QMap<QString, QString> texts;
        int rows = 0;
        // showNote is replaced to read the filled report instead of displaying it.
        w->showNote = [&](const print::Report& r) {
            for (const char* name : {"djbh", "gys", "ck", "zd", "rq", "csmc", "rem", "dz", "dh", "fax"})
                texts.insert(name, r.text(name));
            rows = r.rows("xsthbdst").size();
        };
        QTest::keyClick(w, Qt::Key_F5);
        QCOMPARE(texts.value("djbh"), QString("XT2026031500001"));
        QCOMPARE(texts.value("gys"), QString("阳光幼儿园"));
        QCOMPARE(texts.value("ck"), QString("主仓库"));
        QCOMPARE(texts.value("zd"), QString("2"));
        QCOMPARE(texts.value("rq"), QString("2026-03-15"));
        QCOMPARE(texts.value("csmc"), QString("溪茗超市"));
        QCOMPARE(texts.value("rem"), QString("谢谢惠顾"));
        QCOMPARE(texts.value("dz"), QString("溪茗路88号"));
        QCOMPARE(texts.value("dh"), QString("0571-88886666"));
        QCOMPARE(texts.value("fax"), QString("0571-88886667"));
        // The xsthbdst band holds one row per line of the return.
        QCOMPARE(rows, 1);
    }

    void leavingKeepsTheLinesUntilReopened()
    {
        child<QLineEdit>(w, "gys")->setText("阳光幼儿园");
        enterLine(codeOf(store(), "雪碧"), "1", "3");
        messages::Script script;
        // The first close question is declined and the second accepted.
        script.answer(false).answer(true);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭销售退货窗口?"));
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // Closing leaves the working lines in the store; reopening the window clears them and the
        // amount total reads 0.00.
        QCOMPARE(lines(store()).size(), 1);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(lines(store()).size(), 0);
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("0.00"));
    }
};

XMPOS_TEST_MAIN(TestSaleReturnWindow)
#include "tst_xsthform.moc"
