#pragma once
// The report preview: pages at any zoom, paging, page set-up, printing, and
// a button that saves the report as a PDF file.

#include "print/report.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

class QAction;

namespace xmpos {

class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const print::Report& report, QWidget* parent = nullptr);

    const print::Document& document() const { return m_document; }
    // Saves the report as a PDF file; failures are shown in the error box.
    bool exportPdf(const QString& path);

private:
    void paintPages(QPrinter* printer);
    void askAndExport();

    print::Report m_report;
    print::Document m_document;
    QAction* m_export = nullptr;
};

// Shows the preview modally; the user prints or exports from there.
void previewReport(QWidget* parent, const print::Report& report);

// Loads a layout (the shop's file beside the program, or the built-in copy),
// fills its named objects and one dataset, and shows the preview. A layout
// that cannot be used is reported in the error box; false then.
bool previewLayout(QWidget* parent, const QString& programDir, const QString& fileName, const QString& dataset, const QList<QVariantMap>& rows,
                   const QMap<QString, QString>& texts = {});

} // namespace xmpos
