/*
 * Builds the table of record-window setups once, one entry per document kind, and returns the
 * entry for a kind. The sale entry is written out in full and copied into the sale-return and
 * purchase entries, and purchase is copied into purchase return, so each copy keeps every field it
 * does not reassign. Transfer and write-off start empty, which leaves their party drop-down and
 * debt buttons hidden.
 */
#include "records/ui/recordwindowsetups.h"

#include <QList>

namespace xmpos {
namespace {

using C = GridColumn;

// The line grid; transfers and write-offs show the discount before the amount.
QList<GridColumn> lineColumns(const QString& price, bool withWarehouses, bool discountFirst)
{
    // Worked: lineColumns("售价", false, false) gives 单据编号, 编号, 名称, 型号, 规格, 数量, 单位, 售价, 金额, 折扣, ten
    // columns; with warehouses and discountFirst the two warehouse columns follow 单据编号 and 折扣
    // comes before 金额, twelve columns. The footer text sits on 规格, beside the summed 数量.
    QList<GridColumn> c = {C::text("单据编号", 110)};
    if (withWarehouses)
        c << C::text("调出仓库", 70) << C::text("调入仓库", 70);
    c << C::text("编号", 100) << C::text("名称", 140) << C::text("型号", 60) << C::text("规格", 60).withFooter("合计：")
      << C::plain("数量", 56).withSum() << C::text("单位", 40) << C::money(price, 64);
    if (discountFirst)
        c << C::plain("折扣", 48) << C::money("金额", 72).withSum();
    else
        c << C::money("金额", 72).withSum() << C::plain("折扣", 48);
    return c;
}

// 单据编号 with the footer text, then the summed money columns and the quantity.
QList<GridColumn> debtMaster(bool withTendered)
{
    // withTendered puts 来款金额 and 找回金额 after 欠款余额: twelve columns with them, ten without, and
    // callers append their party and warehouse columns after 时间.
    QList<GridColumn> c = {C::text("单据编号", 110).withFooter("合计："), C::money("单据金额", 64).withSum(),
                           C::money("折后金额", 64).withSum(),        C::money("欠款金额", 64).withSum(),
                           C::money("还款金额", 64).withSum(),        C::money("欠款余额", 64).withSum()};
    if (withTendered)
        c << C::money("来款金额", 64).withSum() << C::money("找回金额", 64).withSum();
    c << C::plain("合计数量", 60).withSum() << C::text("工号", 40) << C::text("日期", 78) << C::text("时间", 62);
    return c;
}

QList<LocMdSetup> buildSetups()
{
    QList<LocMdSetup> s;

    LocMdSetup sale;
    sale.kind = DocKind::Sale;
    sale.caption = "商品销售记录及款项查询";
    sale.partyLabel = "客户：";
    sale.hint = {"(快速查找可以输入单据编号、", "客户名称、仓库、工号等关键", "字模糊查询,空白为查找全部)"};
    sale.masterColumns = debtMaster(true) << C::text("仓库名称", 64) << C::text("客户", 96) << C::text("业务员", 56);
    sale.lineColumns = lineColumns("售价", false, false);
    // 单据编号 is shown only in line mode, when the lines come from many documents.
    sale.lineModeColumns = {"单据编号"};
    sale.unpaidCaption = "欠款查询F2";
    sale.repayCaption = "还款操作F3";
    sale.deleteCaption = "删除单据F4";
    sale.linesCaption = "打印销售单F5";
    sale.debtCaption = "打印欠款单F6";
    sale.deleteQuestion = "您是否确定要删除这笔销售记录吗?";
    sale.closeQuestion = "您是否要关闭销售记录和款项查询窗口?";
    sale.noPartyMessage = "没有客户欠款。";
    sale.noDebtMessage = "此客户没有欠款。";
    sale.linesLayout = "spxsqd.fr3";
    sale.linesDataset = "spxsqdbdst";
    sale.debtLayout = "xsqkqd.fr3";
    sale.debtDataset = "xsqkqdbdst";
    s << sale;

    // The sale-return entry keeps sale's party label, line columns, F2–F4 and F6 captions, delete
    // question and both messages.
    LocMdSetup back = sale;
    back.kind = DocKind::SaleReturn;
    back.caption = "销售退货记录及款项查询";
    back.hint = {"(快速查找可以输入单据编号、", "客户名称、仓库、日期、工号", "等关键字模糊查询)"};
    back.masterColumns = debtMaster(false) << C::text("客户", 96) << C::text("仓库名称", 64);
    back.linesCaption = "打印退货单F5";
    back.closeQuestion = "您是否要关闭销售退货记录和款项查询窗口?";
    back.linesLayout = "xsthqd.fr3";
    back.linesDataset = "xsthqdbdst";
    back.debtLayout = "xsthqkqd.fr3";
    back.debtDataset = "xsthqkqdbdst";
    s << back;

    LocMdSetup pur = sale;
    pur.kind = DocKind::Purchase;
    pur.caption = "商品采购记录及款项查询";
    pur.partyLabel = "供应商：";
    pur.hint = {"(快速查找可以输入单据编号、", "供应商、仓库、日期、工号", "等关键字模糊查询)"};
    pur.masterColumns = debtMaster(false) << C::text("供应商", 150) << C::text("仓库名称", 64);
    pur.lineColumns = lineColumns("进价", false, false);
    pur.linesCaption = "打印购货单F5";
    pur.deleteQuestion = "您是否确定要删除这笔进货记录吗?";
    pur.closeQuestion = "您是否要关闭商品采购记录和款项查询窗口?";
    pur.noPartyMessage = "没有供应商欠款。";
    pur.noDebtMessage = "此供应商没有欠款。";
    pur.linesLayout = "spghqd.fr3";
    pur.linesDataset = "spghqdbdst";
    pur.debtLayout = "ghqkqd.fr3";
    pur.debtDataset = "ghqkqdbdst";
    s << pur;

    // Copied from the purchase entry, so it keeps the supplier label, the 进价 columns and the
    // messages, changing only the fields set below.
    LocMdSetup purBack = pur;
    purBack.kind = DocKind::PurchaseReturn;
    purBack.caption = "采购退货记录及款项查询";
    purBack.deleteCaption = "删除 F4";
    purBack.linesCaption = "打印退货单F5";
    purBack.deleteQuestion = "您是否确定要删除这笔进货退货记录吗?";
    purBack.closeQuestion = "您是否要关闭商品采购退货记录和款项查询窗口?";
    purBack.linesLayout = "cgthqd.fr3";
    purBack.linesDataset = "cgthqdbdst";
    purBack.debtLayout = "cgthqkqd.fr3";
    purBack.debtDataset = "cgthqkqdbdst";
    s << purBack;

    // A fresh entry: no party label and no unpaid, repay or debt caption, so those buttons are
    // hidden; its line grid adds the two warehouses, shown only in line mode.
    LocMdSetup move;
    move.kind = DocKind::Transfer;
    move.caption = "商品调拨记录查询";
    move.hint = {"(快速查找可以输入 单据编号、名称、仓库、日期、工号", "等关键字模糊查询)"};
    move.masterColumns = {C::text("单据编号", 110).withFooter(" 合计："), C::money("单据金额", 64).withSum(),
                          C::plain("合计数量", 60).withSum(), C::text("工号", 40), C::text("日期", 78),
                          C::text("时间", 62), C::text("调出仓库", 80), C::text("调入仓库", 80)};
    move.lineColumns = lineColumns("进价", true, true);
    move.lineModeColumns = {"单据编号", "调出仓库", "调入仓库"};
    move.deleteCaption = "删除调拨单 F4";
    move.linesCaption = "打印调拨清单F5";
    move.deleteQuestion = "您是否确定要删除这笔调拨记录吗?";
    move.closeQuestion = "您是否要关闭商品调拨查询窗口?";
    move.linesLayout = "spdbqd.fr3";
    move.linesDataset = "spdbqdbdst";
    s << move;

    LocMdSetup bad;
    bad.kind = DocKind::WriteOff;
    bad.caption = "商品报废记录查询";
    bad.hint = {"(快速查找可以输入单据编号、名称、仓库、日期、工号", "等关键字模糊查询)"};
    bad.masterColumns = {C::text("单据编号", 110).withFooter("合计："), C::money("单据金额", 64).withSum(),
                         C::plain("合计数量", 60).withSum(), C::text("仓库名称", 64), C::text("工号", 40),
                         C::text("日期", 78), C::text("时间", 62), C::text("供应商", 150)};
    bad.lineColumns = lineColumns("进价", false, true);
    bad.lineModeColumns = {"单据编号"};
    bad.deleteCaption = "删除单据F4";
    bad.linesCaption = "打印报废请单F5";
    // The lines printout goes on qkbtn under F5, and debtLayout stays empty.
    bad.linesOnQkbtn = true;
    bad.deleteQuestion = "您是否确定要删除这笔报废记录吗?";
    bad.closeQuestion = "您是否要关闭商品报废查询窗口?";
    bad.linesLayout = "spbfqd.fr3";
    bad.linesDataset = "bfqdbdst";
    s << bad;
    return s;
}

} // namespace

const LocMdSetup& locMdSetup(DocKind kind)
{
    // Built on the first call; the function-local static keeps the returned references valid for
    // the rest of the program.
    static const QList<LocMdSetup> setups = buildSetups();
    for (const LocMdSetup& s : setups)
        if (s.kind == kind)
            return s;
    // An unknown kind falls back to the first entry, the sale setup.
    return setups.first();
}

} // namespace xmpos
