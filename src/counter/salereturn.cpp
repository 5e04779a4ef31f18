/*
 * Return line figures: amount is quantity times price times discount; cost is purchase price times
 * quantity.
 */
#include "counter/salereturn.h"

namespace xmpos {

double saleReturnLineAmount(double quantity, double price, double discount) { return quantity * price * discount; }

double saleReturnLineCost(double quantity, double purchasePrice) { return purchasePrice * quantity; }

} // namespace xmpos
