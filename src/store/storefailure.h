#pragma once
// What a user is told when the Store fails. The database engine speaks
// English ("database is locked", "no such table: whouse"); a cashier must be
// told in Chinese what happened and what to do, with the engine's own words
// after it for whoever looks after the shop's computer.

#include <QString>

namespace xmpos {

// The Chinese explanation of a failure text, the engine's words last. The
// program's own texts are all Chinese and are given back unchanged, so this
// may be applied to any failure text, a StoreError's message included.
// An empty text still gets a Chinese sentence: a box is never empty.
QString explainStoreFailure(const QString& text);

// Why a connection to the server at `where` (see describeAddress) failed:
// the cause in Chinese (server not running or not reachable, no such
// database, unknown login, password missing or wrong, …), libpq's words last.
QString explainConnectionFailure(const QString& where, const QString& engineText);

} // namespace xmpos
