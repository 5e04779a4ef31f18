#include "masterdata/masterdefs.h"

#include "masterdata/keywordsearch.h"

namespace xmpos {
namespace masterdefs {
namespace {

const QStringList kPartyColumns = {"编号", "名称", "电话", "传真", "地址", "邮编", "联系人", "开户银行", "帐号", "备注"};
const QList<QPair<QString, QString>> kPartySearch = {{"编号", "khbh"}, {"名称", "mc"}, {"电话", "dh"},
                                                     {"传真", "cz"},   {"地址", "dz"}, {"联系人", "lxr"}};

} // namespace

const MasterDef& categories()
{
    static const MasterDef d{{"goodslb", {"分类"}, "编号", {}, {}}, "select * from goodslb order by 分类", {}, {}, {}};
    return d;
}

const MasterDef& units()
{
    static const MasterDef d{{"goodsdw", {"单位"}, "编号", {}, {}}, "select * from goodsdw order by 单位", {}, {}, {}};
    return d;
}

const MasterDef& warehouses()
{
    static const MasterDef d{{"whouse", {"仓库编号", "仓库名称", "负责人", "地点"}, {}, {"仓库编号", "仓库名称"}, {}},
                             "select * from whouse order by 仓库名称",
                             {},
                             {},
                             {}};
    return d;
}

const MasterDef& customers()
{
    static const MasterDef d{{"cust", kPartyColumns, {}, {"编号", "名称"}, {}},
                             "select * from cust order by 编号",
                             "select * from cust",
                             kPartySearch,
                             {}};
    return d;
}

const MasterDef& suppliers()
{
    static const MasterDef d{{"gys", kPartyColumns, {}, {"编号", "名称"}, {}},
                             "select * from gys order by 编号",
                             "select * from gys",
                             kPartySearch,
                             {}};
    return d;
}

const MasterDef& staff()
{
    static const MasterDef d{
        {"staff", {"编号", "姓名", "性别", "部门", "职务", "入职日期", "身份证号", "电话", "住址", "备注"}, {}, {"编号", "姓名"}, {}},
        "select * from staff order by 编号",
        "select * from staff",
        {{"编号", "bh"}, {"姓名", "xm"}, {"电话", "dh"}, {"部门", "bm"}, {"住址", "dz"}, {"职务", "zw"}, {"性别", "xb"}, {"身份证号", "sfzh"}},
        {}};
    return d;
}

} // namespace masterdefs

void openList(MasterList& list, const MasterDef& def) { list.load(def.listSql); }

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
