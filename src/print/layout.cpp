/*
 * Parses a report layout's XML into a Layout. Parser wraps one QXmlStreamReader and descends in
 * document order. run reads the <report> root and sets defaults (A4, 10 mm margins, 9 pt),
 * readPage adjusts the paper, readBand checks each band, and readObject turns each child element
 * into a LayoutObject. Every problem, from unknown elements to non-numeric attributes, goes
 * through fail, which throws a PrintError with the file name and the reader's current line. The
 * Layout lookups search bands and objects in file order.
 */
#include "print/layout.h"

#include "print/printerror.h"

#include <QXmlStreamReader>

namespace xmpos::print {
namespace {

class Parser {
public:
    Parser(const QByteArray& xml, const QString& fileName) : m_xml(xml), m_fileName(fileName) {}

    Layout run()
    {
        Layout layout;
        layout.fileName = m_fileName;
        layout.pageSize = QSizeF(210, 297);
        layout.margins = QMarginsF(10, 10, 10, 10);
        // The first element must be <report>; readNextStartElement passes over the XML declaration
        // and comments before it.
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("report"))
            fail(QStringLiteral("不是报表格式文件"));
        layout.title = attr("title");
        layout.fontSize = number("fontsize", 9.0);
        // Each turn of the loop ends on a child's end tag, because readPage, readBand and
        // readObject consume their element fully.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("page"))
                readPage(layout);
            else if (m_xml.name() == QLatin1String("band"))
                layout.bands << readBand();
            else
                fail(QStringLiteral("未知的元素 <%1>").arg(m_xml.name().toString()));
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // A roll keeps height 0, so only a cut sheet needs a positive height.
        if (layout.pageSize.width() <= 0 || (!layout.roll && layout.pageSize.height() <= 0))
            fail(QStringLiteral("纸张大小不正确"));
        return layout;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw PrintError(QStringLiteral("打印模板文件“%1”格式不正确（第 %2 行）：%3")
                             .arg(m_fileName)
                             .arg(m_xml.lineNumber())
                             .arg(what));
    }

    QString attr(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char* name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    double number(const char* name, double fallback) const
    {
        // An absent attribute gives the fallback, but one that is present and not a number, even
        // an empty one, fails.
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("属性 %1 不是数字").arg(QLatin1String(name)));
        return v;
    }

    bool flag(const char* name) const
    {
        const QString v = attr(name).trimmed().toLower();
        // The match is case-insensitive; any other value, or no attribute, counts as false.
        return v == "1" || v == "true" || v == "yes";
    }

    void readPage(Layout& layout)
    {
        const QString size = attr("size").trimmed().toLower();
        if (size == "roll") {
            layout.roll = true;
            // A roll takes only a width (56 mm by default) and narrow 2 mm margins, replacing the
            // report defaults.
            layout.pageSize = QSizeF(number("width", 56), 0);
            layout.margins = QMarginsF(2, 2, 2, 2);
        } else if (size == "a4" || size.isEmpty()) {
            layout.pageSize = QSizeF(number("width", 210), number("height", 297));
            // Landscape swaps the two sizes, so the default 210 × 297 becomes 297 × 210.
            if (attr("orientation").trimmed().toLower() == "landscape")
                layout.pageSize.transpose();
        } else {
            fail(QStringLiteral("未知的纸张 %1").arg(size));
        }
        if (has("margins")) {
            const QStringList parts = attr("margins").split(',', Qt::SkipEmptyParts);
            QList<double> m;
            for (const QString& p : parts) {
                bool ok = false;
                m << p.trimmed().toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("页边距不是数字"));
            }
            // One number sets all four margins; four numbers are read in QMarginsF order (left,
            // top, right, bottom), so "5,10,5,10" gives 5 mm at the sides.
            if (m.size() == 1)
                layout.margins = QMarginsF(m[0], m[0], m[0], m[0]);
            else if (m.size() == 4)
                layout.margins = QMarginsF(m[0], m[1], m[2], m[3]);
            else
                fail(QStringLiteral("页边距应为一个或四个数字"));
        }
        // Any child elements of <page> are skipped unread.
        m_xml.skipCurrentElement();
    }

    Band readBand()
    {
        static const QList<QPair<QString, Band::Type>> types = {
            {"pageheader", Band::Type::PageHeader}, {"columnheader", Band::Type::ColumnHeader},
            {"title", Band::Type::Title},           {"data", Band::Type::Data},
            {"summary", Band::Type::Summary},       {"pagefooter", Band::Type::PageFooter}};
        Band band;
        const QString type = attr("type").trimmed().toLower();
        bool known = false;
        for (const auto& t : types)
            if (t.first == type) {
                band.type = t.second;
                known = true;
            }
        // An absent or empty type matches no entry and fails too.
        if (!known)
            fail(QStringLiteral("未知的区域类型 %1").arg(type));
        band.height = number("height", 0);
        if (band.height <= 0)
            fail(QStringLiteral("区域高度必须大于 0"));
        band.dataset = attr("dataset").trimmed();
        // The count is truncated and kept at least 1: "3.7" gives 3, and "0" gives 1.
        band.columns = qMax(1, int(number("columns", 1)));
        if (band.type == Band::Type::Data && band.dataset.isEmpty())
            fail(QStringLiteral("数据区域没有指定数据集"));
        // readNextStartElement returns false at </band>, which ends the band's objects.
        while (m_xml.readNextStartElement())
            band.objects << readObject();
        return band;
    }

    LayoutObject readObject()
    {
        LayoutObject o;
        // The shared attributes are read for every tag before dispatch; kinds that do not use them
        // just carry the values.
        const QString tag = m_xml.name().toString();
        o.name = attr("name").trimmed();
        o.format = attr("format");
        o.fontSize = number("size", 0);
        o.bold = flag("bold");
        o.wrap = flag("wrap");
        o.frame = flag("frame");
        o.hideZeros = flag("hidezeros");
        o.penWidth = number("pen", 0.2);
        const QString align = attr("align").trimmed().toLower();
        Qt::Alignment h = Qt::AlignLeft;
        if (align == "center")
            h = Qt::AlignHCenter;
        else if (align == "right")
            h = Qt::AlignRight;
        const QString valign = attr("valign").trimmed().toLower();
        Qt::Alignment v = Qt::AlignVCenter;
        if (valign == "top")
            v = Qt::AlignTop;
        else if (valign == "bottom")
            v = Qt::AlignBottom;
        o.align = h | v;
        if (tag == "line") {
            o.kind = LayoutObject::Kind::Line;
            // The two points are stored as given, not normalized: a horizontal line from (0, 5) to
            // (50, 5) has height 0, and a line drawn right to left keeps its direction.
            o.rect = QRectF(QPointF(number("x1", 0), number("y1", 0)), QPointF(number("x2", 0), number("y2", 0)));
            m_xml.skipCurrentElement();
            return o;
        }
        o.rect = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
        if (tag == "text") {
            o.kind = LayoutObject::Kind::Text;
        } else if (tag == "rect") {
            o.kind = LayoutObject::Kind::Rect;
        } else if (tag == "image") {
            o.kind = LayoutObject::Kind::Image;
            o.content = attr("src");
            m_xml.skipCurrentElement();
            return o;
        } else if (tag == "barcode") {
            o.kind = LayoutObject::Kind::Barcode;
            o.barcodeType = attr("type").trimmed().toLower();
            // No type means EAN-13; anything besides ean13 and code128 is rejected here, at load
            // time.
            if (o.barcodeType.isEmpty())
                o.barcodeType = "ean13";
            if (o.barcodeType != "ean13" && o.barcodeType != "code128")
                fail(QStringLiteral("未知的条码类型 %1").arg(o.barcodeType));
            // showcode is true when absent; when present, it follows flag.
            o.showCode = !has("showcode") || flag("showcode");
        } else {
            fail(QStringLiteral("未知的对象 <%1>").arg(tag));
        }
        // A rect has no content; for text and barcode, only the element's direct character data
        // becomes content, and child elements are skipped along with their text.
        if (o.kind == LayoutObject::Kind::Rect)
            m_xml.skipCurrentElement();
        else
            o.content = m_xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return o;
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace

const LayoutObject* Layout::object(const QString& name) const
{
    // The first match in band and object order wins; an unnamed object is never returned, even for
    // an empty name.
    for (const Band& b : bands)
        for (const LayoutObject& o : b.objects)
            if (!o.name.isEmpty() && o.name == name)
                return &o;
    return nullptr;
}

QStringList Layout::objectNames() const
{
    QStringList names;
    // Each name appears once, in first-seen order.
    for (const Band& b : bands)
        for (const LayoutObject& o : b.objects)
            if (!o.name.isEmpty() && !names.contains(o.name))
                names << o.name;
    return names;
}

QStringList Layout::datasetNames() const
{
    QStringList names;
    // Datasets of every band type are listed, summary bands included, each once.
    for (const Band& b : bands)
        if (!b.dataset.isEmpty() && !names.contains(b.dataset))
            names << b.dataset;
    return names;
}

// A fresh Parser is made per call, so no reader state carries over between layouts.
Layout parseLayout(const QByteArray& xml, const QString& fileName) { return Parser(xml, fileName).run(); }

} // namespace xmpos::print
