#pragma once
// Lays a layout out on pages: page header and column titles on every page,
// title, data and summary bands in their order (a data band once per record,
// a new page when the next band does not fit above the page footer), the
// page footer at the foot of every page. A receipt roll is one page whose
// height follows its content.

#include "print/layout.h"
#include "print/pagemodel.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QVariantMap>

namespace xmpos::print {

struct RenderInput {
    QMap<QString, QString> texts;                   // named objects set by the program
    QMap<QString, QList<QVariantMap>> datasets;     // rows of each data band
    QMap<QString, QImage> images;                   // named images set by the program
    QDateTime printedAt;                            // [打印日期], [打印时间]
    QString baseDir;                                // where relative image sources are found
};

Document render(const Layout& layout, const RenderInput& input);

// Fills [expressions] of a text: [field], [field|format], [sum:field], [sum:field|format],
// and the variables [页], [总页数], [行号], [打印日期], [打印时间].
struct ExpressionContext {
    const QVariantMap* row = nullptr;
    const QList<QVariantMap>* rows = nullptr; // for sums
    int page = 1;
    int pages = 1;
    int rowNumber = 0;
    QDateTime printedAt;
};
QString evaluate(const QString& text, const QString& format, const ExpressionContext& ctx);

} // namespace xmpos::print
