/*
 * Runs the main product window: a paged grid sorted by the Store with footer sums, a detail page
 * whose edits MasterBinder ties to the same rows, and buttons that open the pricing, printing,
 * import and code-generation windows. list() creates the MasterList on first use, and pages are
 * read through KeysetQuery. A search waits 150 ms, reads the first page in the background and is
 * dropped if a newer request has started (m_pageRequest); stale sums are dropped the same way
 * (m_sumsRequest). Actions that replace the rows or leave the window call resolvePending first, so
 * unsaved edits are saved or dropped.
 */
#include "masterdata/ui/spzlform.h"

#include "catalogue/inputcodes.h"
#include "masterdata/catalogueimport.h"
#include "masterdata/products.h"
#include "masterdata/ui/dypqform.h"
#include "masterdata/ui/dytmform.h"
#include "masterdata/ui/sampleforms.h"
#include "masterdata/ui/scsjform.h"
#include "masterdata/ui/spdrform.h"
#include "store/background.h"
#include "store/money.h"
#include "store/offthread.h"
#include "widgets/busydialog.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace xmpos {

TSpzlForm::TSpzlForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TSpzlForm");
    setWindowTitle("商品资料及条码、标签打印------点击表格各栏标题可按标题排序");
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    // TabFocus lets Tab or a function key reach a button, while a mouse click on it leaves focus
    // in the grid or edit.
    auto button = [&](const char* name, const QString& caption) {
        QPushButton* b = addButton(bar, name, caption);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    BitBtn3 = button("BitBtn3", "添加 F2");
    BitBtn4 = button("BitBtn4", "修改 F3");
    BitBtn5 = button("BitBtn5", "删除 F4");
    BitBtn9 = button("BitBtn9", "保存 F5");
    BitBtn7 = button("BitBtn7", "生成售价F6");
    BitBtn6 = button("BitBtn6", "打印 F7");
    BitBtn8 = button("BitBtn8", "打印条码F8");
    BitBtn1 = button("BitBtn1", "打印标签F9");
    BitBtn10 = button("BitBtn10", "导出Excel F10");
    BitBtn2 = button("BitBtn2", "关闭 Esc");
    bar->addStretch();
    layout->addLayout(bar);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel("快速查找:", this));
    syedit = new QLineEdit(this);
    syedit->setObjectName("syedit");
    strip->addWidget(syedit, 1);
    strip->addWidget(new QLabel("（商品条码、商品编码、名称、型号、规格、分类、厂家）", this));
    // The catalogue's own tools sit beside the search, so that the button
    // bar above still fits a 1024 pixel wide screen.
    BitBtn11 = addButton(strip, "BitBtn11", "拼音五笔F11");
    BitBtn12 = addButton(strip, "BitBtn12", "导入F12");
    for (QPushButton* b : {BitBtn11, BitBtn12})
        b->setFocusPolicy(Qt::TabFocus);
    layout->addLayout(strip);

    sppct = new QTabWidget(this);
    sppct->setObjectName("sppct");
    // The pages are created without a parent; addTab reparents them to the tab widget.
    spll = new QWidget;
    spll->setObjectName("spll");
    spmx = new QWidget;
    spmx->setObjectName("spmx");
    sppct->addTab(spll, "商品浏览");
    sppct->addTab(spmx, "商品资料");
    layout->addWidget(sppct, 1);

    auto* browse = new QVBoxLayout(spll);
    spzlgrid = new SumGrid(spll);
    spzlgrid->setObjectName("spzlgrid");
    spzlgrid->setColumns({GridColumn::text("编号", 104, "编号(条码)"),
                          GridColumn::text("商品编码", 70),
                          GridColumn::text("名称", 130),
                          GridColumn::text("型号", 50),
                          GridColumn::text("规格", 60),
                          GridColumn::text("分类", 56),
                          GridColumn::text("单位", 48).withFooter("合计："),
                          GridColumn::plain("仓库数量", 64).withSum(),
                          GridColumn::money("进价", 56),
                          GridColumn::money("库存金额", 72).withSum(),
                          GridColumn::money("售价", 56),
                          GridColumn::money("会员价", 56),
                          GridColumn::money("批发价", 56),
                          GridColumn::plain("库存上限", 64),
                          GridColumn::plain("库存下限", 64),
                          GridColumn::text("仓库名称", 90),
                          GridColumn::text("厂家", 160),
                          GridColumn::text("产地", 70),
                          GridColumn::text("拼音码", 80),
                          GridColumn::text("五笔码", 80),
                          GridColumn::text("备注", 120)});
    spzlgrid->setSortable(true);
    // The catalogue may hold a million products: the Store sorts it.
    spzlgrid->setSortRequest([this](const QString& field, Qt::SortOrder order) { sortBy(field, order); });
    browse->addWidget(spzlgrid, 1);
    // The binder is created before the detail edits because addEdit binds each edit to it.
    m_binder = new MasterBinder(spzlgrid, this);

    // The detail page: two columns of labelled edits, pickers beside three of them.
    auto* detail = new QGridLayout;
    int row = 0, col = 0;
    // Edits fill two per row, each using three grid columns (label, edit, picker slot), so the
    // fifth edit lands on row 2, grid column 0.
    auto addEdit = [&](const QString& label, const QString& field, const char* name = nullptr) {
        auto* edit = new QLineEdit(spmx);
        // An edit with no explicit name is named after its field.
        edit->setObjectName(name ? QString(name) : field);
        auto* caption = new QLabel(label, spmx);
        caption->setBuddy(edit);
        detail->addWidget(caption, row, col * 3, Qt::AlignRight);
        detail->addWidget(edit, row, col * 3 + 1);
        m_binder->bind(field, edit);
        if (++col == 2) {
            col = 0;
            ++row;
        }
        return edit;
    };
    // The picker goes in the cell right of its edit, found from that edit's grid position, so it
    // can only be added after the edit.
    auto picker = [&](QLineEdit* edit, const char* name) {
        auto* box = new QComboBox(spmx);
        box->setObjectName(name);
        box->setFixedWidth(24);
        box->setFocusPolicy(Qt::ClickFocus);
        box->view()->setMinimumWidth(160);
        const int index = detail->indexOf(edit);
        int r = 0, c = 0, rs = 0, cs = 0;
        detail->getItemPosition(index, &r, &c, &rs, &cs);
        detail->addWidget(box, r, c + 1);
        return box;
    };
    DBEdit1 = addEdit("编号：", "编号", "DBEdit1");
    DBEdit1->setToolTip("(条码)");
    addEdit("编码：", "商品编码");
    addEdit("名称：", "名称");
    addEdit("型号：", "型号");
    addEdit("规格：", "规格");
    fledit = addEdit("分类：", "分类", "fledit");
    // 分类 is the sixth edit, so it sits on row 2 at grid column 4, and its picker at column 5.
    splb = picker(fledit, "splb");
    dwedit = addEdit("单位：", "单位", "dwedit");
    spdw = picker(dwedit, "spdw");
    addEdit("仓库数量：", "仓库数量");
    addEdit("进价：", "进价");
    addEdit("售价：", "售价");
    addEdit("会员价：", "会员价");
    addEdit("批发价：", "批发价");
    addEdit("库存上限：", "库存上限");
    addEdit("库存下限：", "库存下限");
    ckmc = addEdit("仓库名称：", "仓库名称", "ckmc");
    spck = picker(ckmc, "spck");
    addEdit("厂家：", "厂家");
    addEdit("产地：", "产地");
    addEdit("供应商：", "供应商");
    addEdit("拼音码：", "拼音码");
    addEdit("五笔码：", "五笔码");
    addEdit("备注：", "备注");
    // The note uses the free picker slot beside 编号, which is the first edit at row 0, column 1.
    auto* codeNote = new QLabel("(条码)", spmx);
    detail->addWidget(codeNote, 0, 2);
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(4, 1);

    auto* nav = new QHBoxLayout;
    firstButton = new QPushButton("首笔 &T", spmx);
    priorButton = new QPushButton("上一笔 &P", spmx);
    nextButton = new QPushButton("下一笔 &N", spmx);
    lastButton = new QPushButton("末笔 &L", spmx);
    firstButton->setObjectName("firstButton");
    priorButton->setObjectName("priorButton");
    nextButton->setObjectName("nextButton");
    lastButton->setObjectName("lastButton");
    for (QPushButton* b : {firstButton, priorButton, nextButton, lastButton})
        nav->addWidget(b);
    nav->addStretch();
    auto* detailOuter = new QVBoxLayout(spmx);
    detailOuter->addLayout(detail);
    detailOuter->addLayout(nav);
    detailOuter->addStretch();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel("商品资料", StatusBar1), 1);
    StatusBar1->addWidget(new QLabel(QString(), StatusBar1), 1);
    StatusBar1->addWidget(new QLabel("点击表格各栏标题可按标题排序", StatusBar1), 2);
    layout->addWidget(StatusBar1);

    connect(BitBtn3, &QPushButton::clicked, this, &TSpzlForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TSpzlForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TSpzlForm::BitBtn5Click);
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, &TSpzlForm::BitBtn7Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TSpzlForm::BitBtn6Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TSpzlForm::BitBtn8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TSpzlForm::BitBtn1Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TSpzlForm::BitBtn10Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    bindKey(Qt::Key_F2, BitBtn3);
    bindKey(Qt::Key_F3, BitBtn4);
    bindKey(Qt::Key_F4, BitBtn5);
    bindKey(Qt::Key_F5, BitBtn9);
    bindKey(Qt::Key_F6, BitBtn7);
    bindKey(Qt::Key_F7, BitBtn6);
    bindKey(Qt::Key_F8, BitBtn8);
    bindKey(Qt::Key_F9, BitBtn1);
    bindKey(Qt::Key_F10, BitBtn10);
    bindKey(Qt::Key_Escape, BitBtn2);
    connect(BitBtn11, &QPushButton::clicked, this, &TSpzlForm::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TSpzlForm::BitBtn12Click);
    bindKey(Qt::Key_F11, BitBtn11);
    bindKey(Qt::Key_F12, BitBtn12);
    // Typed names carry their codes along; the name shown before each key
    // tells whether a code was made from it (textEdited comes first).
    connect(edit("名称"), &QLineEdit::textEdited, this, &TSpzlForm::nameEdited);
    // m_nameBefore follows every change, including ones made by code, so nameEdited still sees the
    // name as it was before the key.
    connect(edit("名称"), &QLineEdit::textChanged, this, [this](const QString& text) { m_nameBefore = text; });
    // BitBtn12Click calls this and treats a missing chooser or an empty path as a cancel.
    chooseImportFile = [](QWidget* parent) {
        return chooseOpenFile(parent, "导入商品资料", QDir::homePath(), "商品资料 (*.xlsx *.csv *.txt);;所有文件 (*)");
    };

    // move takes -2 for the first row, -1 for the prior, 1 for the next and 2 for the last.
    connect(firstButton, &QPushButton::clicked, this, [this] { move(-2); });
    connect(priorButton, &QPushButton::clicked, this, [this] { move(-1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { move(1); });
    connect(lastButton, &QPushButton::clicked, this, [this] { move(2); });
    connect(spzlgrid->view(), &QTableView::doubleClicked, this, &TSpzlForm::spzlgridDblClick);
    connect(splb, &QComboBox::activated, this, [this] { picked(splb, fledit, "分类"); });
    connect(spck, &QComboBox::activated, this, [this] { picked(spck, ckmc, "仓库名称"); });
    connect(spdw, &QComboBox::activated, this, [this] { picked(spdw, dwedit, "单位"); });
    // Single-shot and restarted on each change, so the background search runs 150 ms after the
    // last key.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(150);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { searchInBackground(); });
    // No search is started while m_loading is set.
    connect(syedit, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            SearchGoods();
    });
    // What is typed into a row moves the footer at once.
    connect(spzlgrid->model(), &QAbstractItemModel::dataChanged, this, [this] { showSums(); });
    connect(spzlgrid->model(), &QAbstractItemModel::rowsInserted, this, [this] { showSums(); });
    // Rows shown again (a new list, a save, a delete): the sums are asked for again.
    connect(spzlgrid->model(), &QAbstractItemModel::modelReset, this, [this] { requestSums(); });
}

TSpzlForm::~TSpzlForm() = default;

MasterList& TSpzlForm::list()
{
    // The list is built on first use; code that needs rows either calls list() first or tests
    // m_list.
    if (!m_list) {
        m_list = std::make_unique<MasterList>(products::makeList(store()));
        // The window outlives the Store object (a restore reopens it): the
        // list asks for the current one at each use.
        m_list->setStoreSource([this]() -> Store& { return store(); });
        // The binder gets the list once, when the list is created.
        m_binder->setList(m_list.get());
    }
    return *m_list;
}

void TSpzlForm::showField(const QString& field)
{
    // The page is switched first because the edit lives on the detail page, and a hidden widget
    // cannot take focus.
    sppct->setCurrentWidget(spmx);
    if (QLineEdit* e = m_binder->edit(field))
        e->setFocus(Qt::OtherFocusReason);
}

bool TSpzlForm::resolvePending()
{
    // Callers stop when this is false; the callback lets the binder bring forward the field it is
    // reporting.
    return m_binder->resolvePending(this, [this](const QString& f) { showField(f); });
}

void TSpzlForm::openLists()
{
    // Each picker is rebuilt from scratch, and index -1 leaves nothing chosen; picked ignores a
    // box with no current item.
    auto fill = [this](QComboBox* box, const QString& sql, const QString& field) {
        box->clear();
        for (const QVariantMap& r : store().rows(sql))
            box->addItem(r.value(field).toString());
        box->setCurrentIndex(-1);
    };
    fill(splb, "select * from goodslb order by 分类", "分类");
    fill(spck, "select * from whouse order by 仓库名称", "仓库名称");
    fill(spdw, "select * from goodsdw order by 单位", "单位");
}

void TSpzlForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The pickers and the first page are reloaded every time the window is shown.
    guarded([this] {
        openLists();
        openPage();
    });
}

void TSpzlForm::openPage()
{
    list();
    // A waiting delayed search is cancelled, since this load already uses the current search text.
    m_searchTimer->stop();
    ++m_pageRequest; // an older search still running in the background is dropped
    // Reads the first kPageSize rows for the search text, sort field and direction; further pages
    // come as the grid asks for them.
    m_list->loadPaged(products::pagedList(syedit->text(), m_sortField, m_descending), kPageSize);
    showList();
}

void TSpzlForm::showList() { m_binder->showRows(); }

void TSpzlForm::requestSums()
{
    // Sums need the query of a paged list, and there is none before the first openPage.
    if (!m_list || !m_list->isPaged())
        return;
    const int request = ++m_sumsRequest;
    // showSums does nothing until the answer to this request arrives, so earlier totals are not
    // adjusted with pending rows meanwhile.
    m_hasSums = false;
    const KeysetQuery q = m_list->pagedQuery();
    readInBackground<QVariantMap>(
        this, ctx().storePath(), [q](Store& s) { return products::listSums(s, q); },
        [this, request](QVariantMap sums) {
            // A newer request was made while this one ran, so this answer is stale.
            if (request != m_sumsRequest)
                return;
            m_sums = std::move(sums);
            m_hasSums = true;
            showSums();
        });
}

void TSpzlForm::showSums()
{
    if (!m_hasSums || !m_list)
        return;
    // Rows added or changed but not saved count as typed, as in the rows shown.
    Money stock = Money::fromDouble(m_sums.value("仓库数量").toDouble());
    for (int id : m_list->pendingIds())
        stock += Money::fromDouble(m_list->value(id, "仓库数量").toDouble()) -
                 Money::fromDouble(m_list->originalValue(id, "仓库数量").toDouble());
    // 库存金额 is shown as stored, without pending changes.
    spzlgrid->setFooterSums({{"仓库数量", stock.toDouble()}, {"库存金额", m_sums.value("库存金额")}});
}

void TSpzlForm::SearchGoods()
{
    guarded([this] {
        list();
        // If the user keeps unsaved edits, the search is not started.
        if (!resolvePending())
            return;
        m_searchTimer->start();
    });
}

void TSpzlForm::searchInBackground()
{
    // Each search takes a new number; openPage and later searches raise it too, so only the newest
    // answer is applied.
    const int request = ++m_pageRequest;
    const KeysetQuery q = products::pagedList(syedit->text(), m_sortField, m_descending);
    guarded([&] {
        readInBackground<QList<QVariantMap>>(
            this, ctx().storePath(), [q](Store& s) { return readKeysetPage(s, q, {}, kPageSize); },
            [this, request, q](QList<QVariantMap> page) {
                // An older answer is ignored, even though it finished reading.
                if (request != m_pageRequest)
                    return;
                guarded([&] {
                    // Changes typed meanwhile are saved or dropped first, as before a search.
                    if (!resolvePending())
                        return;
                    // The first page that was read replaces the rows, and q is kept for reading
                    // the pages after it.
                    m_list->setFirstPage(q, std::move(page), kPageSize);
                    showList();
                });
            });
    });
}

void TSpzlForm::sortBy(const QString& field, Qt::SortOrder order)
{
    guarded([&] {
        list();
        if (!resolvePending())
            return;
        m_sortField = field;
        // Qt's sort order becomes the Store's direction flag before the page is reread.
        m_descending = order == Qt::DescendingOrder;
        openPage();
    });
}

void TSpzlForm::BitBtn3Click()
{
    guarded([this] {
        list();
        // beginNew returns 0 when no new row was started, and the page is then left as it is.
        if (m_binder->beginNew(this, {}, [this](const QString& f) { showField(f); }) == 0)
            return;
        sppct->setCurrentWidget(spmx);
        DBEdit1->setFocus(Qt::OtherFocusReason);
    });
}

void TSpzlForm::BitBtn4Click()
{
    sppct->setCurrentWidget(spmx);
    // Without a list or a current row (id 0 or below), only the page and focus change.
    if (m_list && m_binder->currentId() > 0)
        m_list->beginEdit(m_binder->currentId());
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TSpzlForm::BitBtn5Click()
{
    const int id = m_binder->currentId();
    if (!m_list || id <= 0)
        return;
    if (!messages::ask(this, "您是否确定要删除这笔商品资料吗?"))
        return;
    guarded([this, id] {
        // The grid is redrawn from the list after the removal.
        m_list->remove(id);
        m_binder->showRows();
    });
}

bool TSpzlForm::BitBtn9Click()
{
    if (!m_binder->save(this, [this](const QString& f) { showField(f); }))
        return false;
    messages::show(this, "资料已保存!");
    return true;
}

void TSpzlForm::BitBtn7Click()
{
    // Pricing works on the stored products, so unsaved edits are resolved first; the page is
    // reloaded after the dialog closes, however it was closed.
    if (!resolvePending())
        return;
    app().get<TScsjForm>().exec();
    // The new prices show at once.
    guarded([this] { openPage(); });
}

void TSpzlForm::BitBtn6Click() { app().get<TspsjbForm>().exec(); }

void TSpzlForm::BitBtn8Click()
{
    auto& barcodes = app().get<TdytmForm>();
    // Without a list, an empty map is passed as the product.
    barcodes.setProduct(m_list ? m_list->row(m_binder->currentId()) : QVariantMap());
    barcodes.exec();
}

void TSpzlForm::BitBtn1Click()
{
    auto& tags = app().get<TDyPqForm>();
    // The tag window starts from the same search text as this grid.
    tags.setSearchText(syedit->text());
    tags.exec();
}

void TSpzlForm::BitBtn10Click()
{
    // The workbook holds the whole list, not just the pages read so far.
    guarded([this] {
        // The loop fetches until the model has nothing more, and the export runs with whatever
        // rows it holds once guarded returns.
        while (spzlgrid->model()->canFetchMore({}))
            spzlgrid->model()->fetchMore({});
    });
    ExportGridToExcel(this, *spzlgrid, "商品资料", exportHooks);
}

void TSpzlForm::nameEdited(const QString& name)
{
    const InputCodes& codes = InputCodes::instance();
    const QString before = m_nameBefore;
    QLineEdit* nameEdit = edit("名称");
    // Writing a code refreshes every box; the name box keeps its cursor so
    // the next character lands where the user is typing.
    const int cursor = nameEdit->cursorPosition();
    bool wrote = false;
    // The old name, new name and current code give the new code; when it equals the box, nothing
    // is written.
    const QString pinyin = codes.pinyinAfterRename(before, name, edit("拼音码")->text());
    if (pinyin != edit("拼音码")->text()) {
        m_binder->setValue("拼音码", pinyin);
        wrote = true;
    }
    const QString wubi = codes.wubiAfterRename(before, name, edit("五笔码")->text());
    if (wubi != edit("五笔码")->text()) {
        m_binder->setValue("五笔码", wubi);
        wrote = true;
    }
    // The cursor is restored only when a write may have reset the name box.
    if (wrote)
        nameEdit->setCursorPosition(cursor);
}

void TSpzlForm::reloadList()
{
    guarded([this] { openPage(); });
}

void TSpzlForm::BitBtn11Click()
{
    if (!resolvePending())
        return;
    const QString storePath = ctx().storePath();
    int pending = 0;
    // The count comes from the window's Store; the filling itself runs on a Store opened inside
    // the work.
    if (!guarded([&] { pending = inputcodes::pendingCount(store()); }))
        return;
    // With nothing to fill, the user is told and no work is started.
    if (pending == 0) {
        messages::show(this, "所有商品都已有拼音码和五笔码。");
        return;
    }
    if (!messages::ask(this, QString("有 %1 个商品的拼音码或五笔码为空，是否按商品名称生成?\n（已有的拼音码、五笔码不会改变）")
                                 .arg(pending)))
        return;
    int changed = 0;
    bool usable = true;
    const bool done = guarded([&] {
        BusyDialog busy(this, "正在生成拼音码、五笔码，请稍候……");
        busy.setRange(0, pending);
        runOffThread(
            [&](const Progress& progress) {
                const InputCodes& codes = InputCodes::instance();
                // usable is recorded in the work and judged only after it ends; fillEmpty runs in
                // either case.
                usable = codes.hasPinyin() || codes.hasWubi();
                // A connection belongs to the thread that opened it.
                const std::unique_ptr<Store> own = Store::open(storePath);
                changed = inputcodes::fillEmpty(*own, codes, progress);
            },
            [&busy](int n) { busy.setValue(n); });
    });
    if (!done)
        return;
    if (!usable) {
        messages::warn(this, "本机没有拼音和五笔数据，无法生成拼音码、五笔码（见帮助中的“商品资料”一节）。");
        return;
    }
    // The list is reloaded so the new codes show in the grid.
    reloadList();
    messages::show(this, QString("已为 %1 个商品生成拼音码、五笔码。").arg(changed));
}

void TSpzlForm::BitBtn12Click()
{
    if (!resolvePending())
        return;
    const QString path = chooseImportFile ? chooseImportFile(this) : QString();
    if (path.isEmpty())
        return;
    catalogue::SourceTable table;
    QString failure;
    {
        BusyDialog busy(this, "正在读取文件，请稍候……");
        runOffThread([&](const Progress&) {
            try {
                table = catalogue::readFile(path);
            } catch (const ImportError& e) {
                failure = e.message();
            }
        });
    }
    if (!failure.isEmpty()) {
        messages::warn(this, failure);
        return;
    }
    // A negative headerIndex is treated as a file with no content.
    if (table.headerIndex() < 0) {
        messages::warn(this, "文件中没有任何内容!");
        return;
    }
    auto& dialog = app().get<TSpdrForm>();
    dialog.setSource(path, table);
    if (dialog.exec() == QDialog::Accepted) {
        reloadList();
        // After an accepted import the pickers are refilled too, so they match the Store again.
        guarded([this] { openLists(); });
    }
}

void TSpzlForm::spzlgridDblClick() { sppct->setCurrentWidget(spmx); }

void TSpzlForm::picked(QComboBox* picker, QLineEdit* edit, const QString& field)
{
    const int id = m_binder->currentId();
    // A picked value needs a current row and a chosen item.
    if (!m_list || id <= 0 || picker->currentIndex() < 0)
        return;
    // The row is put into editing and focus moves to the picker's edit before the value is set.
    m_list->beginEdit(id);
    edit->setFocus(Qt::OtherFocusReason);
    m_binder->setValue(field, picker->currentText());
}

void TSpzlForm::move(int step)
{
    const int rows = spzlgrid->rowCount();
    if (rows == 0)
        return;
    // With no current row (-1), moving starts from row 0; with 10 rows and the current row at 9,
    // next stays on 9.
    const int cur = std::max(0, spzlgrid->currentRow());
    int target = cur;
    switch (step) {
    case -2:
        target = 0;
        break;
    case -1:
        target = std::max(0, cur - 1);
        break;
    case 1:
        target = std::min(rows - 1, cur + 1);
        break;
    // Any step other than -2, -1 and 1 goes to the last row.
    default:
        target = rows - 1;
        break;
    }
    spzlgrid->setCurrentRow(target);
}

void TSpzlForm::done(int result)
{
    // While the user keeps unsaved edits, the window does not close.
    if (!resolvePending())
        return;
    PosWindow::done(result);
}

} // namespace xmpos
