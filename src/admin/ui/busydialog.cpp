/*
 * Modal busy indicator for long synchronous work. It shows itself on construction, cannot be
 * closed by the user, and on destruction hides and gives focus back to the window that was active
 * when it appeared.
 */
#include "admin/ui/busydialog.h"

#include <QApplication>
#include <QCloseEvent>

namespace xmpos {

BusyDialog::BusyDialog(QWidget* parent, const QString& text)
    : QProgressDialog(parent), m_previous(QApplication::activeWindow())
{
    setObjectName("busyDialog");
    setWindowTitle("请稍候");
    setLabelText(text);
    setCancelButton(nullptr);
    // A range of 0 to 0 makes the bar an indeterminate busy animation.
    setRange(0, 0);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    show();
}

BusyDialog::~BusyDialog()
{
    hide();
    if (m_previous && m_previous->isVisible())
        m_previous->activateWindow();
}

// Ignored so the dialog goes away only when its owner destroys it.
void BusyDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace xmpos
