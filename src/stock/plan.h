#pragma once
// The purchase plan: the products whose stock has fallen below their
// minimum, a planned quantity typed for each, and the recorded plans. While a
// plan is being made its quantities live in goods.计划数量 and goods.金额
// (shared by every station); recording copies the planned products into
// purplan, dated the day of recording, and starts the next plan from nothing.

#include "store/store.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace xmpos::plan {

// The columns a plan row carries, in the order the plan grid shows them.
QStringList columns();

// Drops any unrecorded plan and lists the products below their minimum stock
// (only those of one supplier when supplier is not empty).
QList<QVariantMap> makePlan(Store& store, const QString& supplier);
// Lists the products below their minimum stock with their planned quantities.
QList<QVariantMap> listPlan(Store& store, const QString& supplier);

// A planned quantity as typed: a whole number of 0 or more, or nothing.
std::optional<int> parseQuantity(const QString& text);
// The planned amount: quantity × purchase price.
double amountFor(int quantity, double purchasePrice);
// A product's planned quantity as stored.
int quantityOf(Store& store, const QString& code);
// Writes a product's planned quantity and its amount; returns the amount.
double setQuantity(Store& store, const QString& code, int quantity);

// Copies the planned products (of one supplier when supplier is not empty)
// into purplan dated day, then empties every planned quantity, as one unit.
// Returns how many products were recorded.
int record(Store& store, const QString& supplier, const QDate& day);

// Recorded plans, newest first; the date range counts only when both ends are given.
QList<QVariantMap> recordedPlans(Store& store, const QString& supplier, const QDate& from, const QDate& to);

// The supplier names offered by the window.
QStringList suppliers(Store& store);

} // namespace xmpos::plan
