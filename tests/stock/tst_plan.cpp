// The purchase plan: products below their minimum stock, planned quantities
// and amounts, recording into purplan and listing recorded plans.

#include "testsupport.h"

#include "stock/plan.h"
#include "stock/ui/dyjhjhform.h"
#include "stock/ui/jhjhform.h"
#include "widgets/sumgrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// One goods row to insert; minimum is a QVariant so a test can store either a null value or a
// number, and the listing treats both null and 0 as having no minimum.
struct Product {
    QString code;
    double stock = 0;
    QVariant minimum;
    double price = 0;
    QString supplier;
};

// Inserts a product whose name is built from its code and whose unit is fixed, so each test only
// has to vary stock, minimum, price and supplier.
void addProduct(Store& s, const Product& p)
{
    s.exec("insert into goods (编号, 名称, 仓库数量, 库存下限, 进价, 供应商, 单位) "
           "values (:bh, :mc, :sl, :xx, :jj, :gys, '个')",
           {{"bh", p.code},
            {"mc", "商品" + p.code},
            {"sl", p.stock},
            {"xx", p.minimum},
            {"jj", p.price},
            {"gys", p.supplier}});
}

// Reduces query rows to their 编号 values in row order, so whole listings can be compared as one
// string list.
QStringList codes(const QList<QVariantMap>& rows)
{
    QStringList list;
    for (const QVariantMap& r : rows)
        list << r.value("编号").toString();
    return list;
}

// Reads back the stored plan fields for one product; value(0) yields an empty map when the code
// matches no row.
QVariantMap goodsRow(Store& s, const QString& code)
{
    return s.rows("select 计划数量, 金额 from goods where 编号 = :bh", {{"bh", code}}).value(0);
}

// Three products below their minimum from two suppliers, planned.
void plannedShop(Store& s)
{
    // Clears any seeded goods so that the listings contain only the three products added here.
    s.exec("delete from goods");
    addProduct(s, {"A", 1, 5, 2.5, "甲公司"});
    addProduct(s, {"B", 0, 3, 4.0, "乙公司"});
    addProduct(s, {"C", 2, 9, 1.0, "甲公司"});
    // Lists the plan first, as the window does with F2, and then sets quantities on it; C keeps
    // quantity 0, so it is listed but not planned.
    plan::makePlan(s, {});
    plan::setQuantity(s, "A", 4);
    plan::setQuantity(s, "B", 2);
}

} // namespace

// Covers the plan functions directly, then drives the plan window by keys and checks both the grid
// and what reached the store.
class TestPlan : public QObject {
    Q_OBJECT
private slots:
    // Boundary cases for the listing: stock must be strictly below the minimum, so equal stock is
    // not listed, and a null or 0 minimum never lists a product.
    void listsProductsBelowTheirMinimum_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QVariant>("minimum");
        QTest::addColumn<bool>("listed");
        QTest::newRow("3 below 5") << 3.0 << QVariant(5) << true;
        QTest::newRow("5 equals 5") << 5.0 << QVariant(5) << false;
        QTest::newRow("6 above 5") << 6.0 << QVariant(5) << false;
        QTest::newRow("no minimum (empty)") << 3.0 << QVariant() << false;
        QTest::newRow("no minimum (0)") << 3.0 << QVariant(0) << false;
        QTest::newRow("none in stock") << 0.0 << QVariant(1) << true;
    }
    void listsProductsBelowTheirMinimum()
    {
        QFETCH(double, stock);
        QFETCH(QVariant, minimum);
        QFETCH(bool, listed);
        test::TestStore s;
        s->exec("delete from goods");
        addProduct(*s, {"P1", stock, minimum, 1.0, "甲公司"});
        // An empty supplier argument lists every supplier.
        QCOMPARE(codes(plan::makePlan(*s, {})), listed ? QStringList{"P1"} : QStringList{});
    }

    void supplierNarrowsTheList()
    {
        test::TestStore s;
        plannedShop(*s);
        // Listing does not reset quantities, so A and B keep their planned values here; an unknown
        // supplier gives an empty list rather than everything.
        QCOMPARE(codes(plan::listPlan(*s, {})), (QStringList{"A", "B", "C"}));
        QCOMPARE(codes(plan::listPlan(*s, "甲公司")), (QStringList{"A", "C"}));
        QCOMPARE(codes(plan::listPlan(*s, "丙公司")), QStringList{});
    }

    // QCOMPARE on doubles compares fuzzily, so 3 x 0.1, which is not exactly 0.3 in binary, still
    // passes.
    void amountIsQuantityTimesPurchasePrice_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        QTest::newRow("4 x 2.5") << 4 << 2.5 << 10.0;
        QTest::newRow("3 x 0.1") << 3 << 0.1 << 0.3;
        QTest::newRow("0 x 2.5") << 0 << 2.5 << 0.0;
    }
    void amountIsQuantityTimesPurchasePrice()
    {
        QFETCH(int, quantity);
        QFETCH(double, price);
        QFETCH(double, amount);
        // setQuantity returns the same amount that amountFor computes and also stores both the
        // quantity and the amount on the goods row.
        QCOMPARE(plan::amountFor(quantity, price), amount);
        test::TestStore s;
        s->exec("delete from goods");
        addProduct(*s, {"A", 1, 5, price, "甲公司"});
        QCOMPARE(plan::setQuantity(*s, "A", quantity), amount);
        QCOMPARE(goodsRow(*s, "A").value("计划数量").toInt(), quantity);
        QCOMPARE(goodsRow(*s, "A").value("金额").toDouble(), amount);
    }

    // Text rules for a typed quantity: surrounding blanks are trimmed, empty counts as 0, and
    // fractions, units, signs and values of 1000000 or more are refused.
    void plannedQuantityIsAWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("quantity"); // -1: refused
        QTest::newRow("4") << "4" << 4;
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("empty is 0") << "" << 0;
        QTest::newRow("2.5") << "2.5" << -1;
        QTest::newRow("letters") << "4箱" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("below the quantity ceiling") << "999999" << 999999;
        QTest::newRow("at the quantity ceiling") << "1000000" << -1;
    }
    void plannedQuantityIsAWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, quantity);
        const std::optional<int> q = plan::parseQuantity(text);
        // A refused text gives an empty optional; the data marks that case with -1.
        QCOMPARE(q.has_value(), quantity >= 0);
        if (q)
            QCOMPARE(*q, quantity);
    }

    // Listing again zeroes every quantity and amount, and nothing is written to purplan until
    // record is called.
    void newPlanDropsTheUnrecordedOne()
    {
        test::TestStore s;
        plannedShop(*s);
        const QList<QVariantMap> rows = plan::makePlan(*s, {});
        for (const QVariantMap& r : rows) {
            QCOMPARE(r.value("计划数量").toInt(), 0);
            QCOMPARE(r.value("金额").toDouble(), 0.0);
        }
        QCOMPARE(s->scalar("select count(*) from purplan").toInt(), 0);
    }

    // Records with the first supplier: A(4) and C(7) are written, and B, though planned, is
    // skipped, so record returns 2.
    void recordingWithASupplierRecordsOnlyTheirProducts()
    {
        test::TestStore s;
        plannedShop(*s);
        plan::setQuantity(*s, "C", 7);
        QCOMPARE(plan::record(*s, "甲公司", QDate(2026, 3, 15)), 2);
        const QList<QVariantMap> rows = s->rows("select * from purplan order by 编号");
        QCOMPARE(codes(rows), (QStringList{"A", "C"}));
        QCOMPARE(rows[0].value("计划数量").toInt(), 4);
        QCOMPARE(rows[0].value("金额").toDouble(), 10.0);
        // The price and stock are copied onto the purplan row, so later changes to goods do not
        // alter a recorded plan.
        QCOMPARE(rows[0].value("进价").toDouble(), 2.5);
        QCOMPARE(rows[0].value("仓库数量").toDouble(), 1.0);
        QCOMPARE(rows[0].value("供应商").toString(), QString("甲公司"));
        // The date is stored as yyyy-MM-dd text, and the other tests compare it in that form.
        QCOMPARE(rows[0].value("日期").toString(), QString("2026-03-15"));
        QCOMPARE(rows[1].value("计划数量").toInt(), 7);
        // Recording starts the next plan from nothing.
        QCOMPARE(s->scalar("select count(*) from goods where 计划数量 > 0").toInt(), 0);
    }

    // With no supplier, only products whose quantity is above 0 are recorded: A and B go in and C,
    // left at 0, does not.
    void onlyPlannedProductsAreRecorded()
    {
        test::TestStore s;
        plannedShop(*s);
        QCOMPARE(plan::record(*s, {}, QDate(2026, 3, 15)), 2);
        QCOMPARE(codes(s->rows("select 编号 from purplan order by 编号")), (QStringList{"A", "B"}));
    }

    // Recording twice on the same day appends a second set instead of replacing the first; sorting
    // by code and then quantity puts A's later 1 ahead of its earlier 4.
    void twoRecordingsTheSameDayGiveTwoSets()
    {
        test::TestStore s;
        plannedShop(*s);
        plan::record(*s, {}, QDate(2026, 3, 15));
        plan::setQuantity(*s, "A", 1);
        plan::setQuantity(*s, "B", 5);
        plan::record(*s, {}, QDate(2026, 3, 15));
        const QList<QVariantMap> rows = s->rows("select 编号, 计划数量, 日期 from purplan order by 编号, 计划数量");
        QCOMPARE(rows.size(), 4);
        QCOMPARE(codes(rows), (QStringList{"A", "A", "B", "B"}));
        QCOMPARE(rows[0].value("计划数量").toInt(), 1);
        QCOMPARE(rows[1].value("计划数量").toInt(), 4);
        for (const QVariantMap& r : rows)
            QCOMPARE(r.value("日期").toString(), QString("2026-03-15"));
    }

    // Each row gives the expected recording days as MMdd, newest first.
    void recordedPlansBySupplierAndDates_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("dates");
        QTest::newRow("all, newest first") << "" << QDate() << QDate() << "0315 0310 0301";
        QTest::newRow("one supplier") << "乙公司" << QDate() << QDate() << "0310";
        QTest::newRow("range") << "" << QDate(2026, 3, 2) << QDate(2026, 3, 15) << "0315 0310";
        QTest::newRow("range ends included") << "" << QDate(2026, 3, 1) << QDate(2026, 3, 10) << "0310 0301";
        // A start date with no end date does not narrow the list: all three recordings come back.
        QTest::newRow("only the start") << "" << QDate(2026, 3, 11) << QDate() << "0315 0310 0301";
    }
    void recordedPlansBySupplierAndDates()
    {
        QFETCH(QString, supplier);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, dates);
        test::TestStore s;
        plannedShop(*s);
        // Zeroes the quantities set by plannedShop, so each recording below holds exactly one
        // product.
        plan::makePlan(*s, {});
        // The days are recorded out of order, so newest-first results come from the query, not
        // from insertion order; the tenth records B from the second supplier and the other days
        // record A.
        for (const QDate& day : {QDate(2026, 3, 1), QDate(2026, 3, 15), QDate(2026, 3, 10)}) {
            plan::setQuantity(*s, day.day() == 10 ? "B" : "A", 3);
            plan::record(*s, {}, day);
        }
        QStringList got;
        for (const QVariantMap& r : plan::recordedPlans(*s, supplier, from, to))
            got << QDate::fromString(r.value("日期").toString(), "yyyy-MM-dd").toString("MMdd");
        QCOMPARE(got.join(' '), dates);
    }

    // The window: F2 lists, quantities typed with Enter moving down, F3
    // shows the print style and records, Esc asks.
    void windowPlansAndRecords()
    {
        test::TestApp app(false);
        plannedShop(app.store());
        // The window's start picker opens 30 days before its end picker, and the start text box
        // starts empty.
        auto& w = app.windows().get<TjhjhForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(child<QLineEdit>(w, "Fd")->text().isEmpty());
        QCOMPARE(child<QDateEdit>(w, "sfd")->date(), QDate(2026, 2, 13));
        QCOMPARE(child<QDateEdit>(w, "std")->date(), QDate(2026, 3, 15));

        // F2 lists the three products below minimum and hides column 6, which the recorded view
        // shows; it also zeroes stored quantities as makePlan does.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(child<SumGrid>(w, "LmGrid")->rowCount(), 3);
        QVERIFY(child<SumGrid>(w, "LmGrid")->view()->isColumnHidden(6));
        QCOMPARE(goodsRow(app.store(), "A").value("计划数量").toInt(), 0);
        // Only the planned quantity can be typed into.
        auto* model = child<SumGrid>(w, "LmGrid")->model();
        for (int c = 0; c < model->columnCount(); ++c)
            QCOMPARE(bool(model->flags(model->index(0, c)) & Qt::ItemIsEditable), model->columns()[c].field == "计划数量");

        // Sends each character to the focused editor and then Return, which commits the value and
        // moves the current row down by one.
        auto type = [](const QString& text) {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        QCOMPARE(child<SumGrid>(w, "LmGrid")->currentRow(), 0);
        type("4");
        QCOMPARE(child<SumGrid>(w, "LmGrid")->currentRow(), 1);
        // A fraction is refused with one message, and neither the store nor the model row changes.
        type("2.5");
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.lastText().contains("计划数量必须是 0 到 1000000 之间的整数"));
        QCOMPARE(goodsRow(app.store(), "B").value("计划数量").toInt(), 0);
        QCOMPARE(model->row(1).value("计划数量").toInt(), 0);
        // Row 1 is selected again before retyping, so the valid value lands on B.
        child<SumGrid>(w, "LmGrid")->setCurrentRow(1);
        type("2");
        QCOMPARE(model->row(0).value("金额").toDouble(), 10.0);
        // The footer sums the amounts: A 4 x 2.5 = 10 plus B 2 x 4.0 = 8 gives 18.00.
        QCOMPARE(child<SumGrid>(w, "LmGrid")->footerText("金额"), QString("18.00"));
        QCOMPARE(goodsRow(app.store(), "A").value("金额").toDouble(), 10.0);
        QCOMPARE(goodsRow(app.store(), "B").value("计划数量").toInt(), 2);

        bool styleShown = false;
        // The style window is handled from a zero timer because the F3 key click does not return
        // until that window closes; styleShown proves the timer ran.
        QTimer::singleShot(0, [&] {
            auto& style = app.windows().get<TdyjhjhForm>();
            QVERIFY(QTest::qWaitForWindowActive(&style));
            styleShown = style.windowTitle() == "打印采购计划表--样式" && !style.document().pages.isEmpty();
            QCOMPARE(s_purplanRows(app.store()), 0); // recorded only when the style closes
            child<QPushButton>(style, "closeButton")->click();
        });
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY(styleShown);
        w.activateWindow(); // the offscreen platform leaves activation with the closed window
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Closing the style records the two planned products, A and B, and the grid is reloaded
        // with zeroed quantities.
        QCOMPARE(s_purplanRows(app.store()), 2);
        QCOMPARE(model->row(0).value("计划数量").toInt(), 0); // the list shows the next, empty plan

        // F4 switches to the recorded plans: the date column is shown and column 3 is no longer
        // editable.
        QTest::keyClick(&w, Qt::Key_F4);
        QVERIFY(!child<SumGrid>(w, "LmGrid")->view()->isColumnHidden(6));
        QCOMPARE(child<SumGrid>(w, "LmGrid")->rowCount(), 2);
        QCOMPARE(model->row(0).value("日期").toString(), QString("2026-03-15"));
        QVERIFY(!(model->flags(model->index(0, 3)) & Qt::ItemIsEditable));

        // The scripted answer false keeps the window open after Esc; true closes it.
        script.clear();
        script.answer(false);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("您是否要关闭进货计划窗口?"));
        QCOMPARE(script.shown().last().icon, messages::Icon::Question);
        QVERIFY(w.isVisible());
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // F3 without a prior F2 listing shows a message, opens no style window and records nothing.
    void recordingBeforeAnyListIsRefused()
    {
        test::TestApp app(false);
        plannedShop(app.store());
        auto& w = app.windows().get<TjhjhForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.texts(), QStringList{"请先按F2生成采购计划，再打印采购计划单!"});
        QVERIFY(!app.windows().exists<TdyjhjhForm>());
        QCOMPARE(s_purplanRows(app.store()), 0);
        w.hide();
    }

    // An unparseable start text refuses F4 and leaves the grid empty; once the picker rewrites the
    // text, F4 lists the two rows recorded earlier.
    void recordedListRefusesABadDate()
    {
        test::TestApp app(false);
        plannedShop(app.store());
        plan::record(app.store(), {}, QDate(2026, 3, 15));
        auto& w = app.windows().get<TjhjhForm>();
        messages::Script script;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QLineEdit>(w, "Fd")->setText("2026-3-1x");
        child<QLineEdit>(w, "Td")->setText("2026-03-31");
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(script.texts(), QStringList{"请输入正确的日期，格式为 yyyy-MM-dd!"});
        QCOMPARE(child<SumGrid>(w, "LmGrid")->rowCount(), 0);
        child<QDateEdit>(w, "sfd")->setDate(QDate(2026, 3, 1)); // picking writes the box
        QCOMPARE(child<QLineEdit>(w, "Fd")->text(), QString("2026-03-01"));
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(child<SumGrid>(w, "LmGrid")->rowCount(), 2);
        w.hide();
    }

private:
    // Counts every recorded plan row, whatever the supplier or date.
    static int s_purplanRows(Store& s) { return s.scalar("select count(*) from purplan").toInt(); }
};

XMPOS_TEST_MAIN(TestPlan)
#include "tst_plan.moc"
