#pragma once
// What each record window shows and says: one entry per kind of document.
// The record windows, one per file beside this one, differ only in their entry.

#include "records/ui/locmdform.h"

namespace xmpos {

const LocMdSetup& locMdSetup(DocKind kind);

} // namespace xmpos
