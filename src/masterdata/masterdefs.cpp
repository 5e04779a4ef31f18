/*
 * Defines, once per kind, how a master-data window reads and searches its table. Each MasterDef is
 * built on first use and shared after. openList and searchList hand its SQL to a MasterList.
 */
#include "masterdata/masterdefs.h"

#include "masterdata/keywordsearch.h"
#include "store/schema.h"

namespace xmpos {
namespace masterdefs {
namespace {

// Customers and suppliers share these columns, these code columns and this search, so both windows
// behave alike.
const QStringList kPartyColumns = {"编号", "名称", "电话", "传真", "地址", "邮编", "联系人", "开户银行", "帐号", "备注"};
const QStringList kPartyCodes = {"编号", "电话", "传真", "邮编", "帐号"};
// Each pair is a column and its parameter name. Parameter names must differ, and keywordSearch
// also uses each name plus "a".
const QList<QPair<QString, QString>> kPartySearch = {{"编号", "khbh"}, {"名称", "mc"}, {"电话", "dh"},
                                                     {"传真", "cz"},   {"地址", "dz"}, {"联系人", "lxr"}};

} // namespace

// Categories and units have no searched select and no search columns, so searchList on them just
// reopens the full list.
const MasterDef& categories()
{
    static const MasterDef d{{schema::kCategories, {"分类"}, "编号", {}, {}, {}, {}},
                             QString("select * from %1 order by 分类").arg(schema::kCategories),
                             {},
                             {},
                             {}};
    return d;
}

const MasterDef& units()
{
    static const MasterDef d{{schema::kUnits, {"单位"}, "编号", {}, {}, {}, {}},
                             QString("select * from %1 order by 单位").arg(schema::kUnits),
                             {},
                             {},
                             {}};
    return d;
}

const MasterDef& warehouses()
{
    // Warehouses are listed by name but have no quick search.
    static const MasterDef d{{schema::kWarehouses, {"仓库编号", "仓库名称", "负责人", "地点"}, {}, {"仓库编号", "仓库名称"}, {}, {}, {"仓库编号"}},
                             QString("select * from %1 order by 仓库名称").arg(schema::kWarehouses),
                             {},
                             {},
                             {}};
    return d;
}

const MasterDef& customers()
{
    static const MasterDef d{{schema::kCustomers, kPartyColumns, {}, {"编号", "名称"}, {}, {}, kPartyCodes},
                             QString("select * from %1 order by 编号").arg(schema::kCustomers),
                             QString("select * from %1").arg(schema::kCustomers),
                             kPartySearch,
                             {}};
    return d;
}

const MasterDef& suppliers()
{
    static const MasterDef d{{schema::kSuppliers, kPartyColumns, {}, {"编号", "名称"}, {}, {}, kPartyCodes},
                             QString("select * from %1 order by 编号").arg(schema::kSuppliers),
                             QString("select * from %1").arg(schema::kSuppliers),
                             kPartySearch,
                             {}};
    return d;
}

const MasterDef& staff()
{
    // Staff search covers eight columns, including 性别 and 身份证号, which the party search leaves out.
    static const MasterDef d{
        {schema::kStaff, {"编号", "姓名", "性别", "部门", "职务", "入职日期", "身份证号", "电话", "住址", "备注"}, {}, {"编号", "姓名"}, {}, {}, {"编号", "身份证号", "电话"}},
        QString("select * from %1 order by 编号").arg(schema::kStaff),
        QString("select * from %1").arg(schema::kStaff),
        {{"编号", "bh"}, {"姓名", "xm"}, {"电话", "dh"}, {"部门", "bm"}, {"住址", "dz"}, {"职务", "zw"}, {"性别", "xb"}, {"身份证号", "sfzh"}},
        {}};
    return d;
}

} // namespace masterdefs

// Replaces everything the list holds with the rows of listSql, including rows added or edited but
// not saved.
void openList(MasterList& list, const MasterDef& def) { list.load(def.listSql); }

// The condition comes after "where (1=1)", so an empty text adds nothing and every row is read.
// searchOrder is empty in every definition here, so searched lists have no order by.
void searchList(MasterList& list, const MasterDef& def, const QString& text)
{
    if (def.searchColumns.isEmpty()) {
        openList(list, def);
        return;
    }
    const KeywordSearch s = keywordSearch(def.searchColumns, text);
    list.load(def.select + " where (1=1)" + s.condition + def.searchOrder, s.params);
}

} // namespace xmpos
