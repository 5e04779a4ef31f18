// The record windows driven by keys: searching, modes, the unpaid list, the
// hand-over to a repayment window, deleting, closing and printing.

#include "documents.h"
#include "testsupport.h"

#include "print/report.h"
#include "records/ui/rkhkform.h"
#include "records/ui/spbflocform.h"
#include "records/ui/spdblocform.h"
#include "records/ui/sprklocform.h"
#include "records/ui/spxslocform.h"
#include "records/ui/xshkform.h"
#include "records/ui/xsthlocform.h"
#include "records/ui/xthkform.h"
#include "store/transaction.h"
#include "widgets/sumgrid.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace xmpos;

namespace {

// Sends one click per character with Qt::Key_unknown and the character as the event text, so
// characters without a key code, such as Chinese, still reach the widget one keystroke at a time
// and each one fires its text handling.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Focus comes first so the Backspace reaches this box. Selecting all and deleting clears the text
// in one user-like edit, so the box emits textEdited as typing does, which clear() would not.
void clearBox(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Collects one field from every row the grid's model holds, as strings in model order, so a whole
// column can be compared with one QCOMPARE.
QStringList column(SumGrid* grid, const QString& field)
{
    QStringList out;
    for (const QVariantMap& r : grid->model()->rows())
        out << r.value(field).toString();
    return out;
}

// Looks up the row whose 单据编号 matches and formats its 欠款余额 the way the grid shows money. "(none)"
// comes back when no row matches, so a document dropped from the list fails the comparison with a
// readable value.
QString balanceOf(SumGrid* grid, const QString& number)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->model()->row(i).value("单据编号").toString() == number)
            return RowsModel::formatted(grid->model()->row(i).value("欠款余额"), GridColumn::Format::Money);
    return "(none)";
}

// Maps the field name to its column index in the lines grid and asks that grid's view whether the
// column is hidden.
bool lineColumnShown(TLocMdForm& w, const QString& field)
{
    return !test::child<SumGrid>(w, "LdGrid")->view()->isColumnHidden(test::child<SumGrid>(w, "LdGrid")->model()->columnOf(field));
}

// Runs work inside the modal window opened by the next key press, then closes it.
void whileModal(QDialog& dialog, std::function<void()> work)
{
    // Call this before the key press that opens the dialog. The zero-delay timer fires inside the
    // dialog's own event loop, waits until the dialog is active and runs the work. It then rejects
    // the dialog if it is still open, so the key press returns and the test goes on. The dialog is
    // captured by reference and must outlive the timer.
    QTimer::singleShot(0, [&dialog, work] {
        if (QTest::qWaitForWindowActive(&dialog))
            work();
        if (dialog.isVisible())
            dialog.reject();
    });
}

// 张三 owes 3 on the oldest document and 4 on the newest, so the unpaid total is -7. 李四's document
// in between owes nothing. The last addLine argument is the line amount: the first document's
// lines come to 6 + 4 = 10.
void fillSales(Store& s)
{
    // The catalogue holds each code once: a code typed in line mode is found by its index.
    for (const auto& [code, name] : {std::pair{"A001", "苹果"}, {"B002", "香蕉"}, {"C003", "苹果汁"}})
        test::insertRow(s, "goods", {{"编号", code}, {"名称", name}});
    test::addDocument(s, "saleM", "XS2026030100001", "2026-03-01",
                      {{"客户", "张三"}, {"仓库名称", "主仓库"}, {"欠款金额", -3.0}, {"来款金额", 7.0}});
    test::addDocument(s, "saleM", "XS2026030500001", "2026-03-05",
                      {{"客户", "李四"}, {"仓库名称", "门市仓库"}, {"工号", "7"}});
    test::addDocument(s, "saleM", "XS2026031000001", "2026-03-10",
                      {{"客户", "张三"}, {"仓库名称", "主仓库"}, {"欠款金额", -4.0}, {"来款金额", 6.0}});
    test::addLine(s, "saleD", "XS2026030100001", "A001", "苹果", 2, 6);
    test::addLine(s, "saleD", "XS2026030100001", "B002", "香蕉", 1, 4);
    test::addLine(s, "saleD", "XS2026030500001", "A001", "苹果", 1, 10);
    test::addLine(s, "saleD", "XS2026031000001", "C003", "苹果汁", 2, 10);
}

} // namespace

class TestRecordWindows : public QObject {
    Q_OBJECT
private slots:
    // Every document has an amount of 10, so 单据金额 sums to 30.00. The two debts of 张三 give -3 + -4
    // = -7.00 in 欠款余额.
    void opensWithEveryDocumentNewestFirst()
    {
        test::TestApp app;
        fillSales(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QString("商品销售记录及款项查询"));
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"),
                 QStringList({"XS2026031000001", "XS2026030500001", "XS2026030100001"}));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("单据编号"), QString("合计："));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("单据金额"), QString("30.00"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("欠款余额"), QString("-7.00"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("合计数量"), QString("3"));
        // The lines follow the cursor; the number column shows only in line mode.
        QCOMPARE(column(test::child<SumGrid>(w, "LdGrid"), "编号"), QStringList({"C003"}));
        QVERIFY(!lineColumnShown(w, "单据编号"));
        // Row 2 is the oldest document, XS2026030100001. Its lines are A001 and B002, and their
        // amounts add to 6 + 4 = 10.00.
        test::child<SumGrid>(w, "LmGrid")->setCurrentRow(2);
        QCOMPARE(column(test::child<SumGrid>(w, "LdGrid"), "编号"), QStringList({"A001", "B002"}));
        QCOMPARE(test::child<SumGrid>(w, "LdGrid")->footerText("金额"), QString("10.00"));
        // The pickers offer the last month; the date boxes stay empty.
        QCOMPARE(test::child<QDateEdit>(w, "sfd")->date(), QDate(2026, 2, 13));
        QCOMPARE(test::child<QDateEdit>(w, "std")->date(), QDate(2026, 3, 15));
        QVERIFY(test::child<QLineEdit>(w, "Fd")->text().isEmpty() && test::child<QLineEdit>(w, "Td")->text().isEmpty());
        QVERIFY(script.shown().isEmpty());
    }

    void searchDispatch()
    {
        test::TestApp app;
        fillSales(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // The keyword matches only 李四, so only that customer's document is left.
        typeText(test::child<QLineEdit>(w, "dedit"), "李");
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"), QStringList({"XS2026030500001"}));

        // A product text switches to the lines of every matching document.
        clearBox(test::child<QLineEdit>(w, "dedit"));
        // After the first character the window is already in line mode with the document grid
        // emptied, even though the lines themselves arrive later.
        test::child<QLineEdit>(w, "sedit")->setFocus();
        QTest::keyClicks(test::child<QLineEdit>(w, "sedit"), "A001");
        QCOMPARE(w.mode(), TLocMdForm::Mode::Lines);
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 0);
        QVERIFY(lineColumnShown(w, "单据编号"));
        // The lines are read in the background once typing pauses.
        QTRY_COMPARE(column(test::child<SumGrid>(w, "LdGrid"), "单据编号"), QStringList({"XS2026030500001", "XS2026030100001"}));
        QTRY_COMPARE(test::child<SumGrid>(w, "LdGrid")->footerText("数量"), QString("3"));

        // In line mode the keyword filters the customer only.
        typeText(test::child<QLineEdit>(w, "dedit"), "张三");
        QTRY_COMPARE(column(test::child<SumGrid>(w, "LdGrid"), "单据编号"), QStringList({"XS2026030100001"}));
        // Clearing the keyword while the product box is filled leaves the list.
        clearBox(test::child<QLineEdit>(w, "dedit"));
        QTRY_COMPARE(column(test::child<SumGrid>(w, "LdGrid"), "单据编号"), QStringList({"XS2026030100001"}));

        // Filling only the start date runs nothing; the end date completes the range.
        test::child<QLineEdit>(w, "Fd")->setFocus();
        // Typing goes character by character, so half-typed dates pass through the box. With Td
        // still empty, none of them changes the list.
        QTest::keyClicks(test::child<QLineEdit>(w, "Fd"), "2026-03-05");
        QCOMPARE(column(test::child<SumGrid>(w, "LdGrid"), "单据编号"), QStringList({"XS2026030100001"}));
        // Emptying the product box returns the window to document mode. All three documents come
        // back, because a start date alone does not limit the list.
        clearBox(test::child<QLineEdit>(w, "sedit"));
        QCOMPARE(w.mode(), TLocMdForm::Mode::Documents);
        QVERIFY(!lineColumnShown(w, "单据编号"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 3);
        test::child<QLineEdit>(w, "Td")->setFocus();
        // The range 2026-03-05 to 2026-03-10 includes both ends, which keeps the documents dated
        // on those two days.
        QTest::keyClicks(test::child<QLineEdit>(w, "Td"), "2026-03-10");
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"), QStringList({"XS2026031000001", "XS2026030500001"}));
        QVERIFY(script.shown().isEmpty()); // a date being typed is not refused

        // A picked date goes into its box as text.
        test::child<QDateEdit>(w, "sfd")->setDate(QDate(2026, 3, 1));
        QCOMPARE(test::child<QLineEdit>(w, "Fd")->text(), QString("2026-03-01"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 3);
    }

    void datesTheStoreCannotRead()
    {
        test::TestApp app;
        fillSales(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        test::child<QLineEdit>(w, "Fd")->setFocus();
        // A start date with an empty end date makes F2 refuse with the range message. Focus moves
        // to the end box so it can be filled, and the list stays as it was.
        QTest::keyClicks(test::child<QLineEdit>(w, "Fd"), "2026-03-01");
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList({"结束日期不能小于开始日期"}));
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w, "Td"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 3);

        script.clear();
        // Month 13 and day 40 do not exist. One message quotes the typed text, the window drops to
        // the Closed mode and its list is emptied.
        QTest::keyClicks(test::child<QLineEdit>(w, "Td"), "2026-13-40");
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.lastText().contains("2026-13-40"));
        QCOMPARE(w.mode(), TLocMdForm::Mode::Closed);
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 0);
        // In the Closed mode there is no unpaid list, so F3 refuses to open a repayment window.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.lastText(), QString("请先进行欠款查询。"));
    }

    void unpaidQueryAndRepaymentByKeys()
    {
        test::TestApp app;
        fillSales(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // F2 keeps only documents with an open balance. The middle document owes nothing and
        // disappears.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"), QStringList({"XS2026031000001", "XS2026030100001"}));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("欠款余额"), QString("-7.00"));

        // The repayment window is fetched before F3 so whileModal can be armed on it. The current
        // row is 张三's newest document, so 张三 becomes the party.
        auto& hk = app.windows().get<TxshkForm>();
        QString party, totalBefore, totalAfter;
        QStringList messagesInside, bookedRows;
        // Paying 5 against -7 runs oldest first: 3 settles XS2026030100001 and 2 goes to
        // XS2026031000001, which gives two booked rows and a total of -2. The amount box is
        // emptied after a booking so the next amount can be typed.
        whileModal(hk, [&] {
            party = test::child<QLineEdit>(hk, "kh")->text();
            totalBefore = test::child<QLineEdit>(hk, "qkje")->text();
            QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(hk, "hkje"));
            QTest::keyClicks(test::child<QLineEdit>(hk, "hkje"), "5");
            QTest::keyClick(test::child<QLineEdit>(hk, "hkje"), Qt::Key_PageDown);
            messagesInside = script.texts();
            totalAfter = test::child<QLineEdit>(hk, "qkje")->text();
            bookedRows = column(test::child<SumGrid>(hk, "hkgrid"), "还款金额");
            QVERIFY(test::child<QLineEdit>(hk, "hkje")->text().isEmpty());
            QTest::keyClick(&hk, Qt::Key_Escape);
        });
        // This press opens the modal window. The whileModal work runs inside it, and the call
        // returns only after Escape has closed the window.
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY(!hk.isVisible());
        QCOMPARE(hk.windowTitle(), QString("销售还款"));
        QCOMPARE(party, QString("张三"));
        QCOMPARE(totalBefore, QString("-7"));
        QCOMPARE(messagesInside, QStringList({"还款操作完成!"}));
        QCOMPARE(totalAfter, QString("-2"));
        QCOMPARE(bookedRows.size(), 2);
        QCOMPARE(test::child<SumGrid>(hk, "hkgrid")->footerText("还款金额"), QString("5.00"));

        // Back in the record window the unpaid list was read again.
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"), QStringList({"XS2026031000001"}));
        QCOMPARE(balanceOf(test::child<SumGrid>(w, "LmGrid"), "XS2026031000001"), QString("-2.00"));
        QCOMPARE(test::number(app.store(), "select 还款金额 from saleM where 单据编号 = 'XS2026030100001'"), 3.0);
    }

    // Amounts that are no repayment: refused with their reason, the box kept
    // for correcting, nothing booked, and never "还款操作完成!".
    void repaymentRefusesAmountsThatAreNoRepayment_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // 9 is more than 张三's total of -3 + -4, which the message gives as 7.00.
        QTest::newRow("more than owed") << "9" << "还款金额 9.00 大于该客户的欠款总额 7.00，请重新输入。";
        QTest::newRow("negative") << "-1" << "还款金额必须大于0（输入的是“-1”），请重新输入。";
        QTest::newRow("zero") << "0" << "还款金额必须大于0（输入的是“0”），请重新输入。";
        QTest::newRow("a tenth of a fen") << "0.001" << "还款金额只能精确到分（输入的是“0.001”），请重新输入。";
        QTest::newRow("half a fen") << "0.005" << "还款金额只能精确到分（输入的是“0.005”），请重新输入。";
        // A long entry is quoted in part: the verdict after it is read whole.
        QTest::newRow("long entry") << QString(40, QChar('1')) << "“1111111111111111…”不是有效的金额，请输入数字。";
        QTest::newRow("beyond a price") << "10000000" << "还款金额“10000000”超出范围：绝对值必须小于 10000000，请重新输入!";
    }
    void repaymentRefusesAmountsThatAreNoRepayment()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        test::TestApp app;
        fillSales(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto& hk = app.windows().get<TxshkForm>();
        QString total;
        whileModal(hk, [&] {
            QTest::keyClicks(test::child<QLineEdit>(hk, "hkje"), amount);
            QTest::keyClick(test::child<QLineEdit>(hk, "hkje"), Qt::Key_PageDown);
            total = test::child<QLineEdit>(hk, "qkje")->text();
            QTest::keyClick(test::child<QLineEdit>(hk, "hkje"), Qt::Key_PageDown); // an empty box after selecting all is still the amount
        });
        QTest::keyClick(&w, Qt::Key_F3);
        // Each PageDown gives the same message once, which shows the refused entry stayed in the
        // box and was judged again.
        QCOMPARE(script.texts(), QStringList({message, message}));
        // A refusal leaves the party's total at -7.
        QCOMPARE(total, QString("-7"));
        QCOMPARE(test::count(app.store(), "salehk"), 0);
        QCOMPARE(test::number(app.store(), "select sum(还款金额) from saleM"), 0.0);
    }

    void salesReturnBooksWithPageDownOnlyFromItsButton()
    {
        test::TestApp app;
        // A sales return that owes 3. Nothing else is in the store, so it is the current row when
        // F3 opens the repayment window.
        test::addDocument(app.store(), "salethM", "XT2026030100001", "2026-03-01", {{"客户", "张三"}, {"欠款金额", -3.0}});
        messages::Script script;
        auto& w = app.windows().get<TXsthLocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto& hk = app.windows().get<TXthkForm>();
        int afterBoxKey = -1;
        whileModal(hk, [&] {
            QTest::keyClicks(test::child<QLineEdit>(hk, "hkje"), "3");
            // PageDown in the amount box books nothing here, unlike in the sales repayment window.
            // Only PageDown on the button below writes a row.
            QTest::keyClick(test::child<QLineEdit>(hk, "hkje"), Qt::Key_PageDown);
            afterBoxKey = test::count(app.store(), "salethhk");
            test::child<QPushButton>(hk, "hkbtn")->setFocus();
            QTest::keyClick(test::child<QPushButton>(hk, "hkbtn"), Qt::Key_PageDown);
        });
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(afterBoxKey, 0);
        QCOMPARE(test::count(app.store(), "salethhk"), 1);
        QCOMPARE(script.texts(), QStringList({"还款操作完成!"}));
        // The document is still listed, now at -3 + 3 = 0.00.
        QCOMPARE(balanceOf(test::child<SumGrid>(w, "LmGrid"), "XT2026030100001"), QString("0.00"));
    }

    void repaymentHandOverChecks()
    {
        test::TestApp app;
        Store& s = app.store();
        // JH1 and JH2 belong to 华联, which owes 5 on JH1 only. 联华 owes nothing on JH3, and JH4 has
        // no supplier.
        test::addDocument(s, "purM", "JH1", "2026-03-01", {{"供应商", "华联"}, {"欠款金额", -5.0}});
        test::addDocument(s, "purM", "JH2", "2026-03-02", {{"供应商", "华联"}});
        test::addDocument(s, "purM", "JH3", "2026-03-03", {{"供应商", "联华"}});
        test::addDocument(s, "purM", "JH4", "2026-03-04");
        // A line on JH1 gives the A001 product search one result later on.
        test::addLine(s, "purD", "JH1", "A001", "苹果", 1, 1);
        messages::Script script;
        auto& w = app.windows().get<TsprklocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The list is newest first, so row 0 is JH4, row 1 JH3 and row 2 JH2.
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"), QStringList({"JH4", "JH3", "JH2", "JH1"}));

        test::child<SumGrid>(w, "LmGrid")->setCurrentRow(0); // no supplier
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.lastText(), QString("没有供应商欠款。"));
        test::child<SumGrid>(w, "LmGrid")->setCurrentRow(1); // a supplier owed nothing
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.lastText(), QString("此供应商没有欠款。"));

        // A paid purchase of a supplier owed on another opens with the supplier's total.
        auto& hk = app.windows().get<TrkhkForm>();
        QString party, total, label;
        QStringList debtors;
        whileModal(hk, [&] {
            party = test::child<QLineEdit>(hk, "kh")->text();
            total = test::child<QLineEdit>(hk, "qkje")->text();
            debtors = hk.debtorNames();
            // Another party typed in the box shows that party's total.
            test::child<QLineEdit>(hk, "kh")->clear();
            QTest::keyClicks(test::child<QLineEdit>(hk, "kh"), "JH");
            label = test::child<QLineEdit>(hk, "qkje")->text();
        });
        // JH2 is paid, but its supplier 华联 owes on JH1, so the window opens with 华联 and its total
        // of -5. The debtor list holds 华联 alone.
        test::child<SumGrid>(w, "LmGrid")->setCurrentRow(2);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(party, QString("华联"));
        QCOMPARE(total, QString("-5"));
        QCOMPARE(debtors, QStringList({"华联"}));
        QCOMPARE(label, QString("-5")); // a name without documents keeps the text

        // In line mode there is no document to hand over.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        test::child<QLineEdit>(w, "sedit")->setFocus();
        QTest::keyClicks(test::child<QLineEdit>(w, "sedit"), "A001");
        script.clear();
        // The current row is not enough in line mode: F3 still asks for the unpaid query first.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.texts(), QStringList({"请先进行欠款查询。"}));
    }

    void deleteAndCloseAsk()
    {
        test::TestApp app;
        Store& s = app.store();
        fillSales(s);
        // A repayment booked against the newest document. It must survive that document's
        // deletion.
        test::insertRow(s, "salehk", {{"客户", "张三"}, {"单据编号", "XS2026031000001"}, {"还款金额", 1.0}});
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The script answers No until told otherwise, so nothing is deleted.
        QTest::keyClick(&w, Qt::Key_F4); // answered No
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔销售记录吗?"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 3);

        script.answer(true);
        // The newest document, row 0, is deleted. The cursor moves to XS2026030500001, whose only
        // line is A001.
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(column(test::child<SumGrid>(w, "LmGrid"), "单据编号"), QStringList({"XS2026030500001", "XS2026030100001"}));
        QCOMPARE(column(test::child<SumGrid>(w, "LdGrid"), "编号"), QStringList({"A001"}));
        // The deleted document's lines go with it, while its repayment row stays in salehk.
        QCOMPARE(s.scalar("select count(*) from saleD where 单据编号 = 'XS2026031000001'").toInt(), 0);
        QCOMPARE(test::count(s, "salehk"), 1);

        // Escape asks before closing, and a No keeps the window open.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭销售记录和款项查询窗口?"));
        QVERIFY(w.isVisible());
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Reopened, the window shows its last list.
        w.show();
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 2);
    }

    void longListsArriveInPages()
    {
        test::TestApp app;
        Store& s = app.store();
        {
            // One transaction around the 450 inserts commits them as a single change.
            Transaction tx(s);
            for (int i = 0; i < 450; ++i)
                test::addDocument(s, "saleM", QString("XS%1").arg(i, 5, 10, QChar('0')), "2026-03-01",
                                  {{"单据金额", 2.5}});
            tx.commit();
        }
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Only the first page is loaded when the window opens.
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), TLocMdForm::kPageSize);
        // The sums over the whole list follow the first page from the background.
        QTRY_COMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("单据金额"), QString("1125.00"));
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("合计数量"), QString("450"));
        // Scrolling to the end makes the view ask the model for the next page.
        test::child<SumGrid>(w, "LmGrid")->view()->scrollToBottom();
        QTRY_COMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 2 * TLocMdForm::kPageSize);
        test::child<SumGrid>(w, "LmGrid")->model()->fetchMore({});
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->rowCount(), 450);
        QVERIFY(!test::child<SumGrid>(w, "LmGrid")->model()->canFetchMore({}));
        // Once every row is loaded, the footer still shows the same total.
        QCOMPARE(test::child<SumGrid>(w, "LmGrid")->footerText("单据金额"), QString("1125.00"));
    }

    void gridFooterFromTheStoreUntilRowsAreSetAgain()
    {
        SumGrid grid;
        grid.setColumns({GridColumn::text("单据编号").withFooter("合计："), GridColumn::money("金额").withSum()});
        int asked = 0;
        // The grid starts with two rows and pages of 2. The fetcher returns a full page of amount
        // 1 while the offset is below 6, then an empty page.
        grid.setPagedRows({{{"单据编号", "1"}, {"金额", 1}}, {{"单据编号", "2"}, {"金额", 2}}},
                          [&](int offset, int count) {
                              ++asked;
                              return offset < 6 ? QList<QVariantMap>(count, {{"单据编号", "n"}, {"金额", 1}})
                                                : QList<QVariantMap>();
                          },
                          2);
        // Sums set from outside replace the grid's own: 99.50 shows instead of 1 + 2 = 3.
        grid.setFooterSums({{"金额", 99.5}});
        QCOMPARE(grid.footerText("金额"), QString("99.50"));
        QVERIFY(grid.model()->canFetchMore({}));
        // The three fetches ask at offsets 2, 4 and 6. The last returns nothing, so the grid stops
        // at 6 rows and reports nothing more to fetch.
        grid.model()->fetchMore({});
        grid.model()->fetchMore({});
        grid.model()->fetchMore({});
        QCOMPARE(grid.rowCount(), 6);
        QCOMPARE(asked, 3);
        QVERIFY(!grid.model()->canFetchMore({}));
        // The loaded amounts add to 1 + 2 + 4 = 7, but the footer keeps the sum it was given.
        QCOMPARE(grid.footerText("金额"), QString("99.50"));
        // Rows set the ordinary way sum themselves again.
        grid.setRows({{{"金额", 3}}});
        QCOMPARE(grid.footerText("金额"), QString("3.00"));
        QVERIFY(!grid.model()->canFetchMore({}));
    }

    void transferAndScrapWindows()
    {
        test::TestApp app;
        Store& s = app.store();
        // A transfer from 主仓库 to 门市仓库 with one A001 line.
        test::addDocument(s, "moveM", "DB1", "2026-03-02", {{"调出仓库", "主仓库"}, {"调入仓库", "门市仓库"}});
        test::addLine(s, "moveD", "DB1", "A001", "苹果", 2, 6);
        messages::Script script;
        auto& t = app.windows().get<TspdbLocForm>();
        t.show();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        // A transfer has no debt, so the repayment and unpaid buttons are hidden.
        QVERIFY(test::child<QPushButton>(t, "Lqkbtn")->isHidden() && test::child<QPushButton>(t, "lhkbtn")->isHidden() && test::child<QPushButton>(t, "qkbtn")->isHidden() && test::child<QToolButton>(t, "skf")->isHidden());
        QCOMPARE(test::child<QPushButton>(t, "delbtn")->text(), QString("删除调拨单 F4"));
        // F2 and F3 do nothing in the transfer window and show no message.
        QTest::keyClick(&t, Qt::Key_F2);
        QTest::keyClick(&t, Qt::Key_F3);
        QVERIFY(script.shown().isEmpty());
        // The warehouse columns of the lines stay hidden in document mode and both appear in line
        // mode.
        QVERIFY(!lineColumnShown(t, "调出仓库"));
        test::child<QLineEdit>(t, "sedit")->setFocus();
        QTest::keyClicks(test::child<QLineEdit>(t, "sedit"), "A001");
        QVERIFY(lineColumnShown(t, "调出仓库") && lineColumnShown(t, "调入仓库"));
        QTRY_COMPARE(column(test::child<SumGrid>(t, "LdGrid"), "调入仓库"), QStringList({"门市仓库"}));
        // The keyword still finds the lines of the warehouse's documents.
        typeText(test::child<QLineEdit>(t, "dedit"), "门市");
        QTRY_COMPARE(test::child<SumGrid>(t, "LdGrid")->rowCount(), 1);
        t.reject();
    }

    void scrapListPrintout()
    {
        test::TestApp app;
        Store& s = app.store();
        // Two scrap documents on different days. BF2's one line is large enough that the total
        // needs a thousands separator.
        test::addDocument(s, "badM", "BF1", "2026-03-01", {{"仓库名称", "主仓库"}});
        test::addDocument(s, "badM", "BF2", "2026-03-02", {{"仓库名称", "门市仓库"}});
        test::addLine(s, "badD", "BF1", "C003", "苹果汁", 1, 3);
        test::addLine(s, "badD", "BF1", "A001", "苹果", 2, 4);
        test::addLine(s, "badD", "BF2", "B002", "香蕉", 1, 1234.5);
        messages::Script script;
        auto& w = app.windows().get<TspbfLocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(test::child<QPushButton>(w, "qkbtn")->text(), QString("打印报废请单F5"));
        QVERIFY(test::child<QPushButton>(w, "xsprn")->isHidden());

        QList<print::Report> printed;
        // The hook receives each report in place of sending it to a printer, so the test can
        // inspect it.
        w.printHook = [&](const print::Report& r) { printed << r; };
        test::child<QLineEdit>(w, "sedit")->setFocus();
        QTest::keyClicks(test::child<QLineEdit>(w, "sedit"), "A001"); // the product box plays no part
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(printed.size(), 1);
        // The lines of both documents are printed, in 编号 order.
        QCOMPARE(column_of(printed[0].rows("bfqdbdst")), QStringList({"A001", "B002", "C003"}));
        QCOMPARE(printed[0].text("zdr"), QString("2"));
        const QStringList texts = printed[0].render().texts();
        QVERIFY(texts.contains("商品报废清单"));
        // The amounts 3 + 4 + 1234.5 make 1,241.50, shown with a thousands separator. On failure
        // all rendered texts are shown.
        QVERIFY2(texts.contains("1,241.50"), qPrintable(texts.join('|')));

        // The range limits the documents; a reversed range prints nothing.
        test::child<QLineEdit>(w, "Fd")->setFocus();
        // A start date with an empty end date is refused and prints nothing.
        QTest::keyClicks(test::child<QLineEdit>(w, "Fd"), "2026-03-02");
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.lastText(), QString("结束日期不能小于开始日期"));
        QCOMPARE(printed.size(), 1);
        // A one-day range on 2026-03-02 keeps only BF2 and its B002 line. The report shows the
        // start date as typed.
        QTest::keyClicks(test::child<QLineEdit>(w, "Td"), "2026-03-02");
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(column_of(printed.last().rows("bfqdbdst")), QStringList({"B002"}));
        QCOMPARE(printed.last().text("fd"), QString("2026-03-02"));

        // The shop's own layout beside the program replaces the built-in one.
        QFile source(QDir(qEnvironmentVariable("XMPOS_SOURCE_DIR")).filePath("layouts/spbfqd.fr3"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray xml = source.readAll();
        xml.replace(QString("商品报废清单</text>").toUtf8(), QString("本店报废登记</text>").toUtf8());
        QFile own(QDir(app.ctx().programDir()).filePath("spbfqd.fr3"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(xml);
        own.close();
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(printed.last().render().texts().contains("本店报废登记"));
    }

    void salesListsPrintout()
    {
        test::TestApp app;
        fillSales(app.store());
        messages::Script script;
        auto& w = app.windows().get<TspxslocForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QList<print::Report> printed;
        w.printHook = [&](const print::Report& r) { printed << r; };
        // The keyword keeps 张三's two documents, both of which owe money.
        typeText(test::child<QLineEdit>(w, "dedit"), "张三");
        QTest::keyClick(&w, Qt::Key_F5);
        // F5 prints the goods of the listed documents and F6 the unpaid list, here the two debts
        // of 张三.
        QTest::keyClick(&w, Qt::Key_F6);
        QCOMPARE(printed.size(), 2);
        QCOMPARE(column_of(printed[0].rows("spxsqdbdst")), QStringList({"A001", "B002", "C003"}));
        QCOMPARE(printed[1].rows("xsqkqdbdst").size(), 2);
        QVERIFY(printed[1].render().texts().contains("销售欠款清单"));
    }

private:
    // Reads 编号 from each report row, in order.
    static QStringList column_of(const QList<QVariantMap>& rows)
    {
        QStringList out;
        for (const QVariantMap& r : rows)
            out << r.value("编号").toString();
        return out;
    }
};

XMPOS_TEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
