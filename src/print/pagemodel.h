#pragma once
// What a rendered report is: pages of positioned items in millimetres from
// the paper's top-left corner. Preview, printer and PDF all draw this model,
// and tests read it.

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace xmpos::print {

struct PageItem {
    enum class Kind { Text, Line, Rect, Image, Barcode };

    Kind kind = Kind::Text;
    QString name;      // the layout object's name, empty for unnamed objects
    QRectF rect;       // mm; for a line its bounding box
    QLineF line;       // mm, Kind::Line
    QString text;      // Text: what is printed; Barcode: the code under the bars
    double fontSize = 9.0; // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool frame = false;    // a rectangle drawn around a text
    double penWidth = 0.2; // mm, lines, rectangles and frames
    QImage image;          // Kind::Image
    QString symbology;     // Barcode: "EAN-13" or "Code 128"
    QList<QRectF> bars;    // Barcode: the dark bars, mm
    bool showText = true;  // Barcode: the code printed under the bars
};

struct Page {
    QSizeF size; // mm
    QList<PageItem> items;

    // Every text on the page, top to bottom and left to right.
    QStringList texts() const;
    // The items made from the named layout object (a data band repeats them).
    QList<const PageItem*> named(const QString& name) const;
    // The text of the first item made from the named object; empty when none.
    QString textOf(const QString& name) const;
};

struct Document {
    QList<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    QStringList texts() const;
    bool containsText(const QString& text) const;
};

} // namespace xmpos::print
