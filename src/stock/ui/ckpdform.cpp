/*
 * Runs the stocktake window over a SumGrid whose pages load as it scrolls. Opening, F2 and F5 each
 * start a new count: the first page shows empty counts at once, and m_countsToClear marks that the
 * Store still holds the old ones. Each later Store access (edits, later pages, relist, apply,
 * print) calls clearCounts() first, so stale counts go before anything reads or writes them.
 * Sorting re-reads keyset pages from the Store. The footer sum is read in the background and
 * dropped if a newer listing has begun. Apply and print first read every remaining page.
 */
#include "stock/ui/ckpdform.h"

#include "print/printerror.h"
#include "store/background.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/reportpreview.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// Background of the editable count column.
const QColor kTyped("#ccffcc");

QComboBox* choiceBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(140);
    return box;
}

// Refills a choice list, keeping the choice when it is still offered; the
// empty first entry means any.
void refill(QComboBox* box, const QStringList& items)
{
    // findText gives -1 when the old choice is gone; max turns that into 0, the empty entry.
    const QString chosen = box->currentText();
    box->clear();
    box->addItem(QString());
    box->addItems(items);
    box->setCurrentIndex(std::max(0, box->findText(chosen)));
}

} // namespace

TckpdForm::TckpdForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TckpdForm");
    setWindowTitle("商品库存及盘点-------点击表格各栏标题可按标题排序");
    setWindowState(windowState() | Qt::WindowMaximized);

    sfl = choiceBox(this, "sfl");
    sck = choiceBox(this, "sck");
    BitBtn1 = new QPushButton("库存查询F2", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("更新库存F3", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton("打印盘点表F4", this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn4 = new QPushButton("关闭Esc", this);
    BitBtn4->setObjectName("BitBtn4");
    BitBtn5 = new QPushButton("全部商品F5", this);
    BitBtn5->setObjectName("BitBtn5");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("商品类别：", this));
    top->addWidget(sfl);
    top->addSpacing(16);
    top->addWidget(new QLabel("仓库：", this));
    top->addWidget(sck);
    top->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn5, BitBtn2, BitBtn3, BitBtn4})
        top->addWidget(b);

    DBGridEh1 = new SumGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    // Only 仓库名称 and 盘点数量 are editable, and their edits reach edited().
    DBGridEh1->setColumns({
        GridColumn::text("编号", 100),
        GridColumn::text("名称", 140),
        GridColumn::text("型号", 50),
        GridColumn::text("规格", 60),
        GridColumn::text("分类", 64, "商品类别"),
        GridColumn::text("单位", 48).withFooter("合计："),
        GridColumn::text("仓库名称", 64).makeEditable(),
        GridColumn::plain("仓库数量", 64, "库存数量").withSum(),
        GridColumn::text("盘点数量", 72).makeEditable().withBackground(kTyped),
    });
    DBGridEh1->setSortable(true);
    // The listing may hold a million products: the Store sorts it.
    DBGridEh1->setSortRequest([this](const QString& field, Qt::SortOrder order) {
        // The cell being typed is committed first, so it is written before the listing is re-read.
        DBGridEh1->commitEdit();
        m_sortField = field;
        m_descending = order == Qt::DescendingOrder;
        relist();
    });
    DBGridEh1->setEnterMovesDown(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGridEh1, 1);

    showSheet = [this](const print::Report& r) { previewReport(this, r); };

    // Choosing a category or warehouse starts a new count, keeping the all-products switch as it
    // is.
    connect(sfl, &QComboBox::activated, this, [this] { BitBtn1Click(); });
    connect(sck, &QComboBox::activated, this, [this] { BitBtn1Click(); });
    // F2 lists only products with stock; F5 sets the switch the other way.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        m_allProducts = false;
        BitBtn1Click();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1->model(), &RowsModel::edited, this,
            [this](int row, const QString& field, const QVariant& value) { edited(row, field, value); });
    bindKey(Qt::Key_F2, BitBtn1);
    bindKey(Qt::Key_F3, BitBtn2);
    bindKey(Qt::Key_F4, BitBtn3);
    bindKey(Qt::Key_F5, BitBtn5);
    bindKey(Qt::Key_Escape, BitBtn4);
    setEnterAsTab(this);
}

// Empty box text means any category or any warehouse.
stocktake::Filter TckpdForm::filter() const { return {sfl->currentText(), sck->currentText(), m_allProducts}; }

void TckpdForm::BitBtn5Click()
{
    m_allProducts = true;
    BitBtn1Click();
}

void TckpdForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // Reset so the count begun below counts as the opening, which closes the window if its counts
    // cannot be emptied.
    m_opened = false;
    // Every opening lists the products with stock; F5 lists them all.
    m_allProducts = false;
    fillChoices();
    BitBtn1Click();
    // Counts are typed down the count column from the first product (the
    // focus first, so that the cell's editor keeps it).
    DBGridEh1->view()->setFocus();
    // Only with rows, as an empty listing has no cell to select.
    if (DBGridEh1->rowCount() > 0)
        DBGridEh1->view()->setCurrentIndex(DBGridEh1->model()->index(0, DBGridEh1->model()->columnOf("盘点数量")));
}

void TckpdForm::fillChoices()
{
    guarded([this] {
        refill(sfl, stocktake::categories(store()));
        refill(sck, stocktake::warehouses(store()));
    });
}

void TckpdForm::BitBtn1Click()
{
    // A new count: the listing shows its counts empty at once; emptying them
    // in the Store means reading the whole catalogue, which waits until the
    // page is on the screen, and comes before anything else touches the list.
    m_countsToClear = true;
    // openPage runs while m_countsToClear is set, so its first page shows the counts blanked in
    // memory.
    guarded([this] { openPage(); });
    // The first call after showEvent sees m_opened false and is the opening; later calls from the
    // visible window are not.
    const bool opening = !isVisible() || !m_opened;
    m_opened = true;
    // A zero timer defers the emptying until after the page is painted.
    QTimer::singleShot(0, this, [this, opening] {
        // A window that cannot begin its count as it opens (another station
        // holds the Store) says why and closes again.
        if (!guarded([this] { clearCounts(); }) && opening)
            reject();
    });
}

void TckpdForm::clearCounts()
{
    if (!m_countsToClear)
        return;
    stocktake::clearCounts(store());
    // Cleared only after the Store update succeeds, so a failed emptying is tried again on the
    // next access.
    m_countsToClear = false;
}

void TckpdForm::relist()
{
    guarded([this] {
        // Emptying comes before the read, so the page shows the counts as the Store holds them
        // afterwards.
        clearCounts();
        openPage();
    });
}

void TckpdForm::openPage()
{
    const KeysetQuery q = stocktake::pagedList(filter(), m_sortField, m_descending);
    QList<QVariantMap> first = readKeysetPage(store(), q, {}, kPageSize);
    // While the Store still holds old counts, the rows are blanked in memory to match what the
    // emptying will leave.
    if (m_countsToClear)
        for (QVariantMap& r : first)
            r.insert("盘点数量", QString());
    // Where the next page starts: the last row as read, whatever is typed into it since.
    auto last = std::make_shared<QVariantMap>(first.isEmpty() ? QVariantMap() : first.last());
    // A full first page means more may follow; a short page ends the listing.
    const bool more = first.size() >= kPageSize;
    DBGridEh1->setPagedRows(
        std::move(first),
        [this, q, last](int, int count) {
            QList<QVariantMap> page;
            guarded([&] {
                clearCounts();
                // After clearCounts the Store's counts are already empty, so later pages need no
                // blanking.
                page = readKeysetPage(store(), q, *last, count);
            });
            // An empty or failed page leaves the start of the next page where it was.
            if (!page.isEmpty())
                *last = page.last();
            return page;
        },
        kPageSize, more);
    // Each listing takes a new request number; a sum arriving after a newer listing has begun
    // fails the check below and is dropped.
    const int request = ++m_sumsRequest;
    // q is copied into the reader, so the sum covers the same filter as the pages.
    readInBackground<QVariantMap>(
        this, ctx().storePath(), [q](Store& s) { return stocktake::listSums(s, q); },
        [this, request](QVariantMap sums) {
            if (request == m_sumsRequest)
                DBGridEh1->setFooterSums(sums);
        });
}

void TckpdForm::readAll()
{
    // Fetches until the model reports nothing more, which can mean the whole catalogue.
    while (DBGridEh1->model()->canFetchMore({}))
        DBGridEh1->model()->fetchMore({});
}

void TckpdForm::edited(int row, const QString& field, const QVariant& value)
{
    const QString code = DBGridEh1->model()->row(row).value("编号").toString();
    const QString text = value.toString().trimmed();
    const bool written = guarded([&] {
        clearCounts();
        // Edits to other fields write nothing to the Store but still count as written.
        if (field == "盘点数量")
            stocktake::setCount(store(), code, text);
        else if (field == "仓库名称")
            stocktake::setWarehouse(store(), code, text);
    });
    // The grid shows the trimmed text only when the Store write succeeded.
    if (written)
        DBGridEh1->model()->setValue(row, field, text);
}

bool TckpdForm::BitBtn2Click()
{
    // The cell being typed is committed so that its count is in the Store before apply reads the
    // counts.
    DBGridEh1->commitEdit();
    // If stale counts cannot be emptied, it stops here, before asking, since apply would otherwise
    // use them.
    if (!guarded([this] { clearCounts(); }))
        return false;
    if (!messages::ask(this, "您是否确定要将库存数量更新为盘点数量吗?"))
        return false;
    try {
        // filter() is read now, so the category and warehouse chosen at this moment bound which
        // counts apply.
        stocktake::apply(store(), filter());
    } catch (const stocktake::BadCount& bad) {
        messages::warn(this, bad.message());
        // Every page is read so the product with the bad count can be found however far down it
        // is.
        readAll();
        const QList<QVariantMap>& rows = DBGridEh1->model()->rows();
        // There is no break, so with repeated codes the last match becomes current.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value("编号").toString() == bad.code())
                DBGridEh1->setCurrentRow(i);
        return false;
    } catch (const StoreError& e) {
        messages::storeError(this, e);
        return false;
    }
    // relist shows the new stock; the counts are already empty in the Store.
    relist();
    messages::show(this, "库存数量已经更新为盘点数量!");
    return true;
}

void TckpdForm::BitBtn3Click()
{
    DBGridEh1->commitEdit();
    // The result is not checked, so the sheet is built even when the emptying fails.
    guarded([this] { clearCounts(); });
    // The sheet lists every product of the listing, not just the pages read.
    readAll();
    guarded([&] {
        // Uses ckpdb.fr3 from the program folder, or the built-in layout when none is there.
        print::Report r = print::Report::loadOrBuiltIn(ctx().programDir(), "ckpdb.fr3");
        r.setText("ck", sck->currentText());
        r.setText("zdr", ctx().session().operatorId);
        // The rows are those in the grid, so the typed counts and the current sort appear on the
        // sheet.
        r.setRows("ckpdbdst", DBGridEh1->model()->rows());
        r.setNow(ctx().clock().now());
        showSheet(r);
    });
}

} // namespace xmpos
