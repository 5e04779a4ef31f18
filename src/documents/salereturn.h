#pragma once
// The figures of a returned line: what the customer gets back for it and
// what it cost the shop, both at full precision (the totals round).

namespace xmpos {

// 金额 of a sales-return line: quantity × return price × the document's discount.
double saleReturnLineAmount(double quantity, double price, double discount);
// 成本 of a sales-return line: the product's purchase price × the quantity.
double saleReturnLineCost(double quantity, double purchasePrice);

} // namespace xmpos
