#pragma once
// The progress dialog in front of long work that runs off the GUI
// thread: shown at once, busy style, and it cannot be closed while the job
// runs (a copy or a change of the Store is never broken off halfway, a statistic is not left half-made).

#include <QPointer>
#include <QProgressDialog>

namespace xmpos {

class BusyDialog : public QProgressDialog {
    Q_OBJECT
public:
    BusyDialog(QWidget* parent, const QString& text);
    ~BusyDialog() override;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window the keys went to before; it gets them again afterwards.
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_focus;
};

} // namespace xmpos
