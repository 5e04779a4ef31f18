#pragma once
// Finding products by what a cashier types or scans: the text may stand
// anywhere in the code, the name, the pinyin initials or the wubi code.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace xmpos {

class Store;

// The LIKE pattern that finds the text anywhere in a column. "%" and "_"
// typed or scanned stand for themselves, not for wildcards.
QString containsPattern(const QString& text);

// Products whose 编号, 名称, 拼音码 or 五笔码 contains the text. An empty
// text lists every product with one of these columns filled.
QList<QVariantMap> searchProducts(Store& store, const QString& text);
QList<QVariantMap> allProducts(Store& store);

} // namespace xmpos
