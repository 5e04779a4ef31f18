/*
 * Holds each kind's window texts in a table that is built on the first call and returned by
 * reference after that. Sale and the return and purchase kinds fill the checkout fields and leave
 * commitQuestion empty; transfer and write-off do the opposite.
 */
#include "documents/ui/documenttexts.h"

#include <QHash>

namespace xmpos {

const DocumentTexts& documentTexts(DocKind kind)
{
    static const QHash<DocKind, DocumentTexts> texts = {
        {DocKind::Sale,
         {"商品销售", "销售商品不能为空", "您是否确定要删除这笔销售记录吗?", "您是否要关闭销售窗口?",
          "您是否确定要删除这笔销售记录吗?", "销售结账", "应收金额", "实收金额", {}}},
        {DocKind::SaleReturn,
         {"销售退货", "退货商品不能为空", "您是否确定要删除这笔销售记录吗?", "您是否要关闭销售退货窗口?",
          "您是否确定要删除这笔销售退货记录吗?", "销售退货结账", "退货金额", "实退金额", {}}},
        {DocKind::Purchase,
         {"商品采购", "进货商品不能为空", "您是否确定要删除这笔销售记录吗?", "您是否要关闭进货窗口?",
          "您是否确定要删除这笔销售记录吗?", "商品采购结账", "应付金额", "实付金额", {}}},
        {DocKind::PurchaseReturn,
         {"采购退货", "退货商品不能为空", "您是否确定要删除入库退货这笔记录吗?", "您是否要关闭退货窗口?",
          "您是否确定要删除这笔销售记录吗?", "采购退货结账", "退货金额", "实退金额", {}}},
        {DocKind::Transfer,
         {"商品调拨", "调拨商品不能为空", "您是否确定要删除这笔调拨记录吗?", "您是否要关闭商品调拨窗口?", {}, {}, {},
          {}, "您是否确定将商品进行调拨吗?"}},
        {DocKind::WriteOff,
         {"商品报废", "报废商品不能为空", "您是否确定要删除这笔报废记录吗?", "您是否要关闭商品报废窗口?", {}, {}, {},
          {}, "您是否确定将商品进行报废吗?"}},
    };
    // The reference points into the function's static table, so it stays valid for the program's
    // lifetime.
    return *texts.find(kind);
}

} // namespace xmpos
