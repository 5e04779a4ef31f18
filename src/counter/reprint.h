#pragma once
// Printing a committed sale's receipt again: the sales to choose from, the
// lines of one sale, and the texts the receipt layout's named objects get.

#include "store/store.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

namespace xmpos::counter {

// The layout file of a reprinted receipt and the dataset of its lines.
inline constexpr const char* kReprintLayout = "cdxp.fr3";
inline constexpr const char* kReprintDataset = "cdxpbdst";

// Committed sales, newest first (within a day the highest number first), a
// page at a time so that a Store of years of sales opens at once.
QList<QVariantMap> reprintSalesPage(Store& store, int offset, int count);
// The lines of one sale in the order they were scanned.
QList<QVariantMap> reprintLines(Store& store, const QString& documentNo);
// The shop's parameters (the one sysset row); empty when the row is missing.
QVariantMap shopParameters(Store& store);

// The receipt's named objects for a sale (a saleM row): shop name, address
// and telephone from the parameters; the sale's own till and cashier (a copy
// says who sold, not who reprinted it), its date and time, number, quantity
// and the three amounts as "0.00"; and the shop's closing note.
QMap<QString, QString> receiptTexts(const QVariantMap& sale, const QVariantMap& shop);

} // namespace xmpos::counter
