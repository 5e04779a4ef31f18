#pragma once
// What each repayment window says; each is reached through F3 of its record window.

#include "records/ui/hkform.h"

namespace xmpos {

const HkSetup& hkSetup(DocKind kind);

} // namespace xmpos
