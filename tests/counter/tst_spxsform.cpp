// The sale entry window driven with real key presses: the product box with
// one, several and no matches, fast scans, the picker, delete, hold and
// recall, the member price, checkout and leaving.

#include "testsupport.h"

#include "counter/ui/editslform.h"
#include "counter/ui/hykform.h"
#include "documents/ui/selegdform.h"
#include "documents/ui/selespform.h"
#include "counter/ui/spxsform.h"
#include "documents/workinglines.h"
#include "widgets/sumgrid.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// Looks up a product's code by its name with a bound parameter, so the tests never hard-code
// codes. The picker test checks the result is not empty before using it.
QString codeOf(Store& s, const QString& name)
{
    return s.scalar("select 编号 from goods where 名称 = :mc", {{"mc", name}}).toString();
}

// Returns the sale lines the window is still editing, the working lines of the sale document kind.
// Every count of lines in these tests goes through this helper, so it shows what the window has
// sold but not yet checked out.
QList<QVariantMap> lines(Store& s) { return workingLines(s, documentKind(DocKind::Sale)); }

// Reads one product's quantity straight from the sale table. It relies on each code having a
// single row, which holds because repeated scans of one code raise one line instead of adding
// lines.
double quantityOf(Store& s, const QString& code)
{
    return s.scalar("select 数量 from sale where 编号 = :bh", {{"bh", code}}).toDouble();
}

// A scanner: the code's characters and Enter, typed into the focused box.
void scan(QWidget* box, const QString& code)
{
    // keyClicks sends each key synchronously, so the box has handled every character before Enter
    // arrives. This is a scanner no faster than the program.
    QTest::keyClicks(box, code);
    QTest::keyClick(box, Qt::Key_Return);
}

// A scanner faster than the program: every key queued before any is handled.
void queueScan(QWidget* box, const QString& code)
{
    // Only posts the events. None is handled until the event loop runs, so a whole burst of scans
    // waits in the queue before the window sees any of it. Qt takes ownership of each posted
    // event. Digits map to their key codes, for example '7' becomes Qt::Key_0 + 7, which is
    // Qt::Key_7. Letters become their upper-case code, which matches Qt's letter keys, for example
    // 'k' becomes Qt::Key_K. The event text keeps the original character.
    for (const QChar c : code) {
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    }
    // Enter carries "\r" as its text, like a real Return key, so a handler that reads the text
    // rather than the key code still sees it.
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
}

} // namespace

// Each test gets a fresh TestApp and a shown, active sale window. No store contents or window
// state carry over from one test to the next.
class TestSaleWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestApp> m_app;
    // Points into m_app's window set and does not own the window. It is cleared before the app is
    // reset so it never outlives its window.
    Tspxsform* w = nullptr;

    Store& store() { return m_app->store(); }

private slots:
    void init()
    {
        m_app = std::make_unique<test::TestApp>();
        // windows().get hands back the app's single window of that type. Later calls for the
        // picker, member or list windows reach the same instances the sale window itself uses.
        w = &m_app->windows().get<Tspxsform>();
        w->show();
        // Key clicks go to the focused widget, so each test may start typing only once the window
        // is active and "sp" can hold the focus.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        w = nullptr;
        m_app.reset();
    }

    // A fresh window shows a numbered sale with no lines. The totals read "0" and "0.00", and "sp"
    // has the focus, its own base colour and the "handlesEnter" property set.
    void showingStartsANumberedEmptySale()
    {
        QCOMPARE(w->windowTitle(), QString("商品销售---溪茗超市店铺POS收银管理系统"));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QString("商品销售"));
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XS2026031500001"));
        QCOMPARE(child<QLineEdit>(w, "czy")->text(), QString("2"));
        QCOMPARE(child<QLineEdit>(w, "rq")->text(), QString("2026-03-15"));
        QCOMPARE(child<QLineEdit>(w, "ck")->text(), QString("主仓库"));
        QCOMPARE(child<QLineEdit>(w, "zk")->text(), QString("1"));
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("顾客"));
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("0"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("0.00"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        QCOMPARE(child<QLineEdit>(w, "sp")->palette().color(QPalette::Base), QColor(192, 220, 192));
        QVERIFY(child<QLineEdit>(w, "sp")->property("handlesEnter").toBool());
    }

    void tillNumberComesFromTheStationsOwnSettings()
    {
        // The first app has no till setting, so "jno" stays empty.
        QCOMPARE(child<QLineEdit>(w, "jno")->text(), QString()); // a station without the setting
        // Tears the first app down in the middle of the test. The framework's cleanup runs again
        // afterwards on the second app, which is harmless because it only clears the pointer and
        // resets.
        cleanup();
        test::StationSetup setup;
        // The value is given to the second app through its ini settings, under the key
        // "station/till".
        setup.ini.insert("station/till", "3");
        m_app = std::make_unique<test::TestApp>(setup);
        w = &m_app->windows().get<Tspxsform>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(child<QLineEdit>(w, "jno")->text(), QString("3"));
        // The cast reaches the Tmdform base, whose document header must carry the same till as the
        // box.
        QCOMPARE(static_cast<Tmdform*>(w)->documentHeader().till, QString("3"));
    }

    // Three scans of one code make one line with quantity 3. Its amount is 3 × 3.00 = 9.00 and its
    // cost is 3 × 2.16 = 6.48. The same totals must show in the boxes and in the grid footer, and
    // "sp" is left empty and focused for the next scan.
    void scanningTheSameCodeRaisesOneLine()
    {
        const QString cola = codeOf(store(), "可口可乐");
        for (int i = 0; i < 3; ++i)
            scan(child<QLineEdit>(w, "sp"), cola);
        QCOMPARE(lines(store()).size(), 1);
        const QVariantMap line = lines(store()).first();
        QCOMPARE(line.value("数量").toDouble(), 3.0);
        QCOMPARE(line.value("金额").toDouble(), 9.0);
        // QCOMPARE compares doubles fuzzily, so 3 * 2.16 matches the stored cost despite rounding
        // in binary.
        QCOMPARE(line.value("成本").toDouble(), 3 * 2.16);
        QCOMPARE(line.value("单据编号").toString(), child<QLineEdit>(w, "rkbh")->text());
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("3"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("9.00"));
        QCOMPARE(child<QLineEdit>(w, "hjcb")->text(), QString("6.48"));
        QCOMPARE(child<SumGrid>(w, "spgrid")->footerText("金额"), QString("9.00"));
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
    }

    // Six scans queued back to back must become three lines. The first product is scanned three
    // times, the second twice and the third once, six items in all. Each Enter must see only the
    // characters typed since the Enter before it.
    void fastScansAreNeitherLostNorMerged()
    {
        const QString cola = codeOf(store(), "可口可乐");
        const QString sprite = codeOf(store(), "雪碧");
        const QString milk = codeOf(store(), "伊利纯牛奶");
        for (const QString& code : {cola, sprite, cola, milk, cola, sprite})
            queueScan(child<QLineEdit>(w, "sp"), code);
        // Drains the whole queue in one go, so the window handles every scan in a single pass of
        // the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(lines(store()).size(), 3);
        QCOMPARE(quantityOf(store(), cola), 3.0);
        QCOMPARE(quantityOf(store(), sprite), 2.0);
        QCOMPARE(quantityOf(store(), milk), 1.0);
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("6"));
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
    }

    void noMatchSaysSoAndTheNextScanReplacesIt()
    {
        // Script records the message boxes instead of showing them. shown() lists them, and
        // answer() queues replies to questions in the order the questions are asked.
        messages::Script script;
        scan(child<QLineEdit>(w, "sp"), "9999999");
        QCOMPARE(lines(store()).size(), 0);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.lastText(), QString("没有找到与“9999999”相符的商品，请检查后重新输入！"));
        // An unknown code stays in the box fully selected, so the next scan's first key replaces
        // it instead of running on behind it.
        QCOMPARE(child<QLineEdit>(w, "sp")->text(), QString("9999999"));
        QCOMPARE(child<QLineEdit>(w, "sp")->selectedText(), QString("9999999"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "雪碧"));
        QCOMPARE(lines(store()).size(), 1);
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
    }

    void severalMatchesOpenThePicker()
    {
        // Every goods row matches this prefix, so the picker must list the whole goods table.
        scan(child<QLineEdit>(w, "sp"), "6920"); // every demonstration code begins so
        QCOMPARE(lines(store()).size(), 0);
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        QVERIFY(picker.isVisible());
        // Because the picker is not modal, the scan returns at once. Activation arrives later, so
        // it is waited for with QTRY_VERIFY.
        QVERIFY(!picker.isModal());
        QCOMPARE(child<QLabel>(picker, "TypeLab")->text(), QString("SPXS"));
        QCOMPARE(child<SumGrid>(picker, "DBGridEh1")->rowCount(),
                 store().scalar("select count(*) from goods").toInt());
        QTRY_VERIFY(QApplication::activeWindow() == &picker);

        // Narrowing by typing, then Enter takes the first product listed.
        QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(picker, "LEdit"), Qt::Key_unknown, QString("雪碧"),
                            Qt::NoModifier);
        QCOMPARE(child<SumGrid>(picker, "DBGridEh1")->rowCount(), 1);
        QTest::keyClick(child<QLineEdit>(picker, "LEdit"), Qt::Key_Return);
        QVERIFY(!picker.isVisible());
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("名称").toString(), QString("雪碧"));
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());

        // Chosen again from the picker: one more of the same line.
        w->productChosen(store().rows("select * from goods where 名称 = '雪碧'").first());
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("数量").toDouble(), 2.0);
    }

    void pickerEscChangesNothingAndTheNextScanIsFound()
    {
        scan(child<QLineEdit>(w, "sp"), "6920");
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        QTRY_VERIFY(QApplication::activeWindow() == &picker);
        // Esc closes the picker and sells nothing. Focus must return to "sp" with the typed prefix
        // selected.
        QTest::keyClick(&picker, Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
        QCOMPARE(lines(store()).size(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        QCOMPARE(child<QLineEdit>(w, "sp")->selectedText(), QString("6920"));

        // The next scan replaces the text instead of running on behind it.
        const QString sprite = codeOf(store(), "雪碧");
        messages::Script script;
        // Types into whatever widget has the focus, so the scan succeeds only if the focus really
        // went back to the product box.
        scan(QApplication::focusWidget(), sprite);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("编号").toString(), sprite);
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
    }

    // The picker opened from the product box; a scan arrives at scanner
    // speed while its grid has the focus: the scanned product is sold,
    // whatever row the cursor stands on, and nothing else.
    void scanWhileThePickerIsOpenSellsTheScannedProduct_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<int>("delay");
        QTest::newRow("product not listed, no pause") << "kl" << "红星二锅头" << 0;
        QTest::newRow("product not listed, 3 ms a key") << "kl" << "红星二锅头" << 3;
        QTest::newRow("listed, not under the cursor") << "kl" << "百事可乐" << 0;
        QTest::newRow("listed under the cursor") << "6920" << "可口可乐" << 2;
    }
    void scanWhileThePickerIsOpenSellsTheScannedProduct()
    {
        QFETCH(QString, typed);
        QFETCH(QString, scanned);
        QFETCH(int, delay);
        const QString code = codeOf(store(), scanned);
        QVERIFY(!code.isEmpty());
        scan(child<QLineEdit>(w, "sp"), typed);
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        QTRY_VERIFY(QApplication::activeWindow() == &picker);
        // The picker opens with its grid view focused, so the scanned keys land in the grid and
        // not in its filter box.
        QCOMPARE(QApplication::focusWidget(), child<SumGrid>(picker, "DBGridEh1")->view());
        // More than one row proves the picker really offered a choice, so selling the scanned
        // product cannot come from a single-row default.
        QVERIFY(child<SumGrid>(picker, "DBGridEh1")->rowCount() > 1);

        messages::Script script;
        QWidget* target = QApplication::focusWidget();
        // The delay argument spaces the keys, as a scanner does at 0 to 3 ms a key. Enter must
        // then sell exactly one of the scanned code, show no message and close the picker.
        QTest::keyClicks(target, code, Qt::NoModifier, delay);
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QVERIFY(!picker.isVisible());
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("编号").toString(), code);
        QCOMPARE(lines(store()).first().value("数量").toDouble(), 1.0);
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
    }

    void pickerCursorMovedByHandIsTheChoice()
    {
        scan(child<QLineEdit>(w, "sp"), "kl");
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        QTRY_VERIFY(QApplication::activeWindow() == &picker);
        // Down moves the cursor to the second row, row index 1. Its code is read before Return,
        // and Return must sell that row rather than the first.
        QTest::keyClick(child<SumGrid>(picker, "DBGridEh1")->view(), Qt::Key_Down);
        QCOMPARE(child<SumGrid>(picker, "DBGridEh1")->currentRow(), 1);
        const QString second = child<SumGrid>(picker, "DBGridEh1")->currentRecord().value("编号").toString();
        QTest::keyClick(child<SumGrid>(picker, "DBGridEh1")->view(), Qt::Key_Return);
        QVERIFY(!picker.isVisible());
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("编号").toString(), second);
    }

    void pickerScanOfAnUnknownCodeSellsNothing()
    {
        scan(child<QLineEdit>(w, "sp"), "kl");
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        QTRY_VERIFY(QApplication::activeWindow() == &picker);
        messages::Script script;
        // A code that matches nothing, typed into the grid, must give the not-found message and
        // sell nothing. The picker stays open for another try.
        QTest::keyClicks(child<SumGrid>(picker, "DBGridEh1")->view(), "6929999999999");
        QTest::keyClick(child<SumGrid>(picker, "DBGridEh1")->view(), Qt::Key_Return);
        QCOMPARE(lines(store()).size(), 0);
        QCOMPARE(script.lastText(), QString("没有找到与“6929999999999”相符的商品，请检查后重新输入！"));
        QVERIFY(picker.isVisible());
        // Closes the picker explicitly because no choice was made.
        picker.reject();
    }

    void pickerShowsItsLastColumn()
    {
        scan(child<QLineEdit>(w, "sp"), "6920");
        TSeleSpForm& picker = m_app->windows().get<TSeleSpForm>();
        QTRY_VERIFY(QApplication::activeWindow() == &picker);
        QTableView* view = child<SumGrid>(picker, "DBGridEh1")->view();
        // The index of the last column, for the visible-column check below.
        const int last = view->model()->columnCount() - 1;
        // The test screen is 1366 pixels wide: every column is in sight at once.
        QCOMPARE(picker.screen()->availableGeometry().width(), 1366);
        QVERIFY(picker.frameGeometry().right() <= picker.screen()->availableGeometry().right());
        QVERIFY(picker.frameGeometry().left() >= 0);
        const QRect lastCell = view->visualRect(view->model()->index(0, last));
        // visualRect is in viewport coordinates, so a right edge inside the viewport width means
        // the last column is not cut off or scrolled out of sight.
        QVERIFY2(lastCell.right() <= view->viewport()->width(),
                 qPrintable(QString("%1 > %2").arg(lastCell.right()).arg(view->viewport()->width())));
        picker.reject();
    }

    void emptyCustomerIsResetBeforeTheScan_data()
    {
        // Whether the second attempt is a fresh scan of the same code or only Enter on the code
        // left selected.
        QTest::addColumn<bool>("scanAgain");
        QTest::newRow("Enter again") << false;
        QTest::newRow("the next scan") << true;
    }
    void emptyCustomerIsResetBeforeTheScan()
    {
        QFETCH(bool, scanAgain);
        // With "gys" emptied, the first scan only puts "gys" back to its default text and sells
        // nothing. The code stays selected in "sp".
        child<QLineEdit>(w, "gys")->clear();
        const QString cola = codeOf(store(), "可口可乐");
        child<QLineEdit>(w, "sp")->setFocus();
        scan(child<QLineEdit>(w, "sp"), cola);
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("顾客"));
        QCOMPARE(lines(store()).size(), 0);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        QCOMPARE(child<QLineEdit>(w, "sp")->selectedText(), cola);
        messages::Script script;
        if (scanAgain)
            scan(QApplication::focusWidget(), cola);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Either way, the second attempt must sell exactly one item with no message. A fresh scan
        // replaces the selection, and Enter reuses it.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(quantityOf(store(), cola), 1.0);
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
    }

    // Typed without Enter, then the window left: the next opening starts
    // with an empty product box, and leaving it sells nothing.
    void productBoxIsEmptyWhenTheWindowOpens()
    {
        const QString sprite = codeOf(store(), "雪碧");
        // Typed with no Enter, so nothing has been sold when the window is left.
        QTest::keyClicks(child<QLineEdit>(w, "sp"), sprite);
        messages::Script script;
        // The reply to the question Esc asks, so the window really closes.
        script.answer(true);
        QTest::keyClick(child<QLineEdit>(w, "sp"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(child<QLineEdit>(w, "sp")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
        // Tab moves the focus off "sp", and Return goes to the widget after it. Even then nothing
        // may be sold from the text typed before the window was left.
        QTest::keyClick(child<QLineEdit>(w, "sp"), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(lines(store()).size(), 0);
    }

    void priceFollowsSettingAndMemberFlag_data()
    {
        // The value written to sysset's 使用价格, and the expected unit prices of a line scanned
        // before and after the member is set. With the first setting the member gets 2.85 instead
        // of 3.00. With the second the price is 2.58 either way.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::newRow("retail") << "零售价" << 3.0 << 2.85;
        QTest::newRow("wholesale") << "批发价" << 2.58 << 2.58;
    }
    void priceFollowsSettingAndMemberFlag()
    {
        QFETCH(QString, setting);
        QFETCH(double, before);
        QFETCH(double, after);
        store().exec("update sysset set 使用价格 = :s", {{"s", setting}});
        const QString cola = codeOf(store(), "可口可乐");
        const QString sprite = codeOf(store(), "雪碧");
        scan(child<QLineEdit>(w, "sp"), cola);

        THykForm& member = m_app->windows().get<THykForm>();
        // The member window is driven directly: prepare ties it to the sale window, and confirm
        // looks up the text in "hykedit".
        member.prepare(*w);
        child<QLineEdit>(member, "hykedit")->setText("8800000001");
        member.confirm();
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("周敏"));
        QVERIFY(w->isMemberSale());

        scan(child<QLineEdit>(w, "sp"), sprite);
        // The line scanned before the member was set keeps the price it was sold at. Only the line
        // scanned afterwards may take the member's price.
        QCOMPARE(store().scalar("select 售价 from sale where 编号 = :bh", {{"bh", cola}}).toDouble(), before);
        QCOMPARE(store().scalar("select 售价 from sale where 编号 = :bh", {{"bh", sprite}}).toDouble(), after);
    }

    void failedMemberLookupClearsTheFlagOnly()
    {
        messages::Script script;
        THykForm& member = m_app->windows().get<THykForm>();
        member.prepare(*w);
        child<QLineEdit>(member, "hykedit")->setText("13800000002");
        // The first lookup succeeds, which sets the member flag and fills "gys".
        member.confirm();
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("吴涛"));
        child<QLineEdit>(member, "hykedit")->setText("nobody");
        // A failed second lookup warns and clears the member flag. It leaves the name in "gys"
        // from the earlier success untouched.
        member.confirm();
        QCOMPARE(script.lastText(), QString("没有此会员卡号或电话!"));
        QCOMPARE(script.shown().last().icon, messages::Icon::Warning);
        QVERIFY(!w->isMemberSale());
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("吴涛"));
    }

    void deleteAsksFirst()
    {
        const QString cola = codeOf(store(), "可口可乐");
        const QString sprite = codeOf(store(), "雪碧");
        scan(child<QLineEdit>(w, "sp"), cola);
        scan(child<QLineEdit>(w, "sp"), sprite);
        messages::Script script;
        // The first F4 is answered no and the second yes. The declined delete must leave both
        // lines.
        script.answer(false).answer(true);
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔销售记录吗?"));
        QCOMPARE(script.shown().last().caption, QString("信息"));
        QVERIFY(script.shown().last().question);
        QCOMPARE(lines(store()).size(), 2);
        // The cursor stands on the line scanned last.
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("编号").toString(), cola);
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("3.00"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "sp"));
    }

    void checkoutNeedsGoods()
    {
        messages::Script script;
        int handedOver = 0;
        // Replaces the real checkout with a counter, so PageDown only reports whether the sale was
        // handed over.
        w->checkoutHandler = [&](Tmdform&) { ++handedOver; };
        // With no lines, PageDown gives a message and must not hand anything over.
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(script.lastText(), QString("先输入商品,再进行结账!"));
        QCOMPARE(handedOver, 0);

        // Sets "zk" to 0.9 before scanning a product priced 9.90. The amount due becomes 9.90 ×
        // 0.9 = 8.91, while the document amount stays the undiscounted 9.90.
        child<QLineEdit>(w, "zk")->setText("0.9");
        scan(child<QLineEdit>(w, "sp"),
             store().scalar("select 编号 from goods where 售价 = 9.9 and 名称 = '奥利奥饼干'").toString());
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(handedOver, 1);
        QCOMPARE(w->dueText(), QString("8.91"));
        QCOMPARE(w->documentAmountText(), QString("9.90"));
    }

    // A discount of 0 or below is refused at the scan, naming the box,
    // instead of making lines worth nothing that PageDown then calls empty.
    void discountAtOrBelowZeroIsRefusedAtTheScan_data()
    {
        QTest::addColumn<QString>("discount");
        // "0.00" is a different string from "0" but the same number, so a check that compares text
        // rather than value would fail this row.
        QTest::newRow("negative") << "-1";
        QTest::newRow("zero") << "0";
        QTest::newRow("zero written out") << "0.00";
    }
    void discountAtOrBelowZeroIsRefusedAtTheScan()
    {
        QFETCH(QString, discount);
        child<QLineEdit>(w, "zk")->setText(discount);
        child<QLineEdit>(w, "sp")->setFocus();
        messages::Script script;
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "可口可乐"));
        QCOMPARE(script.shown().size(), 1);
        // Exactly one message, containing the word 折扣. The focus moves to "zk", and no line or
        // amount may be added.
        QVERIFY2(script.lastText().contains("折扣"), qPrintable(script.lastText()));
        QCOMPARE(lines(store()).size(), 0);
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("0.00"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "zk"));

        // Mended, the same scan sells.
        child<QLineEdit>(w, "zk")->setText("0.9");
        child<QLineEdit>(w, "sp")->setFocus();
        // Selects the code left in "sp", so the repeated scan replaces it instead of being
        // appended to it.
        child<QLineEdit>(w, "sp")->selectAll();
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "可口可乐"));
        QCOMPARE(lines(store()).size(), 1);
        // With "zk" at 0.9, the 3.00 product sells for 3.00 × 0.9 = 2.70.
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("2.70"));
    }

    // A code typed on a keyboard left in full-width mode sells the product;
    // the member card likewise finds its member.
    void fullWidthCodesAreTheirAsciiSelves()
    {
        const QString cola = codeOf(store(), "可口可乐");
        QString wide;
        for (const QChar c : cola)
            wide += QChar(c.unicode() - 0x21 + 0xFF01);
        QLineEdit* sp = child<QLineEdit>(w, "sp");
        sp->setFocus();
        for (const QChar c : wide)
            QTest::sendKeyEvent(QTest::Click, sp, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The box keeps the full-width text as typed. It must still sell the product when Enter is
        // pressed.
        QCOMPARE(sp->text(), wide);
        messages::Script script;
        QTest::keyClick(sp, Qt::Key_Return);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(lines(store()).first().value("编号").toString(), cola);

        THykForm& member = m_app->windows().get<THykForm>();
        member.prepare(*w);
        // A card number in full-width digits must find the same member as its ASCII form.
        child<QLineEdit>(member, "hykedit")->setText("８８０００００００１");
        member.confirm();
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.lastText()));
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("周敏"));
        QVERIFY(w->isMemberSale());
    }

    void quantityDialog()
    {
        messages::Script script;
        // F11 with no lines gives only a warning.
        QTest::keyClick(w, Qt::Key_F11);
        QCOMPARE(script.lastText(), QString("销售商品为空,不能修改销售数量."));
        QCOMPARE(script.shown().last().icon, messages::Icon::Warning);

        // This product's unit price is 2.50, as the later check that 3 items come to 7.50 shows.
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "养乐多"));
        TeditslForm& dialog = m_app->windows().get<TeditslForm>();
        // The quantity dialog is driven directly: prepare ties it to the sale window, and confirm
        // applies the text in "sledit".
        dialog.prepare(*w);
        child<QLineEdit>(dialog, "sledit")->setText("abc");
        dialog.confirm();
        QCOMPARE(lines(store()).first().value("数量").toDouble(), 1.0);
        // Not real quantities: refused, the line unchanged.
        for (const char* text : {"1e308", "inf", "nan", "1000000000", "-2e9"}) {
            child<QLineEdit>(dialog, "sledit")->setText(text);
            dialog.confirm();
            QCOMPARE(lines(store()).first().value("数量").toDouble(), 1.0);
        }
        QVERIFY(script.lastText().contains("-2e9"));
        child<QLineEdit>(dialog, "sledit")->setText("3");
        dialog.confirm();
        QCOMPARE(lines(store()).first().value("数量").toDouble(), 3.0);
        QCOMPARE(lines(store()).first().value("金额").toDouble(), 7.5);
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("7.50"));
    }

    void holdAndRecallWithKeys()
    {
        messages::Script script;
        // F2 with no lines gives a plain message and holds nothing.
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(script.lastText(), QString("销售商品不能为空"));
        QCOMPARE(script.shown().last().icon, messages::Icon::Plain);

        child<QLineEdit>(w, "ywy")->setText("张丽");
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "可口可乐"));
        const QString held = child<QLineEdit>(w, "rkbh")->text();
        // Holding empties the working lines and draws a new number. The two numbers share a prefix
        // and a width, so comparing them as strings orders them.
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(lines(store()).size(), 0);
        QVERIFY(child<QLineEdit>(w, "rkbh")->text() > held);
        // Changed after holding, so that the recall below is seen to bring back the held values of
        // "ywy" and "gys".
        child<QLineEdit>(w, "ywy")->setText("王强");
        child<QLineEdit>(w, "gys")->setText("别人");

        TSeleGdForm& list = m_app->windows().get<TSeleGdForm>();
        bool seen = false;
        // The timer is armed before F3, so it fires inside whatever event loop runs while the
        // held-document list is open. It checks that the list shows one held sale, then chooses it
        // with Return.
        QTimer::singleShot(0, &list, [&] {
            seen = list.isVisible() && child<SumGrid>(list, "gdgrid")->rowCount() == 1 &&
                   child<QLabel>(list, "Typelab")->text() == "salegd";
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }))
                qWarning("the held-document list did not become active");
            QTest::keyClick(&list, Qt::Key_Return);
            // Rejects the list if Return did not close it, so F3 returns and the test cannot hang.
            if (list.isVisible())
                list.reject(); // never leave the test waiting
        });
        // "seen" is read only after F3 returns, and the recall must have restored the held number,
        // "gys", "ywy" and the one line.
        QTest::keyClick(w, Qt::Key_F3);
        QVERIFY(seen);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), held);
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("顾客"));
        QCOMPARE(child<QLineEdit>(w, "ywy")->text(), QString("张丽"));
        QCOMPARE(lines(store()).size(), 1);
        QCOMPARE(child<QLineEdit>(w, "slhj")->text(), QString("1"));
    }

    void leavingAsksAndReopeningStartsAfresh()
    {
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "可口可乐"));
        const QString number = child<QLineEdit>(w, "rkbh")->text();
        messages::Script script;
        // The first Esc is answered no and the window stays. The second is answered yes and the
        // window hides.
        script.answer(false).answer(true);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭销售窗口?"));
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // The unsold line survives the hide. It is removed only when the window opens again.
        QCOMPARE(lines(store()).size(), 1); // kept until the window opens again

        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(lines(store()).size(), 0);
        // The number drawn for the sale that was never made is drawn again.
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), number);
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("0.00"));
    }

    // Leaving, reopening and recalling leave no holes in one till's numbers.
    void numbersRunWithoutHoles()
    {
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XS2026031500001"));
        // Hiding without Esc asks nothing and must keep the same number on reopening.
        w->hide(); // closed some other way than Esc
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XS2026031500001"));

        // Held as 00001; the sale after it is 00002, recalled 00001 gives 00002 back.
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "可口可乐"));
        // Holds the sale under the first number, and the new sale draws the next one.
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XS2026031500002"));
        TSeleGdForm& list = m_app->windows().get<TSeleGdForm>();
        // The same timer approach as in the hold test, to choose the single held sale while F3's
        // list is open.
        QTimer::singleShot(0, &list, [&] {
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }))
                qWarning("the held-document list did not become active");
            QTest::keyClick(&list, Qt::Key_Return);
            if (list.isVisible())
                list.reject();
        });
        QTest::keyClick(w, Qt::Key_F3);
        // Recalling puts the held number back in "rkbh". The number drawn after the hold is left
        // free again.
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XS2026031500001"));
        // Stands in for a commit: it empties the working lines and writes a saleM row under the
        // recalled number.
        emptyWorkingLines(store(), w->kind());
        store().exec("insert into saleM (单据编号, 日期) values ('XS2026031500001', '2026-03-15')");
        // Once that number is committed, the next sale takes the number freed by the recall, so
        // the till's numbers stay in sequence without a gap.
        w->documentCommitted(); // what the checkout does after committing 00001
        QCOMPARE(child<QLineEdit>(w, "rkbh")->text(), QString("XS2026031500002"));
    }

    void committedSaleStartsTheNext()
    {
        // Sets a member before the sale so that committing can be seen to clear it.
        w->setMember("周敏");
        scan(child<QLineEdit>(w, "sp"), codeOf(store(), "可口可乐"));
        const QString number = child<QLineEdit>(w, "rkbh")->text();
        // Leaves the working lines as a commit would, before documentCommitted starts the next
        // sale.
        emptyWorkingLines(store(), w->kind()); // what the checkout's commit leaves
        w->documentCommitted();
        // The next sale gets a later number, no member flag, the default text in "gys" and zero
        // totals.
        QVERIFY(child<QLineEdit>(w, "rkbh")->text() > number);
        QVERIFY(!w->isMemberSale());
        QCOMPARE(child<QLineEdit>(w, "gys")->text(), QString("顾客"));
        QCOMPARE(child<QLineEdit>(w, "je")->text(), QString("0.00"));
    }
};

// The counter's screen: 1366 × 768.
int main(int argc, char* argv[])
{
    // The temporary directory lasts until main returns, so the configuration file exists for as
    // long as the application runs.
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "counter", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    // Only an offscreen run gets the configuration file. It must be in the environment before
    // QApplication is built, because the platform plugin reads it then.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    xmpos::applyAppLook(app);
    // Fixes the logical DPI at 96 to match the screen described above, so the picker's column
    // widths don't depend on the host.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSaleWindow tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_spxsform.moc"
