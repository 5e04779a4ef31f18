#pragma once
// The small lookup lists are opened straight from their table definition, so
// the windows that edit them share how a definition becomes a list.

#include "masterdata/masterdefs.h"

#include <functional>

namespace xmpos {

inline std::function<MasterList(Store&)> masterListOf(const MasterDef& def)
{
    return [&def](Store& store) { return MasterList(store, def.table); };
}

} // namespace xmpos
