/*
 * Wraps Qt's print preview around one report. The report is rendered once into m_document at
 * construction, and that same document feeds the preview pages, the printer and the PDF export.
 * The printer takes the first page's exact size in millimetres, with no margins and full-page
 * painting, so pages are drawn as laid out. Print failures are caught and shown in the error box
 * rather than passed on. previewLayout adds loading and filling a layout, and catches a failed
 * load the same way.
 */
#include "widgets/reportpreview.h"

#include "print/pagepainter.h"
#include "print/printerror.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QAction>
#include <QFileInfo>
#include <QPageSize>
#include <QToolBar>

namespace xmpos {

ReportPreview::ReportPreview(const print::Report& report, QWidget* parent)
    : QPrintPreviewDialog(parent), m_report(report), m_document(report.render())
{
    // An empty layout title falls back to the report's file name. That name serves as the window
    // title and as the printer's document name, which exportPdf also passes to writePdf.
    const QString title = report.layout().title.isEmpty() ? report.fileName() : report.layout().title;
    setWindowTitle(QStringLiteral("打印预览 - %1").arg(title));
    printer()->setDocName(title);
    printer()->setFullPage(true);
    // An empty document keeps the printer's default page size.
    if (!m_document.pages.isEmpty())
        printer()->setPageSize(
            QPageSize(m_document.pages.first().size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer()->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);

    m_export = new QAction(QStringLiteral("导出PDF"), this);
    m_export->setObjectName("exportAction");
    m_export->setToolTip(QStringLiteral("把报表保存为PDF文件"));
    connect(m_export, &QAction::triggered, this, &ReportPreview::askAndExport);
    // The export action is only added when the dialog has a toolbar to hold it.
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(m_export);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ReportPreview::paintPages(QPrinter* printer)
{
    try {
        // Run on every paint request of the preview; a failure is shown, and the slot returns
        // normally so the dialog stays open.
        print::printDocument(m_document, *printer);
    } catch (const print::PrintError& e) {
        messages::error(this, e.message());
    }
}

bool ReportPreview::exportPdf(const QString& path)
{
    try {
        print::writePdf(m_document, path, printer()->docName());
        return true;
    } catch (const print::PrintError& e) {
        messages::error(this, e.message());
        return false;
    }
}

void ReportPreview::askAndExport()
{
    // Suggests the report's base name with .pdf, e.g. daily.fr3 gives daily.pdf; cancelling the
    // dialog writes nothing.
    const QString suggested = QFileInfo(m_report.fileName()).completeBaseName() + ".pdf";
    const QString path =
        chooseSaveFile(this, QStringLiteral("导出PDF"), suggested, QStringLiteral("PDF文件 (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

void previewReport(QWidget* parent, const print::Report& report)
{
    ReportPreview preview(report, parent);
    preview.exec();
}

bool previewLayout(QWidget* parent, const QString& programDir, const QString& fileName, const QString& dataset, const QList<QVariantMap>& rows,
                   const QMap<QString, QString>& texts)
{
    try {
        // A PrintError thrown by any of these steps ends in the error box with a false result.
        print::Report r = print::Report::loadOrBuiltIn(programDir, fileName);
        r.setTexts(texts);
        r.setRows(dataset, rows);
        previewReport(parent, r);
        return true;
    } catch (const print::PrintError& e) {
        messages::error(parent, e.message());
        return false;
    }
}

} // namespace xmpos
