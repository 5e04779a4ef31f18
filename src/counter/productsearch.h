#pragma once
// Finding products by what a cashier types or scans: the text may stand
// anywhere in the code, the name, the pinyin initials or the wubi code.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace xmpos {

class Store;

// What the product box says when its text finds no product.
inline constexpr const char* kNoProductFound = "没有找到与“%1”相符的商品，请检查后重新输入！";

// The LIKE pattern that finds the text anywhere in a column. "%" and "_"
// typed or scanned stand for themselves, not for wildcards.
QString containsPattern(const QString& text);

// Products whose 编号, 名称, 拼音码 or 五笔码 contains the text. An empty
// text lists every product with one of these columns filled.
QList<QVariantMap> searchProducts(Store& store, const QString& text);
QList<QVariantMap> allProducts(Store& store);

// The one product whose code is exactly the text (blanks around either side
// ignored); none when no product or more than one has it.
std::optional<QVariantMap> productWithCode(Store& store, const QString& code);

} // namespace xmpos
