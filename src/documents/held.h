#pragma once
// Held (parked) documents of every kind: holding moves the working lines
// into the kind's shared held table stamped with the day; recalling moves
// one held document's lines back. Each move is one transaction, so a
// document is always either held or on the screen, never half of each.

#include "store/documentkind.h"

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <optional>

namespace xmpos {

class Store;

// Moves every working line into the held table. False (and nothing changed)
// when there is no line.
bool holdDocument(Store& store, const DocumentKind& kind, const QDate& today);

// One row per distinct combination of the kind's listed columns.
QList<QVariantMap> heldDocuments(Store& store, const DocumentKind& kind);

// The header boxes a recall sets; an absent value leaves its box as it is.
struct RecalledHeader {
    QString number;
    std::optional<QString> warehouse;
    std::optional<QString> party;
    std::optional<QString> salesperson;
};

// What a recall of the chosen list row sets in the entry window's boxes.
RecalledHeader recalledHeader(const DocumentKind& kind, const QVariantMap& listRow);

// Replaces the working lines by the held document of the list row and
// removes it from the held table. Nothing changes and nullopt is returned
// when that document is no longer held (another station took or deleted it).
std::optional<RecalledHeader> recallDocument(Store& store, const DocumentKind& kind, const QVariantMap& listRow);

// Deletes the held lines that match every listed column of the row.
void deleteHeldDocument(Store& store, const DocumentKind& kind, const QVariantMap& listRow);

} // namespace xmpos
