#pragma once
// The lock window: it covers the screen until the logged-in operator types
// the password of the login again. No close button; Esc checks the password.

#include "widgets/poswindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace xmpos {

class Trlog_Form : public PosWindow {
    Q_OBJECT
public:
    explicit Trlog_Form(AppWindows& app, QWidget* parent = nullptr);

    // Locks the screen now (F9, the sale window's F6, the idle watch):
    // shows the lock window modally; when it is already shown it stays.
    static void lockNow(AppWindows& app);

    // The unlock check of F2, Esc and "确定 F2".
    void tryUnlock();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void moveBanner();

    QLabel* m_banner;
    QLineEdit* m_redit;
    QPushButton* m_ok;
    QTimer* m_bannerTimer;
    int m_bannerStep = 0;
};

} // namespace xmpos
