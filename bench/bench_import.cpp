// How quickly a catalogue of 100 000 products is imported into a new Store,
// from a CSV file and from an Excel workbook, each step timed on its own, and
// how quickly 生成拼音五笔码 then fills the codes of every product:
//   bench_import [ROWS]

#include "largestore.h"

#include "catalogue/inputcodes.h"
#include "masterdata/catalogueimport.h"
#include "store/store.h"
#include "store/storeerror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <xlsxwriter.h>

using namespace xmpos;

namespace {

// The three tables are read with the same index i % 10, so entry k of each describes one kind of
// product, for example 雪碧 with 饮料 and 瓶.
const char* const kNames[] = {"可口可乐", "农夫山泉", "康师傅红烧牛肉面", "蒙牛纯牛奶", "旺旺雪饼",
                              "乐事薯片", "雪碧", "奥利奥饼干", "青岛啤酒", "清风抽纸"};
const char* const kCategories[] = {"饮料", "饮料", "方便食品", "乳品", "零食",
                                   "零食", "饮料", "零食", "酒类", "日用品"};
const char* const kUnits[] = {"瓶", "瓶", "袋", "盒", "袋", "袋", "瓶", "盒", "瓶", "包"};

// One generated catalogue row. The CSV writer and the xlsx writer both build it from the same
// lineOf, so the two files hold the same data.
struct Line {
    QString code, name, size, unit, category;
    double cost, price;
    int stock;
};

// Each value follows from i alone. For example, i = 1234 gives k = 4, name 旺旺雪饼234号, size 134g,
// cost 1 + 234/100 = 3.34, price 2 + 534/100 = 7.34 and stock 34.
Line lineOf(int i)
{
    const int k = i % 10;
    return {bench::productCode(i), QString("%1%2号").arg(kNames[k]).arg(i % 1000), QString("%1g").arg(100 + i % 400),
            kUnits[k], kCategories[k], 1 + (i % 500) / 100.0, 2 + (i % 700) / 100.0, i % 50};
}

// The whole file is built in memory and written with one write. The ten header columns match the
// ten fields of each row, and rows end in CRLF.
QString makeCsv(const QString& path, int rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw StoreError("cannot write " + path);
    QByteArray out = "条码,品名,规格,单位,类别,进价,零售价,会员价,批发价,库存\r\n";
    for (int i = 0; i < rows; ++i) {
        const Line l = lineOf(i);
        // The five-string arg fills %1 to %5, and each single arg that follows fills the lowest
        // placeholder still left. The member price is price − 0.1 and the wholesale price is price
        // − 0.2.
        out += QString("%1,\"%2\",%3,%4,%5,%6,%7,%8,%9,%10\r\n")
                   .arg(l.code, l.name, l.size, l.unit, l.category)
                   .arg(l.cost)
                   .arg(l.price)
                   .arg(l.price - 0.1)
                   .arg(l.price - 0.2)
                   .arg(l.stock)
                   .toUtf8();
    }
    f.write(out);
    return path;
}

QString makeXlsx(const QString& path, int rows)
{
    lxw_workbook_options options{};
    // In libxlsxwriter's constant-memory mode, rows are flushed as they are written and must come
    // in ascending order, which the header-then-rows loop keeps.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "商品");
    const QStringList header = {"条码", "品名", "规格", "单位", "类别", "进价", "零售价", "会员价", "批发价", "库存"};
    for (int c = 0; c < header.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), header.at(c).toUtf8().constData(), nullptr);
    for (int i = 0; i < rows; ++i) {
        const Line l = lineOf(i);
        // Data rows start at 1 because row 0 holds the header.
        const lxw_row_t r = lxw_row_t(i + 1);
        worksheet_write_string(sheet, r, 0, l.code.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 1, l.name.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 2, l.size.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 3, l.unit.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 4, l.category.toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, r, 5, l.cost, nullptr);
        worksheet_write_number(sheet, r, 6, l.price, nullptr);
        worksheet_write_number(sheet, r, 7, l.price - 0.1, nullptr);
        worksheet_write_number(sheet, r, 8, l.price - 0.2, nullptr);
        worksheet_write_number(sheet, r, 9, l.stock, nullptr);
    }
    // The file is only written out when the workbook is closed, so a failure to write shows up
    // here.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw StoreError("cannot write " + path);
    return path;
}

// Returns the time since the last start or restart and restarts the timer, so successive calls
// time consecutive steps.
double seconds(QElapsedTimer& t)
{
    const double s = t.nsecsElapsed() / 1e9;
    t.restart();
    return s;
}

// Processor time of this program: on a machine busy with other work the
// wall clock also counts the time spent waiting for a processor.
double cpuSeconds(std::clock_t& since)
{
    // Like seconds, this advances since, so each call counts only the processor time since the
    // previous call.
    const std::clock_t now = std::clock();
    const double s = double(now - since) / CLOCKS_PER_SEC;
    since = now;
    return s;
}

// Any Store left by the previous call is removed first, so each file is imported into a new, empty
// Store. The read, check and write steps are each timed.
void importInto(const QString& dir, const QString& file, const char* label)
{
    const QString storePath = Store::pathIn(dir);
    QFile::remove(storePath);
    Store::create(storePath);
    auto store = Store::open(storePath);
    QElapsedTimer t, total;
    t.start();
    total.start();
    std::clock_t cpu = std::clock();
    // Kept apart from cpu, which each step advances, so that the total processor time covers all
    // three steps.
    const std::clock_t cpuStart = cpu;
    const catalogue::SourceTable table = catalogue::readFile(file);
    const double read = seconds(t), readCpu = cpuSeconds(cpu);
    const catalogue::Mapping mapping = catalogue::guessMapping(table.header());
    const catalogue::Checked checked = catalogue::check(*store, table, mapping);
    const double check = seconds(t), checkCpu = cpuSeconds(cpu);
    const catalogue::Result result =
        catalogue::write(*store, checked, catalogue::Existing::Skip, InputCodes::instance());
    const double write = seconds(t), writeCpu = cpuSeconds(cpu);
    const std::clock_t cpuEnd = std::clock();
    std::printf("%-5s %d rows: read %.2f s, check %.2f s, write %.2f s, total %.2f s wall clock; "
                "processor %.2f + %.2f + %.2f = %.2f s (%d added, %lld problems)\n",
                label, int(table.rows.size() - 1), read, check, write, total.nsecsElapsed() / 1e9, readCpu, checkCpu,
                writeCpu, double(cpuEnd - cpuStart) / CLOCKS_PER_SEC, result.added,
                qlonglong(checked.problems.size()));
    // Only the CSV run goes on to time the code fill, so it is measured once.
    if (QString(label) != "CSV")
        return;
    // The same catalogue as if it had come without codes: 生成拼音五笔码 fills them all.
    store->exec("update goods set 拼音码 = null, 五笔码 = null");
    // The wall timer restarts here, but cpu still counts from the end of the write step, so the
    // fill's processor time includes the update above.
    t.restart();
    const int filled = inputcodes::fillEmpty(*store, InputCodes::instance());
    const double fill = seconds(t), fillCpu = cpuSeconds(cpu);
    std::printf("fill  %d products: %.2f s wall clock, processor %.2f s\n", filled, fill, fillCpu);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Without an argument the benchmark uses 100 000 rows; an argument that is not a number gives
    // 0 rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    try {
        QElapsedTimer t;
        t.start();
        // The readings are loaded first and timed on their own, so no import step pays for loading
        // them.
        const InputCodes& codes = InputCodes::instance();
        std::printf("pinyin and wubi readings loaded in %.2f s (pinyin %s, wubi %s)\n", seconds(t),
                    codes.hasPinyin() ? "yes" : "missing", codes.hasWubi() ? "yes" : "missing");
        // seconds(t) after both files are made times the making of the two files together.
        const QString csv = makeCsv(dir.filePath("goods.csv"), rows);
        const QString xlsx = makeXlsx(dir.filePath("goods.xlsx"), rows);
        std::printf("made the files in %.2f s (CSV %lld bytes, xlsx %lld bytes)\n", seconds(t),
                    qlonglong(QFile(csv).size()), qlonglong(QFile(xlsx).size()));
        importInto(dir.path(), csv, "CSV");
        importInto(dir.path(), xlsx, "xlsx");
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const ImportError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
