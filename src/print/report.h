#pragma once
// A printout: a layout file filled with the program's texts and rows.
//
//   auto r = print::Report::load(ctx.programDir(), "rcd.fr3");
//   r.setText("djbh", number);
//   r.setRows("rkdbdst", lines);
//   r.setNow(ctx.clock().now());
//   r.print(ctx.settings());           // default printer, or a PDF in Settings::pdfFolder
//   r.exportPdf(path);                 // a PDF file
//   previewReport(parent, r);          // widgets/reportpreview.h
//
// Every failure (missing or broken layout, no printer, unwritable file) is
// a PrintError with a Chinese message for the user.

#include "print/layout.h"
#include "print/pagemodel.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QVariantMap>
#include <memory>

namespace xmpos {
struct Settings;
}

namespace xmpos::print {

class Report {
public:
    // The layout file beside the program; a missing file is an error.
    static Report load(const QString& programDir, const QString& fileName);
    // The layout file beside the program when there is one (the shop's own
    // edited copy), otherwise the copy built into the program.
    static Report loadOrBuiltIn(const QString& programDir, const QString& fileName);
    // The copy built into the program.
    static Report builtIn(const QString& fileName);
    static bool hasBuiltIn(const QString& fileName);
    static Report fromXml(const QByteArray& xml, const QString& fileName, const QString& baseDir = {});

    const QString& fileName() const { return m_layout->fileName; }
    const Layout& layout() const { return *m_layout; }
    bool hasObject(const QString& name) const { return m_layout->object(name) != nullptr; }

    // Fills a named text or barcode object; the text is printed as given. A
    // name the layout does not have is ignored, so a shop may leave objects out.
    void setText(const QString& name, const QString& text);
    void setTexts(const QMap<QString, QString>& texts);
    // The text a named object will print (set, or the layout's own).
    QString text(const QString& name) const;
    void setRows(const QString& dataset, const QList<QVariantMap>& rows);
    const QList<QVariantMap> rows(const QString& dataset) const { return m_input.datasets.value(dataset); }
    void setImage(const QString& name, const QImage& image);
    // The moment printed by [打印日期]/[打印时间]; the program passes its clock's now.
    void setNow(const QDateTime& now) { m_input.printedAt = now; }

    Document render() const;

    // Writes a PDF file; throws PrintError.
    void exportPdf(const QString& path) const;
    // Prints on the default printer with no dialog. When the settings name a
    // PDF folder, writes a new PDF file there instead and returns its path.
    QString print(const Settings& settings) const;

    // A copy filled with made-up rows and texts, to show what the layout looks like.
    Report withSampleData() const;

private:
    explicit Report(std::shared_ptr<const Layout> layout, QString baseDir);

    std::shared_ptr<const Layout> m_layout;
    struct Input {
        QMap<QString, QString> texts;
        QMap<QString, QList<QVariantMap>> datasets;
        QMap<QString, QImage> images;
        QDateTime printedAt;
    } m_input;
    QString m_baseDir;
};

} // namespace xmpos::print
