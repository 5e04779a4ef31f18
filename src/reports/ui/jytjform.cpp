/*
 * Shows the business overview for one period and warehouse. Seven small grids each hold a single
 * row of totals: sales, sales returns, purchases, purchase returns, transfers, write-offs and
 * stock. A large read-only edit shows the overall profit, and any notes from the computation
 * appear in red beside it. The grids are built once in the constructor and found again by caption
 * through m_grids. BitBtn1Click computes the overview off the window thread and then fills every
 * grid from it.
 */
#include "reports/ui/jytjform.h"

#include "store/numbers.h"
#include "widgets/sumgrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {
namespace {

QList<GridColumn> columnsFor(const QStringList& fields)
{
    QList<GridColumn> c;
    // Only the quantity column is plain; every other field, 库存金额 included, is shown as money.
    for (const QString& f : fields)
        c << (f == "合计数量" ? GridColumn::plain(f, 64) : GridColumn::money(f, 64));
    return c;
}

} // namespace

TJytjForm::TJytjForm(AppWindows& app, QWidget* parent)
    : StatsWindow(app, QStringLiteral("经营情况和合计利润统计"), false, parent)
{
    addWarehouseInput();
    addPeriodInputs();
    addButtons();

    const QStringList saleFields = {"合计数量", "合计金额", "折后金额", "合计成本", "欠款金额", "还款金额"};
    const QStringList purchaseFields = {"合计数量", "合计金额", "折后金额", "欠款金额", "还款金额"};
    const QStringList moveFields = {"合计数量", "合计金额"};
    // Sales and sales returns share one column set, and purchases and purchase returns share
    // another. Each caption serves as its grid's object name and as its key in m_grids.
    const QList<std::pair<QString, QStringList>> grids = {
        {"销售汇总", saleFields},         {"销售退货汇总", saleFields}, {"商品入库汇总", purchaseFields},
        {"入库退货汇总", purchaseFields}, {"商品调拨汇总", moveFields}, {"商品报废汇总", moveFields},
        {"商品库存汇总", {"合计数量", "库存金额"}}};
    auto* area = new QGridLayout;
    int i = 0;
    for (const auto& [caption, fields] : grids) {
        auto* box = new QGroupBox(caption, this);
        auto* grid = new SumGrid(box);
        grid->setObjectName(caption);
        grid->setColumns(columnsFor(fields));
        grid->setMinimumHeight(84); // the titles, the row of sums and the footer
        // One row of sums: nothing to scroll to when the window is as wide as the screen.
        grid->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* boxLayout = new QVBoxLayout(box);
        // Thin margins: two boxes side by side show all six columns on a 1024 pixel wide screen.
        boxLayout->setContentsMargins(4, 4, 4, 4);
        boxLayout->addWidget(grid);
        // Boxes go two to a row: box i sits at row i / 2, column i % 2. So the seventh, the stock
        // box, sits alone at row 3, column 0.
        area->addWidget(box, i / 2, i % 2);
        m_grids.insert(caption, grid);
        ++i;
    }
    body()->addLayout(area, 1);

    m_hjedit = new QLineEdit(this);
    m_hjedit->setObjectName("hjedit");
    m_hjedit->setReadOnly(true);
    m_hjedit->setAlignment(Qt::AlignRight);
    m_hjedit->setFocusPolicy(Qt::NoFocus);
    QFont big = m_hjedit->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_hjedit->setFont(big);
    m_hjedit->setMaximumWidth(240);
    m_note = new QLabel(this);
    m_note->setObjectName("cbnote");
    m_note->setStyleSheet("color: red");
    auto* profit = new QHBoxLayout;
    profit->addWidget(new QLabel(QStringLiteral("合计利润："), this));
    profit->addWidget(m_hjedit);
    profit->addWidget(m_note, 1);
    body()->addLayout(profit);
    auto* status = new QLabel(QStringLiteral("合计利润=(销售折后金额-销售成本) - (退货折后金额-退货成本) - 报废金额"), this);
    status->setObjectName("StatusBar1");
    status->setFrameShape(QFrame::StyledPanel);
    body()->addWidget(status);
}

bool TJytjForm::BitBtn1Click()
{
    reports::Period period;
    if (!readPeriod(period))
        return false;
    const QString ck = warehouse();
    reports::Overview o;
    // When the computation fails, every grid and the profit keep what they showed, and the method
    // returns false.
    if (!compute([&](Store& s) { o = reports::computeOverview(s, period, ck); }))
        return false;
    // These captions must match the ones used in the constructor; otherwise value() returns a null
    // pointer.
    m_grids.value("销售汇总")->setRows({o.sales});
    m_grids.value("销售退货汇总")->setRows({o.salesReturns});
    m_grids.value("商品入库汇总")->setRows({o.purchases});
    m_grids.value("入库退货汇总")->setRows({o.purchaseReturns});
    m_grids.value("商品调拨汇总")->setRows({o.transfers});
    m_grids.value("商品报废汇总")->setRows({o.writeOffs});
    m_grids.value("商品库存汇总")->setRows({o.stock});
    m_hjedit->setText(formatMoney(o.profit));
    // The notes are joined with single spaces into the one red label, and an empty list clears it.
    m_note->setText(o.notes.join(' '));
    return true;
}

} // namespace xmpos
