#pragma once
// A printout that cannot be made: a missing or broken layout file, no
// printer, a PDF file that cannot be written. The message is shown to the
// user as it is.

#include "store/failure.h"

namespace xmpos::print {

class PrintError : public Failure {
public:
    using Failure::Failure;
};

} // namespace xmpos::print
