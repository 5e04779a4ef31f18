/*
 * Keeps the open sale's working lines in the sale table. A scanned or weighed product either
 * updates that product's existing line or inserts a new one, priced by salePrice under the
 * settings row's 使用价格. Each quantity change recomputes 金额 through lineAmount from the line's
 * stored 售价 and 折扣. It also recomputes 成本 as quantity times a unit cost in Money arithmetic.
 */
#include "counter/sale.h"

#include "documents/workinglines.h"
#include "store/documentkind.h"
#include "store/money.h"
#include "store/schema.h"
#include "store/store.h"

namespace xmpos {
namespace {

// A line's amount follows its quantity at its own price and discount, and its
// cost the quantity at the given unit cost; both exact.
void setLineQuantity(Store& store, qint64 lineId, double quantity, double unitCost)
{
    // Lines are addressed by lineIdentity() rather than by product code, so only the one line is
    // rewritten.
    const QString where = QString(" where %1 = :id").arg(lineIdentity());
    const QList<QVariantMap> lines = store.rows("select 售价, 折扣 from sale" + where, {{"id", lineId}});
    // A line that no longer exists is left alone without error.
    if (lines.isEmpty())
        return;
    const QVariantMap& line = lines.first();
    // 金额 uses the line's own stored price and discount, so a later change to the product's price
    // does not reprice the line.
    store.exec("update sale set 数量 = :sl, 金额 = :je, 成本 = :cb" + where,
               {{"sl", quantity},
                {"je", lineAmount(line.value("售价").toDouble(), quantity, line.value("折扣").toDouble()).toDouble()},
                {"cb", (Money::fromDouble(quantity) * Money::fromDouble(unitCost)).toDouble()},
                {"id", lineId}});
}

} // namespace

QString priceSetting(Store& store)
{
    return store.scalar(QString("select 使用价格 from %1").arg(schema::kSettings)).toString();
}

double salePrice(const QVariantMap& product, const QString& setting, bool member)
{
    const double retail = product.value("售价").toDouble();
    // Price lists imported from elsewhere often leave these columns empty:
    // a product with no price of that kind sells at its 售价, never for nothing.
    auto orRetail = [&](const char* column) {
        const double price = product.value(column).toDouble();
        return price != 0 ? price : retail;
    };
    // Any other setting, after trimming, sells every customer, members included, at 批发价; a 批发价 of
    // 0 with 售价 5 gives 5.
    if (setting.trimmed() != kRetailPriceSetting)
        return orRetail("批发价");
    return member ? orRetail("会员价") : retail;
}

void insertSaleLine(Store& store, const QVariantMap& product, const DocumentHeader& header, double quantity,
                    double price, double amount, double cost)
{
    // 折扣, party, warehouse and salesperson are copied from the header at insert time.
    store.insert("sale", {{"编号", product.value("编号")},
                          {"名称", product.value("名称")},
                          {"型号", product.value("型号")},
                          {"规格", product.value("规格")},
                          {"数量", quantity},
                          {"单位", product.value("单位")},
                          {"售价", price},
                          {"金额", amount},
                          {"折扣", header.discount},
                          {"成本", cost},
                          {"单据编号", header.number},
                          {"客户", header.party},
                          {"仓库名称", header.warehouse},
                          {"业务员", header.salesperson},
                          {"备注", product.value("备注")}});
}

SaleAdd addProductToSale(Store& store, const QVariantMap& product, const DocumentHeader& header)
{
    const QString code = product.value("编号").toString();
    const double cost = product.value("进价").toDouble();
    const QList<QVariantMap> existing = store.rows(
        QString("select %1 as %2, 数量 from sale where 编号 = :bh").arg(lineIdentity(), kLineId), {{"bh", code}});
    if (!existing.isEmpty()) {
        // Every existing line of the code grows by one, so two lines of the same product both
        // increase.
        for (const QVariantMap& line : existing)
            setLineQuantity(store, line.value(kLineId).toLongLong(), line.value("数量").toDouble() + 1, cost);
        return SaleAdd::OneMore;
    }
    const double price = salePrice(product, priceSetting(store), header.member);
    insertSaleLine(store, product, header, 1, price, lineAmount(price, 1, header.discount).toDouble(), cost);
    return SaleAdd::NewLine;
}

void setSaleLineQuantity(Store& store, qint64 lineId, double quantity)
{
    const QList<QVariantMap> lines = store.rows(
        QString("select 编号, 数量, 成本 from sale where %1 = :id").arg(lineIdentity()), {{"id", lineId}});
    if (lines.isEmpty())
        return;
    const QVariantMap line = lines.first();
    const QVariant price = store.scalar(QString("select 进价 from %1 where 编号 = :bh").arg(schema::kGoods),
                                        {{"bh", line.value("编号")}});
    double unitCost = price.toDouble();
    // An invalid result from the 进价 lookup is taken to mean the product has left the catalogue.
    if (!price.isValid()) {
        // The product is gone: keep the unit cost the line was entered with.
        const double old = line.value("数量").toDouble();
        // For example, an old 成本 of 7.5 for 3 gives 2.5 per unit; an old quantity of 0 gives cost
        // 0.
        unitCost = old != 0 ? line.value("成本").toDouble() / old : 0;
    }
    setLineQuantity(store, lineId, quantity, unitCost);
}

void addScaledProductToSale(Store& store, const QVariantMap& product, const ScaleCode& code, const DocumentHeader& header)
{
    const QString bh = product.value("编号").toString();
    const Money unitCost = Money::fromDouble(product.value("进价").toDouble());
    const double labelPrice = product.value("售价").toDouble();
    const QList<QVariantMap> existing = store.rows(
        QString("select %1 as %2, 数量, 售价, 金额, 折扣 from sale where 编号 = :bh").arg(lineIdentity(), kLineId), {{"bh", bh}});
    if (!existing.isEmpty()) {
        // One line per product: the new weighing adds its weight and, at the
        // line's own price, its amount (for a price label at 售价, exactly
        // its printed amount).
        const QVariantMap& old = existing.first();
        const double discount = old.value("折扣").toDouble();
        // The line's stored 售价 is passed as the selling price, so a member price already on the
        // line also applies to the new weighing.
        const ScaleLine add = scaleLine(code, labelPrice, old.value("售价").toDouble());
        const Money quantity = Money::fromDouble(old.value("数量").toDouble()) + add.quantity;
        // A printed amount is multiplied by the discount directly; a label of 12.34 at 折扣 0.9 adds
        // 12.34 × 0.9 to 金额.
        const Money addAmount = add.amount ? *add.amount * Money::fromDouble(discount)
                                           : lineAmount(add.unitPrice.toDouble(), add.quantity.toDouble(), discount);
        // 成本 is recomputed for the whole new quantity at the current 进价, not added to the old
        // cost.
        store.exec(QString("update sale set 数量 = :sl, 金额 = :je, 成本 = :cb where %1 = :id").arg(lineIdentity()),
                   {{"sl", quantity.toDouble()},
                    {"je", (Money::fromDouble(old.value("金额").toDouble()) + addAmount).toDouble()},
                    {"cb", (quantity * unitCost).toDouble()},
                    {"id", old.value(kLineId)}});
        return;
    }
    const ScaleLine line =
        scaleLine(code, labelPrice, salePrice(product, priceSetting(store), header.member));
    const Money amount = line.amount ? *line.amount * Money::fromDouble(header.discount)
                                     : lineAmount(line.unitPrice.toDouble(), line.quantity.toDouble(), header.discount);
    insertSaleLine(store, product, header, line.quantity.toDouble(), line.unitPrice.toDouble(), amount.toDouble(),
                   (line.quantity * unitCost).toDouble());
}

} // namespace xmpos
