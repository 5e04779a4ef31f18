/*
 * Builds the table of per-kind document settings once and looks entries up in it. buildKinds fills
 * the common fields through make, then sets the fields that differ by kind. documentKinds keeps
 * the result in a function-local static built on the first call, so the references and pointers
 * handed out stay valid for the program's life. Every lookup scans the list in order and returns
 * the first match.
 */
#include "store/documentkind.h"

namespace xmpos {
namespace {

// Every line list starts with the same six columns, with middle then tail appended;
// lineList({"进价"}, {}) gives those six followed by 进价.
QStringList lineList(const QStringList& middle, const QStringList& tail)
{
    return QStringList{"编号", "名称", "型号", "规格", "数量", "单位"} + middle + tail;
}

// Every argument except kind and hasCost is a string, so two swapped arguments still compile; each
// call below must follow this parameter order exactly.
DocumentKind make(DocKind kind, const char* name, const char* prefix, const char* working, const char* held,
                  const char* master, const char* detail, const char* counterDate,
                  const char* counter, const char* checkoutTag, const char* heldTag, const char* pickerTag,
                  const char* priceColumn, bool hasCost)
{
    DocumentKind k;
    k.kind = kind;
    k.name = name;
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

    // Only the sale sets a salesperson column and recallKeepsBoxWhenEmpty, so only a sale recall
    // fills ywy and skips empty values.
    DocumentKind sale = make(DocKind::Sale, "销售", "XS", "sale", "salegd", "saleM", "saleD", "销售日期", "销售编号",
                      "spxs", "salegd", "SPXS", "售价", true);
    sale.heldListColumns = {"单据编号", "客户", "仓库名称", "业务员"};
    sale.heldSecondColumn = "客户";
    // The line's own salesperson is not carried back: the box is.
    sale.recallColumns = lineList({"售价", "金额", "折扣", "单据编号", "客户", "仓库名称", "备注", "成本"}, {});
    sale.warehouseColumn = "仓库名称";
    sale.repaymentTable = "salehk";
    sale.owingParty = "客户";
    sale.partyColumn = "客户";
    sale.salespersonColumn = "业务员";
    sale.recallKeepsBoxWhenEmpty = true;
    k << sale;

    // Unlike the sale, a sales return needs a customer and has a printed note.
    DocumentKind back = make(DocKind::SaleReturn, "销售退货", "XT", "saleth", "salethgd", "salethM", "salethD",
                      "销退日期", "销退编号", "saleth", "salethgd", "saleth", "售价", true);
    back.heldListColumns = {"单据编号", "客户", "仓库名称"};
    back.heldSecondColumn = "客户";
    // The cost comes back too: a return recalled without it would be committed at no cost.
    back.recallColumns = lineList({"售价", "金额", "折扣", "单据编号", "客户", "仓库名称", "备注", "成本"}, {});
    back.warehouseColumn = "仓库名称";
    back.repaymentTable = "salethhk";
    back.owingParty = "客户";
    back.partyColumn = "客户";
    back.partyRequired = "客户不能为空";
    back.noteLayout = "xsthd.fr3";
    back.noteDataset = "xsthbdst";
    k << back;

    // hasCost is false on the purchase side, so these lines carry no 成本 and recall leaves it out.
    DocumentKind pur = make(DocKind::Purchase, "采购", "JH", "pur", "purgd", "purM", "purD", "进货日期", "进货编号",
                     "sprk", "purgd", "sprk", "进价", false);
    pur.heldListColumns = {"单据编号", "供应商", "仓库名称"};
    pur.heldSecondColumn = "供应商";
    pur.recallColumns = lineList({"进价", "金额", "折扣", "单据编号", "供应商", "仓库名称", "备注"}, {});
    pur.warehouseColumn = "仓库名称";
    pur.repaymentTable = "purhk";
    pur.owingParty = "供应商";
    pur.partyColumn = "供应商";
    pur.emptiesOnClose = true;
    pur.partyRequired = "供应商不能为空";
    pur.noteLayout = "rcd.fr3";
    pur.noteDataset = "rkdbdst";
    k << pur;

    DocumentKind purBack = make(DocKind::PurchaseReturn, "采购退货", "JT", "purth", "purthgd", "purthM", "purthD",
                         "进退日期", "进退编号", "rkth", "rkthgd", "rkth", "进价", false);
    purBack.heldListColumns = {"单据编号", "供应商", "仓库名称"};
    purBack.heldSecondColumn = "供应商";
    // The purchase return recalls exactly the purchase's columns.
    purBack.recallColumns = pur.recallColumns;
    purBack.warehouseColumn = "仓库名称";
    purBack.repaymentTable = "purthhk";
    purBack.owingParty = "供应商";
    purBack.partyColumn = "供应商";
    purBack.emptiesOnClose = true;
    purBack.partyRequired = "供应商不能为空";
    purBack.noteLayout = "rcthd.fr3";
    purBack.noteDataset = "rkthbdst";
    k << purBack;

    DocumentKind move = make(DocKind::Transfer, "调拨", "DB", "move", "movegd", "moveM", "moveD", "调拨日期", "调拨编号",
                      "", "dbgd", "spdb", "进价", false);
    move.heldListColumns = {"单据编号", "调出仓库", "调入仓库"};
    // The destination warehouse stands in the party slot: a recall puts it into gys, and a line
    // needs it before it can be typed.
    move.heldSecondColumn = "调入仓库";
    move.recallColumns = lineList({"进价", "金额", "折扣", "单据编号", "调出仓库", "调入仓库", "备注"}, {});
    move.warehouseColumn = "调出仓库";
    move.partyColumn = "调入仓库";
    move.emptiesOnClose = true;
    move.partyRequired = "调入仓库不能为空";
    move.noteLayout = "spdbd.fr3";
    move.noteDataset = "dbbdst";
    k << move;

    // A write-off has no party column and no partyRequired, so it has neither a party box to fill
    // nor a party check; like the transfer, it owes nothing.
    DocumentKind bad = make(DocKind::WriteOff, "报废", "BF", "bad", "badgd", "badM", "badD", "报废日期", "报废编号",
                     "", "bfgd", "spbf", "进价", false);
    bad.heldListColumns = {"单据编号", "仓库名称"};
    bad.heldSecondColumn = "仓库名称";
    bad.recallColumns = lineList({"进价", "金额", "折扣", "单据编号", "仓库名称", "备注"}, {});
    bad.warehouseColumn = "仓库名称";
    bad.emptiesOnClose = true;
    bad.noteLayout = "spbfd.fr3";
    bad.noteDataset = "spbfbdst";
    k << bad;
    return k;
}

} // namespace

const QList<DocumentKind>& documentKinds()
{
    // Built on the first call; C++ makes this initialisation run once even when several threads
    // call at the same time.
    static const QList<DocumentKind> kinds = buildKinds();
    return kinds;
}

const DocumentKind& documentKind(DocKind kind)
{
    for (const DocumentKind& k : documentKinds())
        if (k.kind == kind)
            return k;
    // A kind not in the list falls back to the first entry, the sale.
    return documentKinds().first();
}

const DocumentKind* documentKindByHeldTag(const QString& tag)
{
    // Tags are compared exactly, including case; the sale's picker tag is upper-case while the
    // others are not.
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
