/*
 * Looks products up in the goods table. containsPattern builds an escaped substring pattern, which
 * searchProducts binds to four LIKE comparisons. productWithCode finds a single product by its
 * exact code, falling back to a trimmed comparison.
 */
#include "counter/productsearch.h"

#include "store/store.h"

namespace xmpos {

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        // The backslash is escaped as well, because the queries declare it as the LIKE escape;
        // "5%_" becomes "%5\%\_%".
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return '%' + escaped + '%';
}

QList<QVariantMap> searchProducts(Store& store, const QString& text)
{
    const QString p = containsPattern(text);
    return store.rows("select * from goods where (编号 like :bh escape '\\') or (名称 like :mc escape '\\') "
                      "or (拼音码 like :pym escape '\\') or (五笔码 like :wbm escape '\\')",
                      {{"bh", p}, {"mc", p}, {"pym", p}, {"wbm", p}});
}

QList<QVariantMap> allProducts(Store& store) { return store.rows("select * from goods"); }

std::optional<QVariantMap> productWithCode(Store& store, const QString& code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // The exact code finds it through the index; a code stored with blanks around it still matches.
    QList<QVariantMap> found = store.rows("select * from goods where 编号 = :bh", {{"bh", wanted}});
    if (found.isEmpty())
        found = store.rows("select * from goods where trim(编号) = :bh", {{"bh", wanted}});
    // Two trimmed matches, such as stored codes "123 " and " 123", count as no match.
    if (found.size() != 1)
        return std::nullopt;
    return found.first();
}

} // namespace xmpos
