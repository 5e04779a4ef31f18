#include "catalogue/productsearch.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/textfold.h"

namespace xmpos {
namespace {

// The index is cut in pieces of three characters; shorter texts cannot use it.
constexpr int kIndexedLength = 3;

// The key under which each row carries its catalogue position.
constexpr const char* kPosition = "_pos";

QString likeAll(const QString& prefix)
{
    return QString("((%1编号 like :p escape '\\') or (%1名称 like :p escape '\\') or (%1拼音码 like :p escape '\\') "
                   "or (%1五笔码 like :p escape '\\'))")
        .arg(prefix);
}

QString likeCode(const QString& prefix) { return QString("(%1编号 like :p escape '\\')").arg(prefix); }

// Longer texts ask the index for their last characters only: every row
// containing the text contains them, the comparison removes the rest, and
// the end of a barcode tells products apart where its start (the maker's
// prefix, shared by thousands) does not.
constexpr int kIndexedWindow = 6;

// An index query for the text as one phrase: its pieces in a row, in any of
// the columns (or only in 编号).
QString phrase(const QString& text, bool codeOnly)
{
    const QList<uint> ucs = text.toUcs4();
    QString quoted = ucs.size() > kIndexedWindow
                         ? QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData() + ucs.size() - kIndexedWindow),
                                             kIndexedWindow)
                         : text;
    quoted.replace('"', "\"\"");
    return (codeOnly ? QStringLiteral("{编号} : \"") : QStringLiteral("\"")) + quoted + '"';
}

int characters(const QString& text) { return int(text.toUcs4().size()); }

} // namespace

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return '%' + escaped + '%';
}

ProductSearch::ProductSearch(QString text, bool codeOnly) : m_text(std::move(text)), m_codeOnly(codeOnly) {}

ProductSearch ProductSearch::everything()
{
    ProductSearch s({});
    s.m_everything = true;
    return s;
}

QList<QVariantMap> ProductSearch::next(Store& store, int count)
{
    if (m_atEnd || count <= 0)
        return {};
    Params params{{"p", containsPattern(m_text)}, {"after", m_after}, {"n", count}};
    QString sql;
    if (m_everything) {
        params.remove("p");
        sql = QString("select rowid as %1, * from %2 where rowid > :after order by rowid limit :n")
                  .arg(kPosition, schema::kGoods);
    } else if (StoreEngine::of(store).indexesContains()) {
        // The server's trigram indexes answer the comparison itself. Left to
        // itself its planner would walk the catalogue in order and compare
        // row by row, hoping to meet the few matches early; ordering by an
        // expression makes it take the matches from the indexes and sort them.
        sql = QString("select rowid as %1, * from %2 where rowid > :after and %3 order by rowid + 0 limit :n")
                  .arg(kPosition, schema::kGoods, m_codeOnly ? likeCode("") : likeAll(""));
    } else if (characters(m_text) >= kIndexedLength) {
        // The index proposes candidates (it also folds letters that the
        // comparison keeps apart); the comparison decides.
        sql = QString("select g.rowid as %1, g.* from %2 s cross join %3 g on g.rowid = s.rowid "
                      "where %2 match :q and s.rowid > :after and %4 order by s.rowid limit :n")
                  .arg(kPosition, schema::kProductSearchTable, schema::kGoods,
                       m_codeOnly ? likeCode("g.") : likeAll("g."));
        params.insert("q", phrase(m_text, m_codeOnly));
    } else {
        sql = QString("select rowid as %1, * from %2 where rowid > :after and %3 order by rowid limit :n")
                  .arg(kPosition, schema::kGoods, m_codeOnly ? likeCode("") : likeAll(""));
    }
    QList<QVariantMap> rows = store.rows(sql, params);
    if (rows.size() < count)
        m_atEnd = true;
    if (!rows.isEmpty())
        m_after = rows.last().value(kPosition).toLongLong();
    for (QVariantMap& r : rows)
        r.remove(kPosition);
    return rows;
}

QList<QVariantMap> searchProducts(Store& store, const QString& text, int limit)
{
    constexpr int kPage = 2000;
    ProductSearch search(text);
    QList<QVariantMap> all;
    while (!search.atEnd() && (limit < 0 || all.size() < limit)) {
        const int want = limit < 0 ? kPage : qMin(kPage, int(limit - all.size()));
        all << search.next(store, want);
    }
    return all;
}

ScanResult lookupProduct(Store& store, const QString& typed)
{
    // A code typed in full-width mode is the same code.
    const QString text = foldFullWidth(typed);
    ScanResult r;
    const QList<QVariantMap> exact =
        store.rows(QString("select * from %1 where 编号 = :bh").arg(schema::kGoods), {{"bh", text}});
    // Whether the text stands in any other product as well decides between
    // adding the product and letting the cashier choose.
    const QList<QVariantMap> containing = searchProducts(store, text, 2);
    if (exact.size() == 1 && containing.size() <= 1) {
        r.products = exact;
        return r;
    }
    r.products = containing;
    return r;
}

QList<QVariantMap> scanProducts(Store& store, const QString& text)
{
    const QString p = containsPattern(text);
    return store.rows("select * from goods where (编号 like :bh escape '\\') or (名称 like :mc escape '\\') "
                      "or (拼音码 like :pym escape '\\') or (五笔码 like :wbm escape '\\') order by rowid",
                      {{"bh", p}, {"mc", p}, {"pym", p}, {"wbm", p}});
}

std::optional<QVariantMap> productWithCode(Store& store, const QString& code)
{
    const QString wanted = foldFullWidth(code).trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // The exact code finds it through the index; a code stored with blanks around it still matches.
    QList<QVariantMap> found =
        store.rows(QString("select * from %1 where 编号 = :bh").arg(schema::kGoods), {{"bh", wanted}});
    if (found.isEmpty())
        found = store.rows(QString("select * from %1 where trim(编号) = :bh").arg(schema::kGoods),
                           {{"bh", wanted}});
    if (found.size() != 1)
        return std::nullopt;
    return found.first();
}

} // namespace xmpos
