#pragma once
// The running sale at the counter: which price a product sells at, adding a
// scanned product (a new line or one more of an existing line) and changing
// a line's quantity. Lines live in the station's working table "sale".

#include "catalogue/scalecode.h"
#include "documents/documentcommit.h"

#include <QString>
#include <QVariantMap>

namespace xmpos {

class Store;

inline constexpr const char* kWalkInCustomer = "顾客";
// The member flag's text: the sale is a member sale exactly when the flag reads this.
inline constexpr const char* kMemberFlag = "会员";
inline constexpr const char* kRetailPriceSetting = "零售价";

// The system parameter 使用价格 ("零售价" or "批发价").
QString priceSetting(Store& store);

// The unit price of a product: 会员价 for a member and 售价 otherwise when the
// shop sells at retail prices; 批发价 for everyone under any other setting.
// An empty or zero 会员价 or 批发价 gives the 售价.
double salePrice(const QVariantMap& product, const QString& priceSetting, bool member);

enum class SaleAdd { NewLine, OneMore };

// Adds the product to the sale at the price the rule gives, or raises its
// existing line by one (the line keeps the price it was entered at; its
// amount and cost follow the new quantity, the cost at today's 进价).
// A new line of the sale with the product's details and the header as the
// window shows it now.
void insertSaleLine(Store& store, const QVariantMap& product, const DocumentHeader& header, double quantity,
                    double price, double amount, double cost);

// Every new line carries the header as the sale window shows it at that moment.
SaleAdd addProductToSale(Store& store, const QVariantMap& product, const DocumentHeader& header);

// Sets a line's quantity (fractions, 0 and negatives allowed) and recomputes
// its amount at its own price and discount and its cost at the product's 进价.
void setSaleLineQuantity(Store& store, qint64 lineId, double quantity);

// Adds the weighed article to the running sale at the price the counter's
// rule gives, or adds its quantity and amount to the product's line. The
// stock moves by the weight the scale measured.
void addScaledProductToSale(Store& store, const QVariantMap& product, const ScaleCode& code, const DocumentHeader& header);

} // namespace xmpos
