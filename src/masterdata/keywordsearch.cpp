/*
 * Builds an SQL fragment and its bound parameters that match the typed text anywhere in any of the
 * given columns.
 */
#include "masterdata/keywordsearch.h"

#include "store/textfold.h"

#include <QStringList>

namespace xmpos {

KeywordSearch keywordSearch(const QList<QPair<QString, QString>>& columns, const QString& text)
{
    KeywordSearch s;
    if (text.isEmpty())
        return s;
    QStringList terms;
    const QString pattern = '%' + text + '%';
    // Codes are kept in ASCII: one typed in full-width digits finds them too.
    const QString folded = foldFullWidth(text);
    for (const auto& [column, param] : columns) {
        terms << QString("((%1) like :%2)").arg(column, param);
        s.params.insert(param, pattern);
        if (folded != text) {
            // The extra parameter is named after the column's parameter plus "a". No other
            // column's parameter may already be called that, or one value would replace the other.
            terms << QString("((%1) like :%2a)").arg(column, param);
            s.params.insert(param + 'a', '%' + folded + '%');
        }
    }
    s.condition = " and (" + terms.join(" or ") + ')';
    return s;
}

} // namespace xmpos
