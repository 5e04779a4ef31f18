#pragma once
// The stock list and stocktaking: every product that has stock (or every
// product, for an opening count), optionally of one category and one
// warehouse; a counted quantity typed against each (kept as text in
// goods.盘点数量 until it is applied or the next listing empties it);
// applying overwrites the stock of every counted product.

#include "store/keyset.h"
#include "store/store.h"

#include <QStringList>
#include <stdexcept>

namespace xmpos::stocktake {

// Empty means any.
struct Filter {
    QString category;
    QString warehouse;
    // Every product, those without stock too: the opening count of a new
    // shop, or one after initialisation, starts from products at 0.
    bool allProducts = false;
};

// The choices offered: categories and warehouses of products that have stock.
QStringList categories(Store& store);
QStringList warehouses(Store& store);

// The products the filter lists (with stock unless allProducts), by category and code.
QList<QVariantMap> list(Store& store, const Filter& filter);
// Starts a new count: empties every count typed, whatever the filter, and
// lists the products.
QList<QVariantMap> startCount(Store& store, const Filter& filter);

// The listing as the window reads it, a page at a time: in the order of one
// column, or by category and code when none is given.
KeysetQuery pagedList(const Filter& filter, const QString& sortField = {}, bool descending = false);
// The listing's footer sum (仓库数量) over every product it holds.
QVariantMap listSums(Store& store, const KeysetQuery& list);
// Empties every count typed, whatever the filter (a count left on a product
// not listed now would otherwise be applied by a later count).
void clearCounts(Store& store);

// Writes a product's count as typed (blanks around it dropped; empty = not counted).
void setCount(Store& store, const QString& code, const QString& count);
// Moves a product to another warehouse.
void setWarehouse(Store& store, const QString& code, const QString& warehouse);

// A count that is not a whole number of 0 or more below the quantity
// ceiling (numbers.h); nothing was changed.
class BadCount : public Refusal {
public:
    BadCount(QString code, QString name, QString count);
    QString code() const { return m_code; }
    QString name() const { return m_name; }
    QString count() const { return m_count; }

private:
    QString m_code;
    QString m_name;
    QString m_count;
};

// A count as typed read as a whole number of 0 or more below the quantity
// ceiling; false for anything else.
bool parseCount(const QString& text, qint64* value);

// Sets the stock of every counted product (within the filter) to its count and
// empties every count, as one unit. Every count is checked first: one that is
// not a whole number throws BadCount and changes nothing. Returns how many
// products were set.
int apply(Store& store, const Filter& filter);

} // namespace xmpos::stocktake
