// The list grid with its footer, title-click sorting and Enter moving on.

#include "testsupport.h"

#include "widgets/entertab.h"
#include "widgets/sumgrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

using namespace xmpos;

// Each slot builds its own SumGrid or window, so no state passes from one test to the next.
class TestSumGrid : public QObject {
    Q_OBJECT
private slots:
    // The expected footers show the two number styles: the plain column sums 1 + 1.5 to "2.5" with
    // no trailing zero, and the money column sums 3 + 4.5 to "7.50" with two decimals. A column
    // with a footer text and no sum shows that text unchanged.
    void footerSumsAndTexts()
    {
        SumGrid grid;
        grid.setColumns({GridColumn::text("名称", 100).withFooter("合计："), GridColumn::plain("数量").withSum(),
                         GridColumn::money("金额").withSum()});
        grid.setRows({{{"名称", "甲"}, {"数量", 1}, {"金额", 3}}, {{"名称", "乙"}, {"数量", 1.5}, {"金额", 4.5}}});
        QCOMPARE(grid.footerText("名称"), QString("合计："));
        QCOMPARE(grid.footerText("数量"), QString("2.5"));
        QCOMPARE(grid.footerText("金额"), QString("7.50"));
        // Money cells are formatted like the money footer: 4.5 in row 1, column 2 displays as
        // "4.50".
        QCOMPARE(grid.model()->data(grid.model()->index(1, 2), Qt::DisplayRole).toString(), QString("4.50"));
        // With no rows the money sum is 0, shown as "0.00", and no row is current.
        grid.setRows({});
        QCOMPARE(grid.footerText("金额"), QString("0.00"));
        QCOMPARE(grid.currentRow(), -1);
    }

    // The test expects three things: the first click on a title sorts ascending, a second click on
    // the same title reverses the order, and a click on another title starts that column ascending
    // again. The new order is read back from model()->rows().
    void titleClickAlternatesOrder()
    {
        SumGrid grid;
        grid.setColumns({GridColumn::text("编号"), GridColumn::money("金额")});
        grid.setRows({{{"编号", "B"}, {"金额", 10}}, {{"编号", "A"}, {"金额", 2}}, {{"编号", "C"}, {"金额", 5}}});
        grid.setSortable(true);
        grid.show();
        // Joins the 编号 values of the model's rows in their current order, so "ACB" means A, C, B.
        auto order = [&] {
            QStringList codes;
            for (const QVariantMap& r : grid.model()->rows())
                codes << r.value("编号").toString();
            return codes.join("");
        };
        auto* header = grid.view()->horizontalHeader();
        emit header->sectionClicked(1);
        QCOMPARE(order(), QString("ACB")); // 2, 5, 10: numbers compare as numbers
        emit header->sectionClicked(1);
        QCOMPARE(order(), QString("BCA"));
        emit header->sectionClicked(0);
        QCOMPARE(order(), QString("ABC"));
    }

    void editableCellsReportEdits()
    {
        SumGrid grid;
        grid.setColumns({GridColumn::text("编号"), GridColumn::text("盘点数量").makeEditable()});
        grid.setRows({{{"编号", "A"}}});
        QSignalSpy edited(grid.model(), &RowsModel::edited);
        // Column 0 was not made editable, so setData on it is refused and emits nothing. The
        // edited spy therefore counts only the write to 盘点数量.
        QVERIFY(!grid.model()->setData(grid.model()->index(0, 0), "X", Qt::EditRole));
        QVERIFY(grid.model()->setData(grid.model()->index(0, 1), "7", Qt::EditRole));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(grid.model()->row(0).value("盘点数量").toString(), QString("7"));
    }

    // The test expects Return and keypad Enter to move focus to the next field. A field marked
    // with the handlesEnter property keeps focus and gets returnPressed itself, and a focused
    // button is still clicked by Return.
    void enterMovesLikeTab()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* a = new QLineEdit(&window);
        auto* b = new QLineEdit(&window);
        auto* own = new QLineEdit(&window);
        own->setProperty("handlesEnter", true);
        auto* button = new QPushButton("确定", &window);
        layout->addWidget(a);
        layout->addWidget(b);
        layout->addWidget(own);
        layout->addWidget(button);
        setEnterAsTab(&window);
        window.show();
        // Key clicks change focus only in an active window, so the test waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(own->hasFocus());
        QSignalSpy returned(own, &QLineEdit::returnPressed);
        QTest::keyClick(own, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
        QVERIFY(own->hasFocus());
        QSignalSpy clicked(button, &QPushButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }
};

XMPOS_TEST_MAIN(TestSumGrid)
#include "tst_sumgrid.moc"
