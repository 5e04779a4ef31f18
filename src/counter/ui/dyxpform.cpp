/*
 * Reprints the receipt of a committed sale. The upper grid lists sales in pages of 200, and moving
 * its cursor loads that sale's lines into the lower grid, with quantity and amount sums in the
 * footer. F2 prints the sale under the cursor. When a receipt printer is configured, it goes there
 * as a text stream. Otherwise it goes through a report layout, and the value that print returns is
 * kept as the last PDF. The lists and the shop parameters are read again each time the window is
 * shown, and the shop parameters feed the receipt texts on both print paths.
 */
#include "counter/ui/dyxpform.h"

#include "counter/reprint.h"
#include "devices/receiptprinter.h"
#include "documents/workinglines.h"
#include "print/printerror.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

// The sales grid takes three parts of the height and the lines grid two, with the buttons in a row
// underneath.
TDyxpForm::TDyxpForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle(QStringLiteral("打印销售小票"));
    resize(900, 600);

    m_sales = new SumGrid(this);
    m_sales->setObjectName("DBGridEh1");
    m_sales->setColumns({GridColumn::text("日期", 85), GridColumn::text("时间", 70), GridColumn::text("单据编号", 125),
                         GridColumn::money("单据金额", 70, QStringLiteral("合计金额")), GridColumn::money("折后金额", 70),
                         GridColumn::money("来款金额", 70), GridColumn::money("找回金额", 70),
                         GridColumn::plain("合计数量", 70), GridColumn::text("客户", 70), GridColumn::text("工号", 70)});

    m_lines = new SumGrid(this);
    m_lines->setObjectName("DBGridEh2");
    // In the footer, the 单位 column carries the "合计：" caption and the 数量 and 金额 columns are summed;
    // showLines supplies those sums.
    m_lines->setColumns({GridColumn::text("编号", 115), GridColumn::text("名称", 100), GridColumn::text("型号", 50),
                         GridColumn::text("规格", 50), GridColumn::text("单位", 50).withFooter(QStringLiteral("合计：")),
                         GridColumn::plain("数量", 50).withSum(), GridColumn::money("售价", 50),
                         GridColumn::money("金额", 70).withSum(), GridColumn::plain("折扣", 50)});

    m_print = new QPushButton(QStringLiteral("打印小票F2"), this);
    m_print->setObjectName("BitBtn1");
    m_close = new QPushButton(QStringLiteral("关闭Esc"), this);
    m_close->setObjectName("BitBtn2");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sales, 3);
    layout->addWidget(m_lines, 2);
    layout->addLayout(buttons);

    // showLines gets the new row, which can be -1 when the sales grid has no current row.
    connect(m_sales, &SumGrid::currentRowChanged, this, &TDyxpForm::showLines);
    connect(m_print, &QPushButton::clicked, this, &TDyxpForm::printReceipt);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F2, m_print);
    bindKey(Qt::Key_Escape, m_close);
}

void TDyxpForm::showEvent(QShowEvent* event)
{
    // The base class's show handling runs before the lists are read.
    PosWindow::showEvent(event);
    openLists();
}

void TDyxpForm::openLists()
{
    // Read on every opening: the sale just committed is the one a cashier
    // most often needs again.
    guarded([this] {
        constexpr int kPage = 200;
        // The first page of 200 is read at once. The grid calls the lambda with an offset and
        // count for each further page. If a later read fails inside guarded, rows stays empty and
        // the grid gets an empty page.
        m_sales->setPagedRows(counter::reprintSalesPage(store(), 0, kPage), [this](int offset, int count) {
            QList<QVariantMap> rows;
            guarded([&] { rows = counter::reprintSalesPage(store(), offset, count); });
            return rows;
        }, kPage);
        // The shop parameters are kept for the receipt texts of both print paths, so they are as
        // fresh as the last opening.
        m_shop = counter::shopParameters(store());
    });
}

void TDyxpForm::showLines(int row)
{
    guarded([&] {
        // With no current row, no number is looked up and no lines are read, so the lines grid is
        // emptied.
        const QString number = row >= 0 ? m_sales->model()->row(row).value("单据编号").toString() : QString();
        const QList<QVariantMap> lines = row >= 0 ? counter::reprintLines(store(), number) : QList<QVariantMap>();
        m_lines->setRows(lines);
        // The footer adds up the lines as they are shown and printed.
        const LineTotals totals = lineTotals(lines);
        m_lines->setFooterSums({{"数量", totals.quantity.toDouble()}, {"金额", totals.amount.toDouble()}});
    });
}

print::Report TDyxpForm::receipt()
{
    const QVariantMap sale = m_sales->currentRecord();
    // The layout is loaded from the program directory on each call. A missing layout surfaces here
    // as the PrintError the header mentions.
    print::Report report = print::Report::load(ctx().programDir(), counter::kReprintLayout);
    report.setTexts(counter::receiptTexts(sale, m_shop));
    // The lines are read from the store again rather than taken from the lower grid.
    report.setRows(counter::kReprintDataset, counter::reprintLines(store(), sale.value("单据编号").toString()));
    // The receipt carries the time of this print, taken from the application clock, not the sale's
    // own time.
    report.setNow(ctx().clock().now());
    return report;
}

void TDyxpForm::printReceipt()
{
    // Without a selected sale, neither the receipt printer nor the report path is used.
    if (m_sales->currentRow() < 0) {
        messages::show(this, QStringLiteral("没有可以打印的销售单。"));
        return;
    }
    guarded([this] {
        const Settings& settings = ctx().settings();
        // A configured receipt printer wins. The report path is skipped, so lastPdf keeps whatever
        // the previous report print left.
        if (!settings.receiptPrinter.isEmpty()) {
            // The thermal printer of the checkout prints its copies too.
            const QVariantMap sale = m_sales->currentRecord();
            const devices::ReceiptContent content{
                counter::receiptTexts(sale, m_shop),
                counter::reprintLines(store(), sale.value("单据编号").toString())};
            const QString failure = devices::sendToReceiptPrinter(
                settings.receiptPrinter, devices::receiptStream(content, settings.receiptWidth, false));
            // An empty failure text means the stream was sent; any other text is shown to the
            // cashier as an error.
            if (!failure.isEmpty())
                messages::error(this, failure);
            return;
        }
        // Reached only when no receipt printer is set.
        m_lastPdf = receipt().print(ctx().settings());
    });
}

} // namespace xmpos
