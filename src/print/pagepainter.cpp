/*
 * Turns the page model into device output: an image for previews, a PDF file, or a printer job.
 * paintPage is the one drawing routine. Each caller picks a device, derives dots per millimetre
 * from that device's resolution, and hands paintPage the page with the origin at the paper's
 * corner. For PDF and printer output, each page's paper size is set before its newPage, so every
 * page keeps its own size.
 */
#include "print/pagepainter.h"

#include "print/printerror.h"
#include "print/reportfont.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace xmpos::print {
namespace {

constexpr double kMmPerInch = 25.4;

QPageSize pageSizeOf(const Page& page)
{
    // ExactMatch keeps the layout's own millimetre size and does not snap it to a nearby standard
    // paper.
    return QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    // Scales a millimetre rectangle to device dots, keeping all four values in proportion.
    auto px = [dotsPerMm](const QRectF& r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    painter.save();
    // With antialiasing off, bars and thin rules fall on whole device dots instead of being
    // blended into grey edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PageItem& item : page.items) {
        QPen pen(Qt::black);
        // The pen is never thinner than one dot. For example, 0.2 mm at 96 dpi (3.78 dots/mm)
        // comes to 0.76 and is raised to 1.
        pen.setWidthF(qMax(1.0, item.penWidth * dotsPerMm));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case PageItem::Kind::Text: {
            const QRectF r = px(item.rect);
            if (item.frame)
                painter.drawRect(r);
            // A frame is drawn even when its text is empty, so empty cells of a table still show
            // their borders.
            if (item.text.isEmpty())
                break;
            painter.setFont(reportFont(item.fontSize, item.bold));
            // A framed cell keeps its text off the frame.
            const double pad = item.frame ? 0.6 * dotsPerMm : 0.0;
            // The item's alignment flags are combined with either word wrap or single line, never
            // both.
            const int flags = int(item.align) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
            painter.drawText(r.adjusted(pad, 0, -pad, 0), flags, item.text);
            break;
        }
        case PageItem::Kind::Line:
            // The endpoints are multiplied by dotsPerMm because a line item carries a QLineF
            // rather than a rectangle.
            painter.drawLine(QLineF(item.line.p1() * dotsPerMm, item.line.p2() * dotsPerMm));
            break;
        case PageItem::Kind::Rect:
            painter.drawRect(px(item.rect));
            break;
        case PageItem::Kind::Image:
            painter.drawImage(px(item.rect), item.image);
            break;
        case PageItem::Kind::Barcode: {
            // Bars are filled with no outline, so each drawn bar keeps exactly its computed width.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (const QRectF& bar : item.bars)
                painter.drawRect(px(bar));
            if (item.showText && !item.text.isEmpty()) {
                painter.setPen(Qt::black);
                painter.setFont(reportFont(item.fontSize));
                // The code is drawn along the bottom of the barcode's whole rectangle, centred.
                painter.drawText(px(item.rect), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, item.text);
            }
            break;
        }
        }
    }
    painter.restore();
}

QImage pageImage(const Page& page, double dotsPerInch)
{
    // Pixels per millimetre. At 96 dpi this is 3.78, so a 210 mm wide page becomes a 794 pixel
    // wide image.
    const double dpm = dotsPerInch / kMmPerInch;
    QImage image(qMax(1, qRound(page.size.width() * dpm)), qMax(1, qRound(page.size.height() * dpm)),
                 QImage::Format_RGB32);
    // Stores the resolution in the image (3780 dots per metre at 96 dpi), so its physical size can
    // be recovered from it.
    image.setDotsPerMeterX(qRound(dpm * 1000));
    image.setDotsPerMeterY(qRound(dpm * 1000));
    // RGB32 has no alpha channel, so the white fill is the paper colour under every item.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dpm);
    return image;
}

void writePdf(const Document& doc, const QString& path, const QString& title)
{
    if (doc.pages.isEmpty())
        throw PrintError(QStringLiteral("没有可以输出的页面。"));
    QPdfWriter writer(path);
    // At 600 dpi one millimetre is about 23.6 device units.
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("xmpos"));
    writer.setTitle(title);
    // The first page's size must be set before begin(); later sizes are set just before newPage().
    writer.setPageSize(pageSizeOf(doc.pages.first()));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        throw PrintError(QStringLiteral("无法写入PDF文件“%1”。").arg(QFileInfo(path).absoluteFilePath()));
    const double dpm = writer.resolution() / kMmPerInch;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSizeOf(doc.pages[i]));
            writer.newPage();
        }
        paintPage(painter, doc.pages[i], dpm);
    }
    // end() finishes the file, so a failed write shows up here as well as at begin().
    if (!painter.end())
        throw PrintError(QStringLiteral("无法写入PDF文件“%1”。").arg(QFileInfo(path).absoluteFilePath()));
}

void printDocument(const Document& doc, QPrinter& printer)
{
    if (doc.pages.isEmpty())
        throw PrintError(QStringLiteral("没有可以打印的页面。"));
    // Full-page mode puts the painter's origin at the paper corner rather than inside the
    // printer's margins, which paintPage expects.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(doc.pages.first()));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("无法打印：打印机“%1”没有准备好。").arg(printer.printerName()));
    // The resolution is read after begin(), from the printer as it was actually opened.
    const double dpm = printer.resolution() / kMmPerInch;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageSize(pageSizeOf(doc.pages[i]));
            printer.newPage();
        }
        paintPage(painter, doc.pages[i], dpm);
    }
    painter.end();
}

} // namespace xmpos::print
