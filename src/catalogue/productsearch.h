#pragma once
// Finding products by what a cashier types or scans: the text may stand
// anywhere in the code, the name, the pinyin initials or the wubi code.
//
// The rows are exactly those of the plain "contains" comparison of the four
// columns, in catalogue order; they are found through the Store's search
// index when the text is long enough for it (three characters), and by
// reading the catalogue in order, a page at a time, when it is shorter.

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

// Reads the products whose 编号, 名称, 拼音码 or 五笔码 contains the text,
// a page at a time, in catalogue order. An empty text lists every product
// with one of these columns filled.
class ProductSearch {
public:
    explicit ProductSearch(QString text, bool codeOnly = false);
    // Every product of the catalogue, whatever its columns hold.
    static ProductSearch everything();

    // The next page of at most `count` products; fewer means the end.
    QList<QVariantMap> next(Store& store, int count);
    bool atEnd() const { return m_atEnd; }

private:
    QString m_text;
    bool m_codeOnly;
    bool m_everything = false;
    qint64 m_after = -1; // the catalogue position of the last product read
    bool m_atEnd = false;
};

// Every match at once (for short lists and the tests); `limit` stops early.
QList<QVariantMap> searchProducts(Store& store, const QString& text, int limit = -1);

// What a scan or a typed text in a product box finds: the product whose code
// is exactly the text (through the code's unique index), and whether any
// other product contains the text as well.
struct ScanResult {
    QList<QVariantMap> products; // one, or the first two of several
    bool several() const { return products.size() > 1; }
};
ScanResult lookupProduct(Store& store, const QString& text);

// The plain scan, kept as the reference the search must agree with.
QList<QVariantMap> scanProducts(Store& store, const QString& text);

// The one product whose code is exactly the text (blanks around either side
// ignored); none when no product or more than one has it.
std::optional<QVariantMap> productWithCode(Store& store, const QString& code);

} // namespace xmpos
