/*
 * Builds a maximised window with a centred picture in a scroll area and a close button. setSample
 * fills a report with sample data, renders it and shows its first page as an image; it keeps the
 * rendered document for document(). setSampleLayout loads the layout through the program
 * directory. A load failure is shown as the picture's text instead of an image.
 */
#include "widgets/samplewindow.h"

#include "print/pagepainter.h"
#include "print/printerror.h"
#include "widgets/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace xmpos {

SampleWindow::SampleWindow(AppWindows& app, const QString& caption, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle(caption);
    setWindowState(windowState() | Qt::WindowMaximized);

    m_picture = new QLabel(this);
    m_picture->setObjectName("picture");
    m_picture->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    // The label is resized with the scroll area so a small picture stays centred; a larger one
    // scrolls.
    m_scroll->setWidget(m_picture);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    m_close = new QPushButton(QStringLiteral("关闭(&X)"), this);
    m_close->setObjectName("closeButton");
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);
}

void SampleWindow::setSample(const print::Report& report)
{
    // An empty document leaves the picture of an earlier sample on screen.
    m_document = report.withSampleData().render();
    if (!m_document.pages.isEmpty())
        setPicture(print::pageImage(m_document.pages.first(), 110.0));
}

void SampleWindow::setSampleLayout(const QString& fileName)
{
    try {
        setSample(print::Report::loadOrBuiltIn(ctx().programDir(), fileName));
    } catch (const print::PrintError& e) {
        // Setting text on the label replaces any picture it held.
        m_picture->setText(e.message());
    }
}

void SampleWindow::setPicture(const QImage& picture) { m_picture->setPixmap(QPixmap::fromImage(picture)); }

} // namespace xmpos
