#pragma once

#include <QString>
#include <optional>

namespace xmpos {

class Store;

// The name of the one member whose card number or telephone is exactly the
// text (blanks count; full-width digits and letters are their ASCII
// selves). None when no member or more than one matches.
std::optional<QString> findMemberName(Store& store, const QString& cardOrPhone);

} // namespace xmpos
