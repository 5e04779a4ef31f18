/*
 * Lays a layout out onto pages in two passes. plan() walks the bands once, computing every band
 * instance's page and vertical position and the page count. emitBand then fills each placement's
 * objects. Filling can only start after planning, because [总页数] needs the final page count. Texts
 * come from the program's named values or from bracket expressions evaluated against the
 * placement's row and dataset. Sums always run over the whole dataset, not only the rows on one
 * page.
 */
#include "print/renderer.h"

#include "print/barcode.h"
#include "print/valueformat.h"
#include "store/clock.h"
#include "store/numbers.h"

#include <QDir>
#include <limits>

namespace xmpos::print {
namespace {

constexpr double kEpsilon = 1e-6;

// Looks for an exact key first, then the first case-insensitive match in the map's sorted key
// order. It returns an invalid QVariant when no key matches.
QVariant field(const QVariantMap& row, const QString& name)
{
    auto it = row.constFind(name);
    if (it != row.cend())
        return it.value();
    for (auto i = row.cbegin(); i != row.cend(); ++i)
        if (i.key().compare(name, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

// Everything after the first '|' is a format that overrides the object's own. For example, " 金额 |
// 0.00 " gives the key 金额 and the format 0.00.
QString expression(const QString& body, const QString& objectFormat, const ExpressionContext& ctx)
{
    QString key = body.trimmed();
    QString format = objectFormat;
    const int bar = key.indexOf('|');
    if (bar >= 0) {
        format = key.mid(bar + 1).trimmed();
        key = key.left(bar).trimmed();
    }
    if (key == QStringLiteral("页"))
        return QString::number(ctx.page);
    if (key == QStringLiteral("总页数"))
        return QString::number(ctx.pages);
    // Outside a data row, rowNumber is 0 and the variable prints nothing.
    if (key == QStringLiteral("行号"))
        return ctx.rowNumber > 0 ? QString::number(ctx.rowNumber) : QString();
    if (key == QStringLiteral("打印日期"))
        return dateText(ctx.printedAt.date());
    if (key == QStringLiteral("打印时间"))
        return dateTimeText(ctx.printedAt);
    // Sums run over every row of the placement's dataset. A value stored as a double is used
    // directly; any other value is parsed from its text. With no rows, the result is the formatted
    // zero of a default Money.
    if (key.startsWith(QLatin1String("sum:"), Qt::CaseInsensitive)) {
        const QString name = key.mid(4).trimmed();
        Money sum;
        if (ctx.rows)
            for (const QVariantMap& r : *ctx.rows) {
                bool ok = false;
                const QVariant v = field(r, name);
                const double d = v.typeId() == QMetaType::Double ? v.toDouble() : parseNumber(v.toString(), &ok);
                sum += Money::fromDouble(d);
            }
        return formatValue(sum.toDouble(), format);
    }
    // A plain field has no row to read in header, footer, title and summary bands, so it prints
    // nothing there.
    if (ctx.row)
        return formatValue(field(*ctx.row, key), format);
    return {};
}

// Thousands separators are removed before parsing. "0.00" and "0,000" count as zero; "1,000" and
// text that does not parse do not.
bool isZero(QString text)
{
    bool ok = false;
    const double v = parseNumber(text.remove(','), &ok);
    return ok && v == 0.0;
}

// One band instance to draw. y is in millimetres from the paper top. row is an index into the
// dataset, or -1 for non-data bands. column is the slot in a multi-column band. sumDataset names
// the rows used for this instance's row and its sums.
struct Placement {
    const Band* band = nullptr;
    int page = 0;
    double y = 0;
    int row = -1;
    int column = 0;
    QString sumDataset;
};

class Renderer {
public:
    Renderer(const Layout& layout, const RenderInput& input) : m_layout(layout), m_input(input) {}

    // Pages are created only after planning, because placements refer to them by index.
    Document run()
    {
        plan();
        Document doc;
        for (int p = 0; p < m_pageCount; ++p) {
            Page page;
            // A roll has one width and a height that plan() derived from the content.
            page.size = m_layout.roll ? QSizeF(m_layout.pageSize.width(), m_rollHeight) : m_layout.pageSize;
            doc.pages << page;
        }
        for (const Placement& pl : m_placements)
            emitBand(doc.pages[pl.page], pl);
        return doc;
    }

private:
    const QList<QVariantMap>* rowsOf(const QString& dataset) const
    {
        auto it = m_input.datasets.constFind(dataset);
        // A dataset the program never set reads as an empty list, so its data band yields no rows
        // and its sums are zero. The member keeps the returned pointer valid.
        return it == m_input.datasets.cend() ? &m_empty : &it.value();
    }

    void plan()
    {
        // Headers and column titles repeat at the top of each page, and footers at the foot. Every
        // other band flows in layout order.
        QList<const Band*> top, footers, flow;
        for (const Band& b : m_layout.bands) {
            if (b.type == Band::Type::PageHeader || b.type == Band::Type::ColumnHeader)
                top << &b;
            else if (b.type == Band::Type::PageFooter)
                footers << &b;
            else
                flow << &b;
        }
        double footerHeight = 0;
        for (const Band* b : footers)
            footerHeight += b->height;
        // Flowing content must end above the footers. For example, a 297 mm page with a 10 mm
        // bottom margin and 15 mm of footers gives a limit of 272 mm. A roll has no limit, so it
        // never breaks.
        const double limit = m_layout.roll ? std::numeric_limits<double>::max()
                                           : m_layout.pageSize.height() - m_layout.margins.bottom() - footerHeight;

        int page = 0;
        double y = 0, contentTop = 0;
        auto startPage = [&] {
            y = m_layout.margins.top();
            for (const Band* b : top) {
                // Headers have no row; their dataset is filled in at the end of planning.
                m_placements << Placement{b, page, y, -1, 0, {}};
                y += b->height;
            }
            contentTop = y;
        };
        auto finishPage = [&] {
            // On paper, footers sit at the limit, so they line up at the foot of every page; on a
            // roll they follow the last content.
            double fy = m_layout.roll ? y : limit;
            for (const Band* b : footers) {
                m_placements << Placement{b, page, fy, -1, 0, {}};
                fy += b->height;
            }
            // Only the last call counts on a roll, since a roll never starts a second page.
            if (m_layout.roll)
                m_rollHeight = fy + m_layout.margins.bottom();
        };
        auto makeRoom = [&](double h) {
            // A band taller than a whole page still goes on a page of its own.
            if (y + h > limit + kEpsilon && y > contentTop + kEpsilon) {
                finishPage();
                ++page;
                startPage();
            }
        };

        startPage();
        QString lastDataset;
        for (const Band* b : flow) {
            if (b->type == Band::Type::Data) {
                lastDataset = b->dataset;
                const int n = static_cast<int>(rowsOf(b->dataset)->size());
                // Rows share one strip per group of columns. With 3 columns and 7 rows, the strips
                // hold rows 0–2, 3–5 and 6, each strip is band.height tall, and the last strip has
                // one entry.
                for (int i = 0; i < n; i += b->columns) {
                    makeRoom(b->height);
                    for (int c = 0; c < b->columns && i + c < n; ++c)
                        m_placements << Placement{b, page, y, i + c, c, b->dataset};
                    y += b->height;
                }
            } else {
                makeRoom(b->height);
                // A non-data band reads its own dataset. Without one it reads the nearest data
                // band above it, or the layout's first data band when none is above.
                QString sums = b->dataset;
                if (sums.isEmpty())
                    sums = lastDataset.isEmpty() ? firstDataset() : lastDataset;
                m_placements << Placement{b, page, y, -1, 0, sums};
                y += b->height;
            }
        }
        finishPage();
        // page is zero-based, so the count is one more than the last index.
        m_pageCount = page + 1;
        // Page header and footer sums read the first dataset.
        for (Placement& pl : m_placements)
            if (pl.sumDataset.isEmpty())
                pl.sumDataset = firstDataset();
    }

    QString firstDataset() const
    {
        for (const Band& b : m_layout.bands)
            if (b.type == Band::Type::Data)
                return b.dataset;
        return {};
    }

    void emitBand(Page& page, const Placement& pl)
    {
        const Band& band = *pl.band;
        // Columns split the printable width evenly, and each instance is shifted right by its
        // column slot.
        const double columnWidth = m_layout.printableWidth() / band.columns;
        const QPointF origin(m_layout.margins.left() + pl.column * columnWidth, pl.y);
        const QList<QVariantMap>* rows = rowsOf(pl.sumDataset);
        ExpressionContext ctx;
        ctx.rows = rows;
        ctx.page = pl.page + 1;
        ctx.pages = m_pageCount;
        ctx.printedAt = m_input.printedAt;
        // Only data placements get a current row; the number shown by [行号] is one-based.
        if (pl.row >= 0) {
            ctx.row = &rows->at(pl.row);
            ctx.rowNumber = pl.row + 1;
        }
        for (const LayoutObject& o : band.objects)
            emitObject(page, o, origin, ctx);
    }

    QString valueOf(const LayoutObject& o, const ExpressionContext& ctx) const
    {
        QString text;
        // A program text replaces the object's content entirely. A format is applied only when the
        // text parses as a number; otherwise the text is printed as given.
        if (!o.name.isEmpty() && m_input.texts.contains(o.name)) {
            // Set by the program: printed as given, never read as an expression.
            text = m_input.texts.value(o.name);
            if (!o.format.isEmpty()) {
                bool ok = false;
                const double v = parseNumber(text, &ok);
                if (ok)
                    text = formatValue(v, o.format);
            }
        } else {
            text = evaluate(o.content, o.format, ctx);
        }
        // Hiding zeros uses the final text, so a formatted "0.00" is hidden as well.
        if (o.hideZeros && isZero(text))
            text.clear();
        return text;
    }

    void emitObject(Page& page, const LayoutObject& o, const QPointF& origin, const ExpressionContext& ctx)
    {
        PageItem item;
        item.name = o.name;
        item.rect = o.rect.translated(origin);
        // A size of zero or less falls back to the layout's font size.
        item.fontSize = o.fontSize > 0 ? o.fontSize : m_layout.fontSize;
        item.bold = o.bold;
        item.align = o.align;
        item.wrap = o.wrap;
        item.frame = o.frame;
        item.penWidth = o.penWidth;
        switch (o.kind) {
        case LayoutObject::Kind::Text:
            item.kind = PageItem::Kind::Text;
            item.text = valueOf(o, ctx);
            break;
        case LayoutObject::Kind::Line:
            item.kind = PageItem::Kind::Line;
            // A line's rect holds its two ends as the top-left and bottom-right corners. The rect
            // is then rebuilt as the normalized bounding box, as the page model expects.
            item.line = QLineF(o.rect.topLeft() + origin, o.rect.bottomRight() + origin);
            item.rect = QRectF(item.line.p1(), item.line.p2()).normalized();
            break;
        case LayoutObject::Kind::Rect:
            item.kind = PageItem::Kind::Rect;
            break;
        case LayoutObject::Kind::Image: {
            item.kind = PageItem::Kind::Image;
            if (!o.name.isEmpty() && m_input.images.contains(o.name)) {
                item.image = m_input.images.value(o.name);
            } else if (!o.content.isEmpty()) {
                // Resource paths and absolute paths are used as they are; any other path is
                // relative to the input's base directory.
                const QString src = o.content.startsWith(":/") || QDir::isAbsolutePath(o.content)
                                        ? o.content
                                        : QDir(m_input.baseDir).filePath(o.content);
                item.image = QImage(src);
            }
            // Returning here appends no item at all.
            if (item.image.isNull())
                return; // an image that cannot be read leaves its place empty
            break;
        }
        case LayoutObject::Kind::Barcode: {
            const QString code = valueOf(o, ctx);
            // A blank code produces no barcode item. makeBarcode builds a whole item from the
            // translated rect, and only the name is copied from the object.
            if (code.trimmed().isEmpty())
                return;
            PageItem bar = makeBarcode(code, o.barcodeType, item.rect, o.showCode, item.fontSize);
            bar.name = o.name;
            page.items << bar;
            return;
        }
        }
        page.items << item;
    }

    const Layout& m_layout;
    const RenderInput& m_input;
    // An empty list that lives as long as the renderer, so rowsOf can hand out a pointer to it for
    // missing datasets.
    const QList<QVariantMap> m_empty;
    QList<Placement> m_placements;
    int m_pageCount = 1;
    double m_rollHeight = 0;
};

} // namespace

// Copies text and replaces each [...] with its value. An opening bracket without a closing one is
// copied as it stands along with everything after it. Brackets do not nest: "[a[b]" reads the key
// "a[b". For example, "合计[sum:金额|0.00]" becomes "合计" followed by the formatted sum.
QString evaluate(const QString& text, const QString& format, const ExpressionContext& ctx)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf('[', i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        const int close = text.indexOf(']', open + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        out += expression(text.mid(open + 1, close - open - 1), format, ctx);
        i = close + 1;
    }
    return out;
}

Document render(const Layout& layout, const RenderInput& input) { return Renderer(layout, input).run(); }

} // namespace xmpos::print
