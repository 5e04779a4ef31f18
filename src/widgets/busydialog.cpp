#include "widgets/busydialog.h"

#include <QApplication>
#include <QCloseEvent>

namespace xmpos {

BusyDialog::BusyDialog(QWidget* parent, const QString& text)
    : QProgressDialog(parent), m_previous(QApplication::activeWindow()), m_focus(QApplication::focusWidget())
{
    setObjectName("busyDialog");
    setWindowTitle("请稍候");
    setLabelText(text);
    setCancelButton(nullptr);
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
    if (m_previous && m_previous->isVisible()) {
        // Activation is asynchronous on some platforms; the window gets it at
        // once so that the next key (F2 again, a scan) reaches it.
        QApplication::setActiveWindow(m_previous);
        m_previous->activateWindow();
    }
    if (m_focus && m_focus->isVisible())
        m_focus->setFocus(Qt::OtherFocusReason);
}

void BusyDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace xmpos
