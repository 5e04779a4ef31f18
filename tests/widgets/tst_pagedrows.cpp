// The rows model under Qt's model tester: plain rows, pages fetched as the
// view asks, sorting and edits keep the model's promises to its views.

#include "testsupport.h"

#include "widgets/sumgrid.h"

#include <QAbstractItemModelTester>
#include <QTableView>

using namespace xmpos;

namespace {

QList<QVariantMap> numbered(int from, int count)
{
    QList<QVariantMap> rows;
    for (int i = from; i < from + count; ++i)
        rows.append({{"编号", QString("%1").arg(i, 5, 10, QChar('0'))}, {"金额", i * 0.5}});
    return rows;
}

} // namespace

class TestPagedRows : public QObject {
    Q_OBJECT
private slots:
    void pagesArriveUntilTheEnd()
    {
        RowsModel model;
        model.setColumns({GridColumn::text("编号"), GridColumn::money("金额").makeEditable()});
        const int total = 250;
        int fetches = 0;
        const RowsModel::PageFetcher more = [&](int offset, int count) {
            ++fetches;
            return numbered(offset, qMin(count, total - offset));
        };
        model.setPagedRows(numbered(0, 100), more, 100);
        QCOMPARE(model.rowCount(), 100);
        QCOMPARE(fetches, 0);

        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), total);
        QCOMPARE(model.row(total - 1).value("编号").toString(), QString("00249"));
        // 100 + 100 + 50: the short page says it was the last.
        QCOMPARE(fetches, 2);

        // The tester reads the model as a view would and fetches what is left
        // itself, so it watches the inserted pages too.
        RowsModel paged;
        paged.setColumns(model.columns());
        paged.setPagedRows(numbered(0, 100), more, 100);
        QAbstractItemModelTester tester(&paged, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(paged.rowCount(), total);

        QVERIFY(paged.setData(paged.index(3, 1), "7.25", Qt::EditRole));
        QCOMPARE(paged.row(3).value("金额").toDouble(), 7.25);
        paged.sort(1, Qt::DescendingOrder);
        QCOMPARE(paged.row(0).value("编号").toString(), QString("00249"));
        paged.setRows(numbered(0, 3));
        QCOMPARE(paged.rowCount(), 3);
        QVERIFY(!paged.canFetchMore({}));
    }

    void aViewScrollingToTheEndFetches()
    {
        SumGrid grid;
        grid.setColumns({GridColumn::text("编号", 80), GridColumn::money("金额", 80)});
        grid.resize(300, 200);
        grid.setPagedRows(numbered(0, 50), [](int offset, int count) { return numbered(offset, qMin(count, 120 - offset)); },
                          50);
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        for (int i = 0; i < 10 && grid.model()->rowCount() < 120; ++i) {
            grid.view()->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(grid.model()->rowCount(), 120);
    }
};

XMPOS_TEST_MAIN(TestPagedRows)
#include "tst_pagedrows.moc"
