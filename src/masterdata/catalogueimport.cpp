/*
 * Reads a product list from an xlsx sheet or a delimited text file, matches its header titles to
 * the goods fields, checks every row and writes the accepted rows into goods in one transaction.
 * check takes a Mapping (guessMapping gives a first one) and returns accepted items and per-row
 * problems; write takes only the items. check looks each code up in goods, but write decides again
 * under its transaction, so a code another station added in between still counts as existing. Both
 * report progress every thousand rows.
 */
#include "masterdata/catalogueimport.h"

#include "catalogue/inputcodes.h"
#include "masterdata/csvreader.h"
#include "masterdata/xlsxreader.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/textfold.h"
#include "store/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace xmpos::catalogue {
namespace {

// The fields read as figures; 仓库数量 is parsed as a quantity and the others as prices, and only the
// kPrices ones refuse negatives, so a negative stock quantity is accepted.
const QStringList kNumbers = {"进价", "售价", "会员价", "批发价", "仓库数量"};
const QStringList kPrices = {"进价", "售价", "会员价", "批发价"};

bool isNumberField(const QString& field) { return kNumbers.contains(field); }

// The text width the goods schema gives the column, or 0 when the table or column is unknown;
// check treats 0 as no limit.
int widthOf(const QString& field)
{
    const schema::Table* t = schema::table(schema::kGoods);
    const schema::Column* c = t ? t->column(field) : nullptr;
    return c ? c->width : 0;
}

// Plain decimal notation, as a price list writes it: no exponent, no
// thousands separators, no text around the number, within the ceiling of
// the product window's box for the same column.
bool readNumber(const QString& text, const QString& field, double& value)
{
    // value is whatever parseFigure returns; callers use it only when ok is true.
    bool ok = false;
    value = parseFigure(text, field == "仓库数量" ? Figure::Quantity : Figure::Price, &ok);
    return ok;
}

// A column out of range, including -1 for an unmapped field, reads as empty, so an unmapped field
// behaves like an empty cell.
QString cell(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column).trimmed() : QString();
}

// A code in full-width digits is the same code as in ASCII ones, as in the product window.
QString codeCell(const QStringList& row, int column) { return foldFullWidth(cell(row, column)); }

// A row with no cells, or only whitespace cells, counts as blank.
bool isBlank(const QStringList& row)
{
    for (const QString& c : row)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

// Forward-only because each query is read once; a failed prepare throws StoreError, so callers
// only ever hold prepared queries.
QSqlQuery prepared(Store& store, const QString& sql)
{
    QSqlQuery q(store.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StoreError(q.lastError().text());
    return q;
}

void run(QSqlQuery& q)
{
    if (!q.exec())
        throw StoreError(q.lastError().text());
}

} // namespace

// This order fixes positions in check's per-field lists and in write's placeholders and bindings.
QStringList fields() { return {"编号", "名称", "规格", "单位", "分类", "进价", "售价", "会员价", "批发价", "仓库数量"}; }

// Messages call 分类 by the caption 类别; every other field is its own caption.
QString caption(const QString& field) { return field == "分类" ? QString("类别") : field; }

// The first non-blank row is the header, so leading blank rows are skipped; -1 when every row is
// blank or there are none.
int SourceTable::headerIndex() const
{
    for (int i = 0; i < rows.size(); ++i)
        if (!isBlank(rows.at(i)))
            return i;
    return -1;
}

QStringList SourceTable::header() const
{
    const int i = headerIndex();
    return i < 0 ? QStringList() : rows.at(i);
}

// The suffix alone picks the reader; any file not ending in xlsx, in any letter case, is decoded
// as text with its separator detected from the content. Throws ImportError when the file cannot be
// opened.
SourceTable readFile(const QString& path)
{
    SourceTable t;
    if (QFileInfo(path).suffix().compare("xlsx", Qt::CaseInsensitive) == 0) {
        t.rows = xlsx::readFirstSheet(path);
        t.format = "xlsx";
        return t;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QString("无法打开文件“%1”：%2").arg(path, file.errorString()));
    const QString text = csv::decode(file.readAll(), &t.format);
    t.rows = csv::parse(text, csv::separatorOf(text));
    return t;
}

Mapping guessMapping(const QStringList& header)
{
    // Titles a price list or another program's export uses for each field.
    static const QList<QPair<QString, QStringList>> names = {
        {"编号", {"编号", "条码", "商品条码", "条形码", "商品编号", "编号(条码)", "barcode", "code"}},
        {"名称", {"名称", "商品名称", "品名", "商品名", "name"}},
        {"规格", {"规格", "规格型号"}},
        {"单位", {"单位", "计量单位"}},
        {"分类", {"类别", "分类", "商品类别", "商品分类", "类型"}},
        {"进价", {"进价", "进货价", "采购价", "成本价"}},
        {"售价", {"售价", "零售价", "销售价", "价格"}},
        {"会员价", {"会员价"}},
        {"批发价", {"批发价"}},
        {"仓库数量", {"仓库数量", "库存", "库存数量", "数量"}},
    };
    // Titles compare without whitespace or ASCII and full-width colons and case-insensitively, so
    // a header "商品条码：" matches 编号 through "商品条码".
    auto normal = [](QString s) { return s.remove(QRegularExpression("[\\s:：]")).toLower(); };
    Mapping m;
    QSet<int> used;
    // Fields are taken in the list's order and a column claimed by one is unavailable to later
    // ones; within a field the first title that matches wins. Fields with no match map to -1.
    for (const auto& [field, titles] : names) {
        m.insert(field, -1);
        for (const QString& title : titles) {
            bool found = false;
            for (int c = 0; c < header.size(); ++c) {
                if (!used.contains(c) && normal(header.at(c)) == normal(title)) {
                    m.insert(field, c);
                    used.insert(c);
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    }
    return m;
}

// Empty when the mapping is acceptable; otherwise the first refusal, checking 编号 and 名称 before any
// column chosen for two fields.
QString mappingRefusal(const Mapping& mapping)
{
    for (const char* needed : {"编号", "名称"})
        if (mapping.value(needed, -1) < 0)
            return QString("请选择“%1”所在的列!").arg(needed);
    QHash<int, QString> taken;
    for (const QString& f : fields()) {
        const int c = mapping.value(f, -1);
        if (c < 0)
            continue;
        if (taken.contains(c))
            return QString("“%1”和“%2”选了同一列，请重新选择!").arg(caption(taken.value(c)), caption(f));
        taken.insert(c, f);
    }
    return {};
}

// Row numbers are the file's, counted from 1: with the header on row 1, the first data row is 2.
// An empty cell is left out of item.values, so write leaves that field to the table default or the
// stored value.
Checked check(Store& store, const SourceTable& table, const Mapping& mapping, const Progress& progress)
{
    Checked out;
    const int header = table.headerIndex();
    if (header < 0)
        return out;
    QSqlQuery find = prepared(store, QString("select count(*) from %1 where 编号 = ?").arg(schema::kGoods));
    QHash<QString, int> seen; // code → row where it first appears
    const QStringList all = fields();
    QList<int> widths, columns;
    QList<bool> numbers;
    for (const QString& f : all) {
        widths << widthOf(f);
        columns << mapping.value(f, -1);
        numbers << isNumberField(f);
    }
    for (int i = header + 1; i < table.rows.size(); ++i) {
        const QStringList& row = table.rows.at(i);
        const int number = i + 1;
        if (isBlank(row))
            continue;
        Item item;
        item.row = number;
        QStringList wrong;
        for (int k = 0; k < all.size(); ++k) {
            const QString& f = all.at(k);
            const int column = columns.at(k);
            if (column < 0)
                continue;
            const QString text = f == "编号" ? codeCell(row, column) : cell(row, column);
            if (text.isEmpty())
                continue;
            // Text Money::parse accepts but readNumber refuses is reported as out of range; text
            // neither accepts is not a number.
            if (numbers.at(k)) {
                double v = 0;
                if (!readNumber(text, f, v) && !Money::parse(text).isValid())
                    wrong << QString("%1%2不是数字").arg(caption(f), quotedEntry(text));
                else if (!readNumber(text, f, v))
                    wrong << QString("%1%2超出范围").arg(caption(f), quotedEntry(text));
                else if (v < 0 && kPrices.contains(f))
                    wrong << QString("%1不能是负数（%2）").arg(caption(f), quotedEntry(text));
                else
                    item.values.insert(f, v);
                continue;
            }
            const int width = widths.at(k);
            if (width > 0 && text.size() > width)
                wrong << QString("%1“%2”超过 %3 个字").arg(caption(f), text).arg(width);
            else
                item.values.insert(f, text);
        }
        const QString code = codeCell(row, mapping.value("编号", -1));
        // Prepended so that an empty code leads the row's message.
        if (code.isEmpty())
            wrong.prepend("编号为空");
        if (cell(row, mapping.value("名称", -1)).isEmpty())
            wrong << "名称为空";
        // Only a code's first row is looked up in goods; a later row with the same code is
        // refused, naming the first row.
        if (!code.isEmpty()) {
            const auto first = seen.constFind(code);
            if (first != seen.constEnd()) {
                wrong << QString("编号“%1”与第 %2 行重复").arg(code).arg(*first);
            } else {
                seen.insert(code, number);
                find.bindValue(0, code);
                run(find);
                item.exists = find.next() && find.value(0).toInt() > 0;
                // Releases the result so the query can be bound and run again for the next code.
                find.finish();
            }
        }
        // An existing product may leave 售价 empty, keeping its stored price; a new one may not.
        if (!item.exists && !code.isEmpty() && cell(row, mapping.value("售价", -1)).isEmpty())
            wrong << "售价为空（新商品必须有售价）";
        // A row with any problem contributes nothing to items or to existing.
        if (!wrong.isEmpty()) {
            out.problems << Problem{number, wrong.join("；")};
        } else {
            if (item.exists)
                ++out.existing;
            out.items << item;
        }
        // Counts rows after the header; the last call reports all of them, blank ones included.
        if (progress && (i % 1000 == 0))
            progress(i - header);
    }
    if (progress)
        progress(table.rows.size() - header - 1);
    return out;
}

Result write(Store& store, const Checked& checked, Existing existing, const InputCodes& codes, const Progress& progress)
{
    Result result;
    const QStringList all = fields();
    const int n = int(all.size());
    QList<bool> numbers;
    QStringList marks, columns, incoming, sets;
    for (const QString& f : all) {
        numbers << isNumberField(f);
        marks << "?";
        columns << QString("%1 %2").arg(f, isNumberField(f) ? "REAL" : "TEXT");
        // A new product's empty number is 0, the table's default; an update
        // leaves the stored value where the file's cell is empty.
        incoming << (isNumberField(f) ? QString("coalesce(t.%1, 0)").arg(f) : QString("t.%1").arg(f));
        sets << QString("%1 = coalesce(t.%1, goods.%1)").arg(f);
    }
    // A null string value, so fields missing from an item bind as NULL and the coalesce
    // expressions below supply the default or the stored value.
    const QVariant none(QMetaType(QMetaType::QString));
    const int total = int(checked.items.size());
    Transaction tx(store);
    // The rows are gathered in a table of this station first and go into
    // goods with one statement each for the new and the changed products:
    // the search index then takes them in one piece instead of a row at a
    // time, which for a large catalogue is most of the work.
    // The rows keep the file's order through the row identity.
    const QString rowOrder = StoreEngine::of(store).rowOrderColumn();
    const QString order = rowOrder.isEmpty() ? QString() : ", " + rowOrder;
    store.exec(QString("create temp table import_goods (%1, 拼音码 TEXT, 五笔码 TEXT, 已有 INTEGER%2)")
                   .arg(columns.join(", "), order));
    {
        QSqlQuery stage = prepared(store, QString("insert into import_goods (%1, 拼音码, 五笔码) values (%2, ?, ?)")
                                              .arg(all.join(", "), marks.join(", ")));
        int done = 0;
        for (const Item& item : checked.items) {
            for (int i = 0; i < n; ++i) {
                const QVariant v = item.values.value(all.at(i));
                stage.bindValue(i, v.isValid() ? v : none);
            }
            const QString name = item.values.value("名称").toString();
            const QString py = codes.pinyin(name);
            const QString wb = codes.wubi(name);
            stage.bindValue(n, py.isEmpty() ? none : QVariant(py));
            stage.bindValue(n + 1, wb.isEmpty() ? none : QVariant(wb));
            run(stage);
            // Staging fills the first half of the bar: with 4000 items it reports 2000 after
            // staging, 3000 after the insert and 4000 at the end.
            if (progress && (++done % 1000 == 0))
                progress(done / 2);
        }
    }
    // Decided under the write lock: a code another station took meanwhile
    // counts as one already there.
    store.exec(
        QString("update import_goods set 已有 = case when exists (select 1 from %1 g where g.编号 = import_goods.编号) "
                "then 1 else 0 end")
            .arg(schema::kGoods));
    // Staged rows whose code goods already holds; every other row is inserted, so added is total
    // minus these.
    const int there = store.scalar("select count(*) from import_goods where 已有 = 1").toInt();
    store.exec(QString("insert into goods (%1, 拼音码, 五笔码) select %2, t.拼音码, t.五笔码 from import_goods t "
                       "where t.已有 = 0 order by t.rowid")
                   .arg(all.join(", "), incoming.join(", ")));
    result.added = total - there;
    if (progress)
        progress(total * 3 / 4);
    // Each field is coalesced with the stored value, so an empty cell keeps what goods holds.
    if (existing == Existing::Update && there > 0) {
        // A code typed by hand stays; an empty one is filled from the name.
        store.exec(QString("update goods set %1, "
                           "拼音码 = case when coalesce(trim(goods.拼音码), '') = '' then coalesce(t.拼音码, goods.拼音码) "
                           "else goods.拼音码 end, "
                           "五笔码 = case when coalesce(trim(goods.五笔码), '') = '' then coalesce(t.五笔码, goods.五笔码) "
                           "else goods.五笔码 end "
                           "from import_goods t where t.已有 = 1 and goods.编号 = t.编号")
                       .arg(sets.join(", ")));
        result.updated = there;
    } else {
        // Without Update, existing products are untouched and counted as skipped; with no existing
        // rows both counts stay 0.
        result.skipped = there;
    }
    // Categories and units of the products written join their lists.
    const QString written = existing == Existing::Update ? QString() : QString(" and t.已有 = 0");
    store.exec(QString("insert into goodslb (分类) select distinct t.分类 from import_goods t "
                       "where coalesce(t.分类, '') <> ''%1 and not exists (select 1 from goodslb l where trim(l.分类) = t.分类)")
                   .arg(written));
    store.exec(QString("insert into goodsdw (单位) select distinct t.单位 from import_goods t "
                       "where coalesce(t.单位, '') <> ''%1 and not exists (select 1 from goodsdw d where trim(d.单位) = t.单位)")
                   .arg(written));
    // Dropped inside the transaction, before the commit.
    store.exec("drop table import_goods");
    tx.commit();
    if (progress)
        progress(total);
    return result;
}

} // namespace xmpos::catalogue
