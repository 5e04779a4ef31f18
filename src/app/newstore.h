#pragma once
// Making a new Store for a shop: the schema, the single rows the program
// expects, one warehouse and the first operator. xmposctl and the tests use
// this same code.

#include <QString>

namespace xmpos {

class Store;

struct NewStoreOptions {
    bool demo = false; // add a small demonstration shop
};

// Creates the file at path; refuses an existing file (StoreError).
void createNewStore(const QString& path, const NewStoreOptions& options = {});

// The rows every Store starts with; called on an empty schema.
void addInitialRows(Store& store);
// A small shop: products, categories, units, a second warehouse, parties, members.
void addDemoData(Store& store);

// The first operator: ID "2", password "2" (the login window's hint says so),
// every permission on.
inline constexpr const char* kFirstOperatorId = "2";

} // namespace xmpos
