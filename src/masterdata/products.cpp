#include "masterdata/products.h"

#include "masterdata/keywordsearch.h"
#include "store/schema.h"

namespace xmpos::products {
namespace {

const char* const kSelect = "select *, (仓库数量 * 进价) as 库存金额 from goods";

KeywordSearch searchFor(const QString& text)
{
    return keywordSearch({{"编号", "spbh"},
                          {"商品编码", "bm"},
                          {"名称", "mc"},
                          {"型号", "xh"},
                          {"规格", "gg"},
                          {"分类", "fl"},
                          {"厂家", "cj"}},
                         text);
}

} // namespace

QStringList editedColumns()
{
    return {"编号",     "商品编码", "名称",     "型号",     "规格",   "分类",   "单位",
            "仓库数量", "进价",     "售价",     "会员价",   "批发价", "库存上限", "库存下限",
            "仓库名称", "厂家",     "产地",     "供应商",   "拼音码", "五笔码", "备注"};
}

MasterTable table()
{
    // Stock may fall below zero when the counter sells more than was booked
    // in, so 仓库数量 alone may be negative.
    return {schema::kGoods,
            editedColumns(),
            {},
            {"编号"},
            {"进价", "售价", "会员价", "批发价", "库存上限", "库存下限"},
            {"仓库数量", "库存上限", "库存下限"},
            {"编号", "商品编码"}};
}

QString listSql() { return QString(kSelect) + " order by 编号"; }

QList<QVariantMap> searchRows(Store& store, const QString& text)
{
    const KeywordSearch s = searchFor(text);
    return store.rows(QString(kSelect) + " where (1=1)" + s.condition, s.params);
}

void search(MasterList& list, const QString& text)
{
    const KeywordSearch s = searchFor(text);
    list.load(QString(kSelect) + " where (1=1)" + s.condition, s.params);
}

KeysetQuery pagedList(const QString& text, const QString& sortField, bool descending)
{
    KeysetQuery q;
    q.select = "goods.*, (goods.仓库数量 * goods.进价) as 库存金额";
    q.from = schema::kGoods;
    q.position = "goods.rowid";
    const KeywordSearch s = searchFor(text);
    if (!s.condition.isEmpty()) {
        q.where = s.condition.mid(QStringLiteral(" and ").size());
        q.params = s.params;
    }
    // Only a column of the list orders it; anything else falls back to 编号.
    const schema::Table* goods = schema::table(schema::kGoods);
    const bool known = sortField == "库存金额" || (goods && goods->column(sortField));
    const QString field = known && !sortField.isEmpty() ? sortField : QStringLiteral("编号");
    const QString expr = field == "库存金额" ? QStringLiteral("(goods.仓库数量 * goods.进价)") : "goods.\"" + field + '"';
    q.keys = {{expr, field}};
    q.descending = descending;
    return q;
}

QVariantMap listSums(Store& store, const KeysetQuery& list)
{
    QString sql = QString("select coalesce(sum(%1.仓库数量), 0) as 仓库数量, "
                          "coalesce(sum(%1.仓库数量 * %1.进价), 0) as 库存金额 from %1")
                      .arg(schema::kGoods);
    if (!list.where.isEmpty())
        sql += " where (" + list.where + ')';
    return store.rows(sql, list.params).value(0);
}

void check(const MasterList& list, int rowId)
{
    const QString code = list.value(rowId, "编号").toString().trimmed();
    if (code.isEmpty())
        throw SaveRefused(rowId, "编号", "商品编号(条码)不能为空，请输入编号!");
    if (list.value(rowId, "名称").toString().trimmed().isEmpty())
        throw SaveRefused(rowId, "名称", "商品名称不能为空，请输入名称!");
    // A product without a price would be sold at 0.00 without a word.
    const QVariant price = list.value(rowId, "售价");
    if (price.isNull() || price.toString().trimmed().isEmpty())
        throw SaveRefused(rowId, "售价", "售价不能为空，请输入售价!");
    const QString taken = QString("商品编号(条码)“%1”已经存在，不能重复，请改用其它编号!").arg(code);
    // Another pending row of this list with the same code.
    for (const QVariantMap& r : list.rows()) {
        const int other = r.value(MasterList::kRowId).toInt();
        if (other != rowId && list.state(other) != MasterList::State::Clean &&
            r.value("编号").toString().trimmed() == code)
            throw SaveRefused(rowId, "编号", taken);
    }
    // A product in the Store other than this row as it was read.
    int count = list.store().scalar("select count(*) from goods where trim(编号) = :bh", {{"bh", code}}).toInt();
    if (list.state(rowId) != MasterList::State::Added && list.originalValue(rowId, "编号").toString().trimmed() == code)
        --count; // the row itself, keeping its code
    // Rows of this list being renamed away from the code free it.
    for (const QVariantMap& r : list.rows()) {
        const int other = r.value(MasterList::kRowId).toInt();
        if (other != rowId && list.state(other) == MasterList::State::Modified &&
            list.originalValue(other, "编号").toString().trimmed() == code &&
            r.value("编号").toString().trimmed() != code)
            --count;
    }
    if (count > 0)
        throw SaveRefused(rowId, "编号", taken);
}

MasterList makeList(Store& store)
{
    MasterList list(store, table());
    list.check = check;
    return list;
}

} // namespace xmpos::products
