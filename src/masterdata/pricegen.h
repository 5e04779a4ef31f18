#pragma once
// Sets the retail, member and wholesale prices of many products at once, each
// as a multiple of the purchase price rounded to cents (an exact half goes to
// the even cent), for every product or for one category and/or one maker.

#include "store/store.h"

#include <QStringList>
#include <optional>

namespace xmpos::pricegen {

struct Request {
    QString retail;    // multiplier texts as typed
    QString member;
    QString wholesale;
    QString category;  // empty: any
    QString maker;     // empty: any
};

enum class Box { Retail, Member, Wholesale };
struct Refusal {
    Box box;
    QString message;
};
// All three multipliers must be there and be numbers of 0 or more; the
// first one that is not gives the refusal.
std::optional<Refusal> check(const Request& r);

// multiplier × purchase price, rounded to cents, a half to the even cent.
double priceFor(double multiplier, double cost);

// Writes the three prices of every matching product in one transaction and
// returns how many products were priced. Throws StoreError, and
// std::invalid_argument when check() refuses the request.
int generate(Store& store, const Request& r);

// The choices offered: categories and makers of products that have stock.
QStringList categories(Store& store);
QStringList makers(Store& store);

} // namespace xmpos::pricegen
