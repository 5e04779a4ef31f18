#pragma once

#include "store/failure.h"

namespace xmpos {

// A failure of the Store: the engine's own message (told in Chinese by
// messages::storeError).
class StoreError : public Failure {
public:
    using Failure::Failure;
};

} // namespace xmpos
