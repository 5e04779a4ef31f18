#include "documents/entrylines.h"

#include "catalogue/productsearch.h"
#include "documents/salereturn.h"
#include "documents/workinglines.h"
#include "session/sysparams.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/textfold.h"

#include <QDate>

namespace xmpos {
namespace {

// The box a refusal concerns, by what the operator sees.
QString boxName(EntryBox box)
{
    switch (box) {
    case EntryBox::Party:
        return "往来单位";
    case EntryBox::Product:
        return "商品";
    case EntryBox::Quantity:
        return "数量";
    case EntryBox::Price:
        return "价格";
    case EntryBox::Discount:
        return "折扣";
    case EntryBox::None:
        break;
    }
    return {};
}

[[noreturn]] void refuse(const QString& message, EntryBox box) { throw EntryRefused(message, box); }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// Text that is no number at all gets the box's own message; a number written
// with an exponent, infinite or too large is told apart.
QString refusalFor(const QString& text, const char* notNumber)
{
    bool number = false;
    parseNumber(text, &number);
    return number ? amountRefusal(text) : QString(notNumber);
}

// Quantities and prices have the ceilings of every number box of the shop;
// a figure past them is refused naming its box.
double readFigure(const QString& text, Figure figure, const char* notNumber, EntryBox where)
{
    bool ok = false;
    const double v = parseAmount(text, &ok);
    if (!ok)
        refuse(refusalFor(text, notNumber), where);
    if (!isWithin(v, figure))
        refuse(figureRefusal(boxName(where), text, figure), where);
    return v;
}

} // namespace

std::optional<QVariantMap> productByCode(Store& store, const QString& typed)
{
    const QString text = foldFullWidth(typed);
    // The exact code first, through its unique index; else the first
    // product in catalogue order whose code contains the text.
    QList<QVariantMap> found =
        store.rows(QString("select * from %1 where 编号 = :bh").arg(schema::kGoods), {{"bh", text}});
    if (found.isEmpty())
        found = ProductSearch(text, true).next(store, 1);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

EntryRefused::EntryRefused(const QString& message, EntryBox box) : Refusal(message, boxName(box)), m_box(box) {}

void addEntryLine(Store& store, const DocumentKind& kind, const DocumentHeader& header, const EntryInput& input)
{
    if (!kind.partyRequired.isEmpty() && blank(header.party))
        refuse(kind.partyRequired, EntryBox::Party);
    if (blank(input.product))
        refuse(kProductRequired, EntryBox::Product);
    if (blank(input.quantity))
        refuse(kQuantityRequired, EntryBox::Quantity);
    if (blank(input.price))
        refuse(kPriceRequired, EntryBox::Price);

    const std::optional<QVariantMap> product = productByCode(store, input.product);
    if (!product)
        refuse(kNoSuchProduct, EntryBox::Product);

    const double quantity = readFigure(input.quantity, Figure::Quantity, kQuantityNotNumber, EntryBox::Quantity);
    const double price = readFigure(input.price, Figure::Price, kPriceNotNumber, EntryBox::Price);
    bool ok = false;
    const double discount = parseAmount(input.discount, &ok);
    if (!ok)
        refuse(refusalFor(input.discount, kDiscountNotNumber), EntryBox::Discount);
    // A line below nothing would pass for goods going the other way, and one
    // at discount 0 or below would leave a document that can never be checked out.
    if (quantity < 0)
        refuse(kQuantityNegative, EntryBox::Quantity);
    if (price < 0)
        refuse(kPriceNegative, EntryBox::Price);
    if (discount == 0)
        refuse(kDiscountZero, EntryBox::Discount);
    if (discount < 0)
        refuse(kDiscountNotPositive, EntryBox::Discount);

    // Figures each within range can still multiply to a line beyond what the totals hold.
    if (!isSaneAmount(quantity * price * discount))
        refuse(kLineAmountOutOfRange, EntryBox::Quantity);

    QVariantMap values;
    auto put = [&](const QString& column, const QVariant& value) { values.insert(column, value); };
    for (const char* column : {"编号", "名称", "型号", "规格", "单位", "备注"})
        put(column, product->value(column));
    put("单据编号", header.number);
    put("数量", quantity);
    put("折扣", discount);
    switch (kind.kind) {
    case DocKind::SaleReturn:
        put("售价", price);
        put("金额", saleReturnLineAmount(quantity, price, discount));
        put("成本", saleReturnLineCost(quantity, product->value("进价").toDouble()));
        put("客户", header.party);
        put("仓库名称", header.warehouse);
        break;
    case DocKind::Purchase:
    case DocKind::PurchaseReturn:
        put("进价", price);
        put("金额", purchaseLineAmount(price, quantity, discount));
        put("供应商", header.party);
        put("仓库名称", header.warehouse);
        break;
    case DocKind::Transfer:
        put("进价", price);
        put("金额", purchaseLineAmount(price, quantity, discount));
        put("调出仓库", header.warehouse);
        put("调入仓库", header.party);
        break;
    case DocKind::WriteOff:
        put("进价", price);
        put("金额", purchaseLineAmount(price, quantity, discount));
        put("仓库名称", header.warehouse);
        break;
    case DocKind::Sale:
        // Sale lines are added by scanning (counter/sale.h), never here.
        refuse(kProductRequired, EntryBox::Product);
    }
    store.insert(kind.working, values);
}

bool isDocumentDate(const QString& text) { return QDate::fromString(text, "yyyy-MM-dd").isValid(); }

bool sameWarehouses(const QString& source, const QString& target) { return source == target; }

QMap<QString, QString> noteTexts(const sysparams::SysParams& shop, const DocumentKind& kind, const NoteHeader& header)
{
    QMap<QString, QString> texts = {{"djbh", header.number},     {"ck", header.warehouse}, {"zd", header.operatorId},
                                    {"rq", header.date},         {"csmc", shop.companyName}, {"rem", shop.remark},
                                    {"dz", shop.address},        {"dh", shop.phone},       {"fax", shop.fax}};
    if (!kind.partyRequired.isEmpty())
        texts.insert("gys", header.party);
    return texts;
}

} // namespace xmpos
