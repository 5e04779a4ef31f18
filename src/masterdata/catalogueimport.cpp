#include "masterdata/catalogueimport.h"

#include "masterdata/csvreader.h"
#include "masterdata/inputcodes.h"
#include "masterdata/xlsxreader.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/store.h"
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

const QStringList kNumbers = {"进价", "售价", "会员价", "批发价", "仓库数量"};
const QStringList kPrices = {"进价", "售价", "会员价", "批发价"};

bool isNumberField(const QString& field) { return kNumbers.contains(field); }

int widthOf(const QString& field)
{
    const schema::Table* t = schema::table("goods");
    const schema::Column* c = t ? t->column(field) : nullptr;
    return c ? c->width : 0;
}

// Plain decimal notation, as a price list writes it: no exponent, no
// thousands separators, no text around the number.
bool readNumber(const QString& text, double& value)
{
    static const QRegularExpression plain("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$");
    if (!plain.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && isSaneAmount(value);
}

QString cell(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column).trimmed() : QString();
}

bool isBlank(const QStringList& row)
{
    for (const QString& c : row)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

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

QStringList fields() { return {"编号", "名称", "规格", "单位", "分类", "进价", "售价", "会员价", "批发价", "仓库数量"}; }

QString caption(const QString& field) { return field == "分类" ? QString("类别") : field; }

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
    t.rows = csv::parse(csv::decode(file.readAll(), &t.format));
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
    auto normal = [](QString s) { return s.remove(QRegularExpression("[\\s:：]")).toLower(); };
    Mapping m;
    QSet<int> used;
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

Checked check(Store& store, const SourceTable& table, const Mapping& mapping, const Progress& progress)
{
    Checked out;
    const int header = table.headerIndex();
    if (header < 0)
        return out;
    QSqlQuery find = prepared(store, "select count(*) from goods where 编号 = :bh");
    QHash<QString, int> seen; // code → row where it first appears
    const QStringList all = fields();
    for (int i = header + 1; i < table.rows.size(); ++i) {
        const QStringList& row = table.rows.at(i);
        const int number = i + 1;
        if (isBlank(row))
            continue;
        Item item;
        item.row = number;
        QStringList wrong;
        for (const QString& f : all) {
            const int column = mapping.value(f, -1);
            if (column < 0)
                continue;
            const QString text = cell(row, column);
            if (text.isEmpty())
                continue;
            if (isNumberField(f)) {
                double v = 0;
                if (!readNumber(text, v))
                    wrong << QString("%1“%2”不是数字").arg(caption(f), text);
                else if (v < 0 && kPrices.contains(f))
                    wrong << QString("%1不能是负数（“%2”）").arg(caption(f), text);
                else
                    item.values.insert(f, v);
                continue;
            }
            const int width = widthOf(f);
            if (width > 0 && text.size() > width)
                wrong << QString("%1“%2”超过 %3 个字").arg(caption(f), text).arg(width);
            else
                item.values.insert(f, text);
        }
        const QString code = cell(row, mapping.value("编号", -1));
        if (code.isEmpty())
            wrong.prepend("编号为空");
        if (cell(row, mapping.value("名称", -1)).isEmpty())
            wrong << "名称为空";
        if (!code.isEmpty()) {
            const auto first = seen.constFind(code);
            if (first != seen.constEnd()) {
                wrong << QString("编号“%1”与第 %2 行重复").arg(code).arg(*first);
            } else {
                seen.insert(code, number);
                find.bindValue(":bh", code);
                run(find);
                item.exists = find.next() && find.value(0).toInt() > 0;
                find.finish();
            }
        }
        if (!item.exists && !code.isEmpty() && cell(row, mapping.value("售价", -1)).isEmpty())
            wrong << "售价为空（新商品必须有售价）";
        if (!wrong.isEmpty()) {
            out.problems << Problem{number, wrong.join("；")};
        } else {
            if (item.exists)
                ++out.existing;
            out.items << item;
        }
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
    // Columns named p0… in the statements, in the order of fields().
    QStringList columns, values, sets;
    for (int i = 0; i < all.size(); ++i) {
        columns << all.at(i);
        values << QString(":p%1").arg(i);
        sets << QString("%1 = coalesce(:p%2, %1)").arg(all.at(i)).arg(i);
    }
    Transaction tx(store);
    {
        QSqlQuery find = prepared(store, "select rowid from goods where 编号 = :bh");
        QSqlQuery insert = prepared(store, QString("insert into goods (%1, 拼音码, 五笔码) values (%2, :py, :wb)")
                                               .arg(columns.join(", "), values.join(", ")));
        QSqlQuery update = prepared(
            store, QString("update goods set %1, "
                           "拼音码 = case when coalesce(trim(拼音码), '') = '' then :py else 拼音码 end, "
                           "五笔码 = case when coalesce(trim(五笔码), '') = '' then :wb else 五笔码 end "
                           "where rowid = :id")
                       .arg(sets.join(", ")));
        QSet<QString> categories, units;
        for (const QVariantMap& r : store.rows("select 分类 from goodslb"))
            categories.insert(r.value("分类").toString().trimmed());
        for (const QVariantMap& r : store.rows("select 单位 from goodsdw"))
            units.insert(r.value("单位").toString().trimmed());
        QSqlQuery addCategory = prepared(store, "insert into goodslb (分类) values (:v)");
        QSqlQuery addUnit = prepared(store, "insert into goodsdw (单位) values (:v)");

        int done = 0;
        for (const Item& item : checked.items) {
            find.bindValue(":bh", item.values.value("编号"));
            run(find);
            const bool found = find.next();
            const QVariant rowid = found ? find.value(0) : QVariant();
            find.finish();
            if (found && existing == Existing::Skip) {
                ++result.skipped;
            } else {
                const QString name = item.values.value("名称").toString();
                const QString py = codes.pinyin(name);
                const QString wb = codes.wubi(name);
                QSqlQuery& q = found ? update : insert;
                for (int i = 0; i < all.size(); ++i) {
                    QVariant v = item.values.value(all.at(i));
                    // A new product's empty number is 0 as the table's default;
                    // an update leaves the stored value.
                    if (!v.isValid())
                        v = !found && isNumberField(all.at(i)) ? QVariant(0.0) : QVariant(QMetaType(QMetaType::QString));
                    q.bindValue(QString(":p%1").arg(i), v);
                }
                q.bindValue(":py", py.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(py));
                q.bindValue(":wb", wb.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(wb));
                if (found)
                    q.bindValue(":id", rowid);
                run(q);
                ++(found ? result.updated : result.added);
                const QString category = item.values.value("分类").toString();
                if (!category.isEmpty() && !categories.contains(category)) {
                    addCategory.bindValue(":v", category);
                    run(addCategory);
                    categories.insert(category);
                }
                const QString unit = item.values.value("单位").toString();
                if (!unit.isEmpty() && !units.contains(unit)) {
                    addUnit.bindValue(":v", unit);
                    run(addUnit);
                    units.insert(unit);
                }
            }
            if (progress && (++done % 1000 == 0))
                progress(done);
        }
        if (progress)
            progress(done);
    }
    tx.commit();
    return result;
}

} // namespace xmpos::catalogue
