#include "masterdata/keywordsearch.h"

#include <QStringList>

namespace xmpos {

KeywordSearch keywordSearch(const QList<QPair<QString, QString>>& columns, const QString& text)
{
    KeywordSearch s;
    if (text.isEmpty())
        return s;
    QStringList terms;
    const QString pattern = '%' + text + '%';
    for (const auto& [column, param] : columns) {
        terms << QString("((%1) like :%2)").arg(column, param);
        s.params.insert(param, pattern);
    }
    s.condition = " and (" + terms.join(" or ") + ')';
    return s;
}

} // namespace xmpos
