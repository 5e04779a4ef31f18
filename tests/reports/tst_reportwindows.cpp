// The statistics windows driven like a user: dates typed or picked, F2 to
// run, a choice clicked, names picked, and the printouts they fill.

#include "shopdata.h"
#include "testsupport.h"

#include "reports/period.h"
#include "reports/ui/dllocform.h"
#include "reports/ui/dyjxcmxbform.h"
#include "reports/ui/jbcxform.h"
#include "reports/ui/jxcmxbform.h"
#include "reports/ui/jytjform.h"
#include "reports/ui/xslrtjform.h"
#include "reports/ui/xspxbform.h"
#include "reports/ui/xsyjform.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace xmpos;

namespace {

// Copies a print layout from the source tree's layouts folder into the program directory, where
// the window looks for it when it prints. QFile::copy does not overwrite, so a copy fails if the
// file is already there. A failing QVERIFY2 records the failure and returns from this helper only,
// with the source path as its message.
void copyLayout(const QString& name, const QString& toDir)
{
    const QString from = QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts/" + name);
    QVERIFY2(QFile::copy(from, QDir(toDir).filePath(name)), qPrintable(from));
}

// Sends one key click for each character, with Key_unknown as the key and the character as the
// event text. Characters such as 王 have no key code, so the text is all the widget gets. Each
// character arrives as its own event, so a filter fires once per character, as the login list test
// relies on.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Collects one field of every grid row as text, in the model's row order, so a test can check both
// the contents and the order of a column.
QStringList column(SumGrid* grid, const QString& field)
{
    QStringList out;
    for (const QVariantMap& r : grid->model()->rows())
        out << r.value(field).toString();
    return out;
}

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT

private slots:
    void profitWindowRunsOnF2AndPrints()
    {
        test::TestApp app(false);
        test::seedShop(app.store());
        copyLayout("xslrtjb.fr3", app.ctx().programDir());
        // The registry hands back a reference to the window, so a later get of the same type in
        // the same test reaches the same window.
        auto& w = app.windows().get<TxslrtjForm>();
        // Collects the texts of the messages shown while it lives; the test reads them through
        // lastText and texts.
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The calendars open on the last 30 days; the edits stay empty.
        QCOMPARE(test::child<QDateEdit>(w, "sfd")->date(), QDate(2026, 2, 13));
        // The range is the 30 days up to the test clock's date: 13 February plus 15 days ends
        // February, and 15 more reach 15 March.
        QCOMPARE(test::child<QDateEdit>(w, "std")->date(), QDate(2026, 3, 15));
        QVERIFY(test::child<QLineEdit>(w, "fedit")->text().isEmpty());
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->rowCount(), 0);
        // An empty edit says every date counts, and its calendar shows no other date.
        QCOMPARE(test::child<QLineEdit>(w, "fedit")->placeholderText(), QString("不限日期"));
        QCOMPARE(test::child<QDateEdit>(w, "sfd")->text(), QString());
        QCOMPARE(test::child<QDateEdit>(w, "std")->text(), QString());

        // With both edits empty every date counts. The seeded sales and returns fall on 03-01,
        // 03-02, 03-04 and 03-05, which gives the four rows.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->rowCount(), 4);
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("日期"), QString("合计："));
        // Sales 折后 18 + 9 + 30 + 100 = 157 less cost 8 + 6 + 10 + 50 = 74 gives 83.
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("销售利润"), QString("83.00"));
        // The returns take back 折后 5 + 3 = 8 at cost 2 + 1 = 3, a profit of 5, so 83 − 5 = 78.
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("实际利润"), QString("78.00"));

        // After F2 the focus lands on the from edit, so the user can type a date at once.
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w, "fedit"));
        typeText(test::child<QLineEdit>(w, "fedit"), "2026-03-02");
        // Return in the from edit moves the focus on to the to edit, as checked below.
        QTest::keyClick(test::child<QLineEdit>(w, "fedit"), Qt::Key_Return);
        // The calendar follows the date typed.
        QCOMPARE(test::child<QDateEdit>(w, "sfd")->date(), QDate(2026, 3, 2));
        QCOMPARE(test::child<QDateEdit>(w, "sfd")->text(), QString("2026-03-02"));
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w, "tedit"));
        typeText(test::child<QLineEdit>(w, "tedit"), "2026-03-04");
        QTest::keyClick(test::child<QLineEdit>(w, "tedit"), Qt::Key_F2);
        // F2 pressed inside an edit runs too. From 03-02 to 03-04 only XS2 with XT1 (03-02) and
        // XT2 (03-04) qualify, so 03-01 and 03-05 drop out.
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "日期"), (QStringList{"2026-03-02", "2026-03-04"}));

        // A date the calendar picks is written into its edit, the date it already shows too.
        test::child<QDateEdit>(w, "std")->setDate(QDate(2026, 3, 1));
        QCOMPARE(test::child<QLineEdit>(w, "tedit")->text(), QString("2026-03-01"));
        test::child<QLineEdit>(w, "tedit")->clear();
        QCOMPARE(test::child<QDateEdit>(w, "std")->text(), QString());
        // setDate with the date the calendar already holds emits no dateChanged, so picking that
        // same date is simulated through the calendar's clicked signal.
        emit test::child<QDateEdit>(w, "std")->calendarWidget()->clicked(QDate(2026, 3, 1));
        QCOMPARE(test::child<QLineEdit>(w, "tedit")->text(), QString("2026-03-01"));

        test::child<QLineEdit>(w, "tedit")->setText("3月4日");
        QTest::keyClick(&w, Qt::Key_F2);
        // A date not in yyyy-MM-dd form is refused with kBadDate, and the grid keeps the two rows
        // of the last good run.
        QCOMPARE(script.lastText(), QString(reports::kBadDate));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->rowCount(), 2);

        test::child<QLineEdit>(w, "tedit")->setText("2026-03-04");
        // Runs directly, without a key, and reports success; the report built for printing is read
        // afterwards.
        QVERIFY(w.RunProfitStatistics());
        const print::Report r = w.report();
        QCOMPARE(r.text("zdr"), QString("2"));
        QCOMPARE(r.text("fd"), QString("2026-03-02"));
        QCOMPARE(r.text("td"), QString("2026-03-04"));
        QCOMPARE(r.rows("xslrtjbdst").size(), 2);
        // On 03-04 only the return XT2 falls: no sales profit, and 3 − 1 = 2 taken back, hence
        // −2.00.
        QVERIFY(r.render().containsText("-2.00"));
        w.close();
    }

    void overviewWindowShowsTotalsAndProfit()
    {
        test::TestApp app(false);
        test::seedShop(app.store());
        // A sale in a third warehouse whose 合计成本 is null, used to show how a missing cost is
        // reported.
        test::addMaster(app.store(), "saleM", "XS8", "2026-03-09", "10:00:00",
                        {{"仓库名称", "仓库丙"}, {"折后金额", 5}, {"合计成本", QVariant()}});
        // The warehouse table feeds the combo box, so 门市仓库 can only be picked once it has a row
        // here.
        test::insertRow(app.store(), "whouse", {{"仓库编号", "09"}, {"仓库名称", "门市仓库"}});
        auto& w = app.windows().get<TJytjForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(test::child<QLineEdit>(w, "hjedit")->text(), QString("75.00"));
        // Stock value is stock times cost summed: 10·2 + 5·3 + 7·4 + 0·1 = 63.
        QCOMPARE(test::child<SumGrid>(w, "商品库存汇总")->model()->row(0).value("库存金额").toDouble(), 63.0);

        const int i = test::child<QComboBox>(w, "stjck")->findText("门市仓库");
        QVERIFY(i >= 0);
        test::child<QComboBox>(w, "stjck")->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it to act as the pick. The pick is copied into ckedit.
        emit test::child<QComboBox>(w, "stjck")->activated(i);
        QCOMPARE(test::child<QLineEdit>(w, "ckedit")->text(), QString("门市仓库"));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList());
        // Matches the 门市仓库 sales alone: XS2 9 − 6 and XS4 100 − 50 give 53.
        QCOMPARE(test::child<QLineEdit>(w, "hjedit")->text(), QString("53.00"));
        QCOMPARE(test::child<SumGrid>(w, "商品调拨汇总")->model()->row(0).value("合计金额").toDouble(), 7.0);
        // Every 门市仓库 sale carries a cost, so no note appears.
        QVERIFY(test::child<QLabel>(w, "cbnote")->text().isEmpty());

        // A warehouse typed by hand works like one picked.
        test::child<QLineEdit>(w, "ckedit")->setText("仓库丙");
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(test::child<QLineEdit>(w, "hjedit")->text(), QString("0.00"));
        // The only sale there has no cost, so the total is 0.00, and the cause is shown in the
        // label, never as a message box, which is why the script stays empty.
        QCOMPARE(test::child<QLabel>(w, "cbnote")->text(), QString(reports::kSalesCostMissing));
        QVERIFY(script.texts().isEmpty());
        w.close();
    }

    void ledgerWindowListsProducts()
    {
        test::TestApp app(false);
        test::seedShop(app.store());
        auto& w = app.windows().get<TjxcmxbForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        // All four products are listed, P4 included, although it has no stock.
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "编号"), (QStringList{"P1", "P2", "P3", "P4"}));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("名称"), QString("合计："));
        // The sale lines add up to 15 + 5 + 10 + 30 + 100 = 160.
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("销售金额"), QString("160.00"));
        // The write-off BF1 takes two P3.
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("报废数量"), QString("2"));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("库存金额"), QString("63.00"));
        w.close();

        // F3 shows the print style of the ledger.
        auto& style = app.windows().get<TdyjxcmxbForm>();
        QCOMPARE(style.windowTitle(), QString("打印商品进销存明细表--样式"));
        QVERIFY(style.document().containsText("商品进销存明细表"));
        QVERIFY(style.document().containsText("库存金额"));
        // Under the Chinese captions the sample shows figures, never the
        // names of the columns they come from.
        const QStringList texts = style.document().texts();
        for (const QString& t : texts)
            QVERIFY2(!t.contains("数量") || !t.at(t.size() - 1).isDigit(), qPrintable(t));
        QVERIFY(style.document().containsText("进退数量"));
        QVERIFY(texts.count("12.5") >= 6);
        QVERIFY(texts.count("12.50") >= 6);
    }

    void choosingRerunsTheRanking()
    {
        test::TestApp app(false);
        test::seedShop(app.store());
        copyLayout("xspxb.fr3", app.ctx().programDir());
        auto& w = app.windows().get<Txspxbform>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(test::child<QRadioButton>(w, "spx0")->isChecked());
        QTest::keyClick(&w, Qt::Key_F2);
        // P3 has no sale line and is not ranked.
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "编号"), (QStringList{"P1", "P2", "P4"}));
        test::child<QLineEdit>(w, "fedit")->setText("2026-03-05");
        test::child<QLineEdit>(w, "tedit")->setText("2026-03-05");
        // Clicking the choice reruns the ranking without F2, using the dates as typed.
        QTest::mouseClick(test::child<QRadioButton>(w, "spx1"), Qt::LeftButton);
        // Rerun at once, with the dates as they stand.
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "编号"), (QStringList{"P4", "P1"}));
        QCOMPARE(test::child<SumGrid>(w, "DBGridEh1")->footerText("金额"), QString("130.00"));
        const print::Report r = w.report();
        QCOMPARE(r.rows(reports::kRankingDataset).size(), 2);
        QCOMPARE(r.text("fd"), QString("2026-03-05"));
        w.close();
    }

    void performancePrintsItsChoice()
    {
        test::TestApp app(false);
        test::seedShop(app.store());
        copyLayout("yjtjb.fr3", app.ctx().programDir());
        auto& w = app.windows().get<Txsyjform>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        // By salesperson, largest sales first: 小李 100, 小张 18 + 30 = 48, then XS2's missing
        // salesperson with 9 as a blank name.
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "姓名"), (QStringList{"小李", "小张", ""}));
        QCOMPARE(w.report().text("memo13"), QString("业务员"));
        QTest::mouseClick(test::child<QRadioButton>(w, "syj1"), Qt::LeftButton);
        // By cashier, a single 张丽 row: operators 2 and 3 share that name, and operator 9, who has
        // no staff row, gives no row.
        QCOMPARE(column(test::child<SumGrid>(w, "DBGridEh1"), "姓名"), QStringList{"张丽"});
        const print::Report r = w.report();
        QCOMPARE(r.text("memo13"), QString("收银员"));
        QCOMPARE(r.text("fl"), QString("收银员"));
        QCOMPARE(r.text("zdr"), QString("2"));
        w.close();
    }

    void shiftAndLoginListsFollowTheName()
    {
        test::TestApp app(false);
        test::seedShop(app.store());
        // Empties the login table, so only the two rows below are listed.
        app.store().exec("delete from logintime");
        test::insertRow(app.store(), "logintime", {{"工号", "2"}, {"姓名", "张丽"}, {"登录时间", "2026-03-14 08:00:00"}});
        test::insertRow(app.store(), "logintime", {{"工号", "4"}, {"姓名", "王五"}, {"登录时间", "2026-03-15 08:00:00"}});
        test::insertRow(app.store(), "jbtime",
                        {{"工号", "2"}, {"姓名", "张丽"}, {"日期", "2026-03-14"}, {"交班现金", 12.5}, {"销售金额", 20}});
        test::insertRow(app.store(), "jbtime",
                        {{"工号", "4"}, {"姓名", "王五"}, {"日期", "2026-03-15"}, {"交班现金", 30}, {"销售金额", 30}});

        auto& logins = app.windows().get<TDlLocForm>();
        logins.show();
        QVERIFY(QTest::qWaitForWindowActive(&logins));
        // Newest login first: operator 4 on 03-15 before operator 2 on 03-14.
        QCOMPARE(column(test::child<SumGrid>(logins, "DBGridEh1"), "工号"), (QStringList{"4", "2"}));
        typeText(test::child<QLineEdit>(logins, "syedit"), "王");
        // The list filters on every character typed; 王 alone matches neither name.
        QCOMPARE(test::child<SumGrid>(logins, "DBGridEh1")->rowCount(), 0);
        typeText(test::child<QLineEdit>(logins, "syedit"), "五");
        QCOMPARE(column(test::child<SumGrid>(logins, "DBGridEh1"), "工号"), QStringList{"4"});
        logins.close();

        auto& shifts = app.windows().get<TjbcxForm>();
        shifts.show();
        QVERIFY(QTest::qWaitForWindowActive(&shifts));
        // The shift list stays empty until F2 runs it.
        QCOMPARE(test::child<SumGrid>(shifts, "DBGridEh1")->rowCount(), 0);
        QTest::keyClick(&shifts, Qt::Key_F2);
        QCOMPARE(column(test::child<SumGrid>(shifts, "DBGridEh1"), "日期"), (QStringList{"2026-03-15", "2026-03-14"}));
        QCOMPARE(test::child<SumGrid>(shifts, "DBGridEh1")->footerText("下班时间"), QString("合计："));
        // The footer adds the handover cash of both shifts: 12.5 + 30 = 42.50.
        QCOMPARE(test::child<SumGrid>(shifts, "DBGridEh1")->footerText("交班现金"), QString("42.50"));
        // The picker lists 编号, two blanks and 姓名, and writes the name.
        const int i = test::child<QComboBox>(shifts, "ssy")->findText("2  张丽");
        QVERIFY(i >= 0);
        // As with the warehouse combo, activated is emitted by hand. The pick writes the name and
        // filters the list at once, without F2.
        emit test::child<QComboBox>(shifts, "ssy")->activated(i);
        QCOMPARE(test::child<QLineEdit>(shifts, "syedit")->text(), QString("张丽"));
        QCOMPARE(column(test::child<SumGrid>(shifts, "DBGridEh1"), "工号"), QStringList{"2"});
        shifts.close();
    }
};

XMPOS_TEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
