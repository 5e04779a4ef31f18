#include "store/documentkind.h"

namespace xmpos {
namespace {

QStringList lineList(const QStringList& middle, const QStringList& tail)
{
    return QStringList{"编号", "名称", "型号", "规格", "数量", "单位"} + middle + tail;
}

DocumentKind make(DocKind kind, const char* name, const char* title, const char* prefix, const char* working,
                  const char* held, const char* master, const char* detail, const char* counterDate,
                  const char* counter, const char* checkoutTag, const char* heldTag, const char* pickerTag,
                  const char* priceColumn, bool hasCost)
{
    DocumentKind k;
    k.kind = kind;
    k.name = name;
    k.title = title;
    k.prefix = prefix;
    k.working = working;
    k.held = held;
    k.master = master;
    k.detail = detail;
    k.counterDate = counterDate;
    k.counter = counter;
    k.checkoutTag = checkoutTag;
    k.heldTag = heldTag;
    k.pickerTag = pickerTag;
    k.priceColumn = priceColumn;
    k.hasCost = hasCost;
    return k;
}

QList<DocumentKind> buildKinds()
{
    QList<DocumentKind> k;

    DocumentKind sale = make(DocKind::Sale, "销售", "商品销售", "XS", "sale", "salegd", "saleM", "saleD", "销售日期", "销售编号",
                      "spxs", "salegd", "SPXS", "售价", true);
    sale.heldListColumns = {"单据编号", "客户", "仓库名称", "业务员"};
    sale.heldSecondColumn = "客户";
    // The line's own salesperson is not carried back: the box is.
    sale.recallColumns = lineList({"售价", "金额", "折扣", "单据编号", "客户", "仓库名称", "备注", "成本"}, {});
    sale.warehouseColumn = "仓库名称";
    sale.partyColumn = "客户";
    sale.salespersonColumn = "业务员";
    sale.recallKeepsBoxWhenEmpty = true;
    sale.holdEmptyMessage = "销售商品不能为空";
    sale.deleteLineQuestion = "您是否确定要删除这笔销售记录吗?";
    sale.closeQuestion = "您是否要关闭销售窗口?";
    sale.voidQuestion = "您是否确定要删除这笔销售记录吗?";
    sale.checkoutCaption = "销售结账";
    sale.dueLabel = "应收金额";
    sale.paidLabel = "实收金额";
    k << sale;

    DocumentKind back = make(DocKind::SaleReturn, "销售退货", "销售退货", "XT", "saleth", "salethgd", "salethM", "salethD",
                      "销退日期", "销退编号", "saleth", "salethgd", "saleth", "售价", true);
    back.heldListColumns = {"单据编号", "客户", "仓库名称"};
    back.heldSecondColumn = "客户";
    // The cost comes back too: a return recalled without it would be committed at no cost.
    back.recallColumns = lineList({"售价", "金额", "折扣", "单据编号", "客户", "仓库名称", "备注", "成本"}, {});
    back.warehouseColumn = "仓库名称";
    back.partyColumn = "客户";
    back.holdEmptyMessage = "退货商品不能为空";
    back.deleteLineQuestion = "您是否确定要删除这笔销售记录吗?";
    back.closeQuestion = "您是否要关闭销售退货窗口?";
    back.voidQuestion = "您是否确定要删除这笔销售退货记录吗?";
    back.checkoutCaption = "销售退货结账";
    back.dueLabel = "退货金额";
    back.paidLabel = "实退金额";
    back.partyRequired = "客户不能为空";
    back.noteLayout = "xsthd.fr3";
    back.noteDataset = "xsthbdst";
    k << back;

    DocumentKind pur = make(DocKind::Purchase, "采购", "商品采购", "JH", "pur", "purgd", "purM", "purD", "进货日期", "进货编号",
                     "sprk", "purgd", "sprk", "进价", false);
    pur.heldListColumns = {"单据编号", "供应商", "仓库名称"};
    pur.heldSecondColumn = "供应商";
    pur.recallColumns = lineList({"进价", "金额", "折扣", "单据编号", "供应商", "仓库名称", "备注"}, {});
    pur.warehouseColumn = "仓库名称";
    pur.partyColumn = "供应商";
    pur.emptiesOnClose = true;
    pur.holdEmptyMessage = "进货商品不能为空";
    pur.deleteLineQuestion = "您是否确定要删除这笔销售记录吗?";
    pur.closeQuestion = "您是否要关闭进货窗口?";
    pur.voidQuestion = "您是否确定要删除这笔销售记录吗?";
    pur.checkoutCaption = "商品采购结账";
    pur.dueLabel = "应付金额";
    pur.paidLabel = "实付金额";
    pur.partyRequired = "供应商不能为空";
    pur.noteLayout = "rcd.fr3";
    pur.noteDataset = "rkdbdst";
    k << pur;

    DocumentKind purBack = make(DocKind::PurchaseReturn, "采购退货", "采购退货", "JT", "purth", "purthgd", "purthM", "purthD",
                         "进退日期", "进退编号", "rkth", "rkthgd", "rkth", "进价", false);
    purBack.heldListColumns = {"单据编号", "供应商", "仓库名称"};
    purBack.heldSecondColumn = "供应商";
    purBack.recallColumns = pur.recallColumns;
    purBack.warehouseColumn = "仓库名称";
    purBack.partyColumn = "供应商";
    purBack.emptiesOnClose = true;
    purBack.holdEmptyMessage = "退货商品不能为空";
    purBack.deleteLineQuestion = "您是否确定要删除入库退货这笔记录吗?";
    purBack.closeQuestion = "您是否要关闭退货窗口?";
    purBack.voidQuestion = "您是否确定要删除这笔销售记录吗?";
    purBack.checkoutCaption = "采购退货结账";
    purBack.dueLabel = "退货金额";
    purBack.paidLabel = "实退金额";
    purBack.partyRequired = "供应商不能为空";
    purBack.noteLayout = "rcthd.fr3";
    purBack.noteDataset = "rkthbdst";
    k << purBack;

    DocumentKind move = make(DocKind::Transfer, "调拨", "商品调拨", "DB", "move", "movegd", "moveM", "moveD", "调拨日期", "调拨编号",
                      "", "dbgd", "spdb", "进价", false);
    move.heldListColumns = {"单据编号", "调出仓库", "调入仓库"};
    move.heldSecondColumn = "调入仓库";
    move.recallColumns = lineList({"进价", "金额", "折扣", "单据编号", "调出仓库", "调入仓库", "备注"}, {});
    move.warehouseColumn = "调出仓库";
    move.partyColumn = "调入仓库";
    move.emptiesOnClose = true;
    move.holdEmptyMessage = "调拨商品不能为空";
    move.deleteLineQuestion = "您是否确定要删除这笔调拨记录吗?";
    move.closeQuestion = "您是否要关闭商品调拨窗口?";
    move.commitQuestion = "您是否确定将商品进行调拨吗?";
    move.partyRequired = "调入仓库不能为空";
    move.noteLayout = "spdbd.fr3";
    move.noteDataset = "dbbdst";
    k << move;

    DocumentKind bad = make(DocKind::WriteOff, "报废", "商品报废", "BF", "bad", "badgd", "badM", "badD", "报废日期", "报废编号",
                     "", "bfgd", "spbf", "进价", false);
    bad.heldListColumns = {"单据编号", "仓库名称"};
    bad.heldSecondColumn = "仓库名称";
    bad.recallColumns = lineList({"进价", "金额", "折扣", "单据编号", "仓库名称", "备注"}, {});
    bad.warehouseColumn = "仓库名称";
    bad.emptiesOnClose = true;
    bad.holdEmptyMessage = "报废商品不能为空";
    bad.deleteLineQuestion = "您是否确定要删除这笔报废记录吗?";
    bad.closeQuestion = "您是否要关闭商品报废窗口?";
    bad.commitQuestion = "您是否确定将商品进行报废吗?";
    bad.noteLayout = "spbfd.fr3";
    bad.noteDataset = "spbfbdst";
    k << bad;
    return k;
}

} // namespace

const QList<DocumentKind>& documentKinds()
{
    static const QList<DocumentKind> kinds = buildKinds();
    return kinds;
}

const DocumentKind& documentKind(DocKind kind)
{
    for (const DocumentKind& k : documentKinds())
        if (k.kind == kind)
            return k;
    return documentKinds().first();
}

const DocumentKind* documentKindByHeldTag(const QString& tag)
{
    for (const DocumentKind& k : documentKinds())
        if (k.heldTag == tag)
            return &k;
    return nullptr;
}

const DocumentKind* documentKindByPickerTag(const QString& tag)
{
    for (const DocumentKind& k : documentKinds())
        if (k.pickerTag == tag)
            return &k;
    return nullptr;
}

} // namespace xmpos
