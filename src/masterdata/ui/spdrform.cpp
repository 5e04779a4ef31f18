/*
 * Shows a file of products that has already been read, so the user can map its columns to
 * catalogue fields, then checks and imports it. setSource fills the label, a preview of up to 20
 * rows after the header, and one picker per field listing the file's columns, preselected from
 * catalogue::guessMapping. BitBtn1Click turns the pickers into a Mapping, runs catalogue::check on
 * a Store opened inside the off-thread work, lists the problem rows, asks, then runs
 * catalogue::write the same way. done drops the table, so setSource must come before each exec.
 */
#include "masterdata/ui/spdrform.h"

#include "catalogue/inputcodes.h"
#include "store/offthread.h"
#include "store/store.h"
#include "widgets/busydialog.h"
#include "widgets/messages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// Rows previewed below the header; the same span is scanned for the widest row.
constexpr int kPreviewRows = 20;

// Spreadsheet letters from a 0-based index in bijective base 26: 0 gives A, 25 gives Z; 26 starts
// with i=27, so (27-1)%26=0 gives A, then i=1 gives another A, making AA.
QString columnName(int index)
{
    QString name;
    for (int i = index + 1; i > 0; i = (i - 1) / 26)
        name.prepend(QChar(u'A' + (i - 1) % 26));
    return name;
}

QString formatCaption(const QString& format)
{
    // Any format other than xlsx is shown as CSV, with the format string given as its encoding.
    return format == "xlsx" ? QString("Excel 工作簿") : QString("CSV 文本，%1 编码").arg(format);
}

} // namespace

TSpdrForm::TSpdrForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TSpdrForm");
    setWindowTitle("导入商品资料");
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);

    wjlabel = new QLabel(this);
    wjlabel->setObjectName("wjlabel");
    layout->addWidget(wjlabel);

    ylgrid = new QTableWidget(this);
    ylgrid->setObjectName("ylgrid");
    ylgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ylgrid->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(ylgrid, 2);

    auto* maps = new QGridLayout;
    const QStringList fields = catalogue::fields();
    // Five fields go on each grid row, and each field's label and box take two columns: field 7
    // lands on row 7/5=1, columns 4 and 5.
    for (int i = 0; i < fields.size(); ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName("dy_" + fields.at(i));
        auto* label = new QLabel(catalogue::caption(fields.at(i)) + "：", this);
        label->setBuddy(box);
        maps->addWidget(label, i / 5, (i % 5) * 2, Qt::AlignRight);
        maps->addWidget(box, i / 5, (i % 5) * 2 + 1);
        // m_pickers is keyed by field name, so setSource and mapping walk it in key order, not in
        // on-screen order.
        m_pickers.insert(fields.at(i), box);
    }
    layout->addLayout(maps);

    auto* choice = new QHBoxLayout;
    czcl = new QComboBox(this);
    czcl->setObjectName("czcl");
    // Index 1 means update; BitBtn1Click reads the index as a number, so the order of these two
    // items matters.
    czcl->addItems({"跳过已有编号的商品", "用文件中的资料更新已有编号的商品"});
    auto* choiceLabel = new QLabel("编号已存在时：", this);
    choiceLabel->setBuddy(czcl);
    choice->addWidget(choiceLabel);
    choice->addWidget(czcl);
    choice->addStretch();
    layout->addLayout(choice);

    layout->addWidget(new QLabel("不能导入的行：", this));
    wtlb = new QListWidget(this);
    wtlb->setObjectName("wtlb");
    layout->addWidget(wtlb, 1);

    auto* bar = new QHBoxLayout;
    std::tie(BitBtn1, BitBtn2) = addOkClose(bar, [this] { BitBtn1Click(); });
    BitBtn1->setText("导入 F2");
    bar->addStretch();
    layout->addLayout(bar);
}

void TSpdrForm::setSource(const QString& path, const catalogue::SourceTable& table)
{
    m_path = path;
    m_table = table;
    // A result from an earlier import is cleared along with the problem list, so result() belongs
    // to this file only.
    m_result = {};
    wtlb->clear();
    const int header = table.headerIndex();
    // Every row after the header counts as data: 12 rows with the header at index 1 give 10; with
    // no header (index below 0) the count is 0.
    const int dataRows = header < 0 ? 0 : int(table.rows.size()) - header - 1;
    wjlabel->setText(QString("文件：%1（%2，标题行下共 %3 行）")
                         .arg(QFileInfo(path).fileName(), formatCaption(table.format))
                         .arg(dataRows));

    const QStringList titles = table.header();
    // There are as many columns as the wider of the header and the previewed rows, so cells past
    // the last title still get a column.
    int columns = titles.size();
    // When headerIndex is negative, i starts below 1 and the i >= 1 test ends the loop at once.
    for (int i = header + 1; i >= 1 && i < table.rows.size() && i <= header + kPreviewRows; ++i)
        columns = std::max(columns, int(table.rows.at(i).size()));
    // Choice 0 means the field is not imported; column c becomes choice c+1, which mapping()
    // undoes by subtracting one.
    QStringList choices{"（不导入）"};
    QStringList gridTitles;
    for (int c = 0; c < columns; ++c) {
        const QString title = titles.value(c).trimmed();
        // With a title the caption reads "C列：<title>" for column 2; a blank title gives just "C列".
        // The grid headers reuse the same text.
        choices << (title.isEmpty() ? QString("%1列").arg(columnName(c)) : QString("%1列：%2").arg(columnName(c), title));
        gridTitles << choices.last();
    }
    ylgrid->clear();
    ylgrid->setColumnCount(columns);
    ylgrid->setHorizontalHeaderLabels(gridTitles);
    QStringList rowTitles;
    ylgrid->setRowCount(0);
    // The preview stops after kPreviewRows rows or at the end of the table, and header >= 0 skips
    // it when there is no header; short rows leave trailing cells empty.
    for (int i = header + 1; header >= 0 && i < table.rows.size() && ylgrid->rowCount() < kPreviewRows; ++i) {
        const int r = ylgrid->rowCount();
        ylgrid->insertRow(r);
        // Row labels are 1-based positions in the file, so table index 3 shows as 4.
        rowTitles << QString::number(i + 1);
        for (int c = 0; c < table.rows.at(i).size(); ++c)
            ylgrid->setItem(r, c, new QTableWidgetItem(table.rows.at(i).at(c)));
    }
    ylgrid->setVerticalHeaderLabels(rowTitles);

    const catalogue::Mapping guess = catalogue::guessMapping(titles);
    for (auto it = m_pickers.cbegin(); it != m_pickers.cend(); ++it) {
        it.value()->clear();
        it.value()->addItems(choices);
        // guessMapping gives a column index, or -1 when the field is missing; adding one turns
        // that into a choice index, so an unguessed field starts on 不导入.
        it.value()->setCurrentIndex(guess.value(it.key(), -1) + 1);
    }
    // Focus goes to the first field in catalogue order, not to the first picker in key order.
    if (QComboBox* first = m_pickers.value(catalogue::fields().constFirst()))
        first->setFocus(Qt::OtherFocusReason);
}

void TSpdrForm::done(int result)
{
    // The base closes the window first; the possibly large table is then freed while the window
    // object stays alive.
    PosWindow::done(result);
    m_table = {};
}

catalogue::Mapping TSpdrForm::mapping() const
{
    catalogue::Mapping m;
    for (auto it = m_pickers.cbegin(); it != m_pickers.cend(); ++it)
        m.insert(it.key(), it.value()->currentIndex() - 1);
    return m;
}

bool TSpdrForm::BitBtn1Click()
{
    const catalogue::Mapping map = mapping();
    // A non-empty refusal from mappingRefusal stops the import before any row is checked.
    const QString refusal = catalogue::mappingRefusal(map);
    if (!refusal.isEmpty()) {
        messages::warn(this, refusal);
        return false;
    }
    // The path is read here on the UI thread; each work lambda opens its own Store from it.
    const QString storePath = ctx().storePath();
    const int header = m_table.headerIndex();
    const int total = header < 0 ? 0 : int(m_table.rows.size()) - header - 1;

    catalogue::Checked checked;
    const bool checkedAll = guarded([&] {
        BusyDialog busy(this, "正在检查文件中的商品资料，请稍候……");
        // The range is at least 1, so a table with no data rows still gives the busy dialog a
        // non-empty range.
        busy.setRange(0, std::max(total, 1));
        // The work lambda reports through progress, and the second lambda passes each count on to
        // the busy bar.
        runOffThread(
            [&](const Progress& progress) {
                // A connection belongs to the thread that opened it.
                const std::unique_ptr<Store> own = Store::open(storePath);
                checked = catalogue::check(*own, m_table, map, progress);
            },
            [&busy](int done) { busy.setValue(done); });
    });
    // If guarded reports failure, nothing is listed or asked.
    if (!checkedAll)
        return false;

    // The problems from this check replace any left from an earlier attempt.
    wtlb->clear();
    for (const catalogue::Problem& p : checked.problems)
        wtlb->addItem(QString("第 %1 行：%2").arg(p.row).arg(p.text));
    // With nothing to import, the message depends on whether rows were rejected or the file simply
    // held none.
    if (checked.items.isEmpty()) {
        messages::warn(this, checked.problems.isEmpty() ? QString("文件中没有商品资料可以导入!")
                                                        : QString("文件中没有可以导入的商品资料，请按列表改正后再导入!"));
        return false;
    }
    const bool update = czcl->currentIndex() == 1;
    // The clause is empty when no code already exists, so the question then says nothing about
    // existing goods.
    const QString existing =
        checked.existing == 0
            ? QString()
            : QString("其中 %1 个编号已有商品，将%2。").arg(checked.existing).arg(update ? "更新" : "跳过");
    QString question;
    if (checked.problems.isEmpty())
        question = QString("共 %1 行商品资料可以导入，%2是否开始导入?").arg(checked.items.size()).arg(existing);
    else
        question = QString("有 %1 行不能导入（见窗口下方的列表），这些行不会导入。\n其余 %2 行可以导入，%3是否导入这 %2 行?")
                       .arg(checked.problems.size())
                       .arg(checked.items.size())
                       .arg(existing);
    if (!messages::ask(this, question))
        return false;

    catalogue::Result result;
    const bool written = guarded([&] {
        BusyDialog busy(this, "正在导入商品资料，请稍候……");
        // The range is the number of checked items, which are the rows write will process.
        busy.setRange(0, int(checked.items.size()));
        runOffThread(
            [&](const Progress& progress) {
                const std::unique_ptr<Store> own = Store::open(storePath);
                result = catalogue::write(*own, checked, update ? catalogue::Existing::Update : catalogue::Existing::Skip,
                                          InputCodes::instance(), progress);
            },
            [&busy](int done) { busy.setValue(done); });
    });
    if (!written)
        return false;
    // m_result is set only after a finished write; a declined or failed run leaves the empty value
    // set by setSource.
    m_result = result;
    messages::show(this, QString("导入完成：新增 %1 个商品，更新 %2 个，跳过 %3 个。")
                             .arg(result.added)
                             .arg(result.updated)
                             .arg(result.skipped));
    // accept ends exec with Accepted, which the product window takes as the cue to reload its list
    // and pickers.
    accept();
    return true;
}

} // namespace xmpos
