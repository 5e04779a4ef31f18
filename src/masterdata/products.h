#pragma once
// The product master table as the product window edits it: the list with
// its stock value, the quick search over seven columns, and the rules a
// product row must meet before it is written.

#include "masterdata/masterlist.h"

#include <QStringList>

namespace xmpos::products {

// The columns of goods the product window shows and edits.
QStringList editedColumns();
MasterTable table();

// Every product with 库存金额 = 仓库数量 × 进价, ordered by 编号.
QString listSql();
// The searched list: the seven columns (编号, 商品编码, 名称, 型号, 规格,
// 分类, 厂家) contain the text; an empty text lists every product. No order.
void search(MasterList& list, const QString& text);
QList<QVariantMap> searchRows(Store& store, const QString& text);

// The list as the product window reads it, a page at a time: the products
// the quick search finds (every product for an empty text), in the order of
// one column (编号 when none is given), each with its 库存金额.
KeysetQuery pagedList(const QString& text, const QString& sortField = {}, bool descending = false);
// The footer sums of such a list over every product it holds: 仓库数量 and 库存金额.
QVariantMap listSums(Store& store, const KeysetQuery& list);

// Refuses a product without 编号, or with the 编号 of another product
// (blanks around it do not make it another code), and one without 名称 or
// without 售价. Throws SaveRefused.
void check(const MasterList& list, int rowId);

// A list over goods with the checks above and 库存金额 kept with the row.
MasterList makeList(Store& store);

} // namespace xmpos::products
