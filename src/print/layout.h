#pragma once
// A report layout as read from its XML file (the format is described in
// layouts/README.md): the paper, and bands of objects placed in millimetres.
// Object x is measured from the left margin, y from the top of its band.

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace xmpos::print {

struct LayoutObject {
    enum class Kind { Text, Line, Rect, Image, Barcode };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect;          // x, y, w, h; for a line x1, y1 to x2, y2 as its corners
    QString content;      // text with [field] expressions; barcode code; image source
    QString format;       // "%2.2n", "%2.2f", "0.00", ...
    double fontSize = 0;  // 0: the layout's size
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool frame = false;
    bool hideZeros = false;
    double penWidth = 0.2;
    QString barcodeType;  // "ean13" or "code128"
    bool showCode = true; // barcode: print the code under the bars
};

struct Band {
    enum class Type { PageHeader, ColumnHeader, Title, Data, Summary, PageFooter };

    Type type = Type::Data;
    double height = 0;
    QString dataset; // data band: the rows it repeats for; summary band: the rows it sums
    int columns = 1; // data band: records side by side (label sheets)
    QList<LayoutObject> objects;
};

struct Layout {
    QString fileName;
    QString title;
    bool roll = false; // a receipt roll: one page as long as its content
    QSizeF pageSize;   // mm; for a roll only the width counts
    QMarginsF margins; // mm
    double fontSize = 9.0;
    QList<Band> bands;

    double printableWidth() const { return pageSize.width() - margins.left() - margins.right(); }
    const LayoutObject* object(const QString& name) const;
    QStringList objectNames() const;
    QStringList datasetNames() const;
};

// Reads a layout; a file that is not a layout of this program gives a
// PrintError naming the file and what is wrong.
Layout parseLayout(const QByteArray& xml, const QString& fileName);

} // namespace xmpos::print
