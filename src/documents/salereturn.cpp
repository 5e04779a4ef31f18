/*
 * Computes a returned line's amount and cost with Money arithmetic and converts each result back
 * to double.
 */
#include "documents/salereturn.h"

#include "store/money.h"

namespace xmpos {

double saleReturnLineAmount(double quantity, double price, double discount) { return lineAmount(price, quantity, discount).toDouble(); }

double saleReturnLineCost(double quantity, double purchasePrice) 
{
    return (Money::fromDouble(purchasePrice) * Money::fromDouble(quantity)).toDouble();
}

} // namespace xmpos
