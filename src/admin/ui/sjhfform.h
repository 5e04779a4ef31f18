#pragma once
// Bringing a backup of the Store back.

#include "widgets/poswindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace xmpos {

class Tsjhf_form : public PosWindow {
    Q_OBJECT
public:
    explicit Tsjhf_form(AppWindows& app, QWidget* parent = nullptr);

    void SpeedButton1Click(); // choose the backup file
    // 恢复 F2; true when the backup is the Store now.
    bool BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLastBackup();
    void listSafetyCopies();

    QLabel* m_lastTime;
    QLineEdit* m_file;
    QListWidget* m_copies; // the safety copies kept before initialisations and restores
    QToolButton* m_choose;
    QProgressBar* m_progress;
    QLabel* m_safety;
    QPushButton* m_restore;
    QPushButton* m_close;
};

} // namespace xmpos
