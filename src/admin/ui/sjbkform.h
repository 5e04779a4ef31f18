#pragma once
// Backing the Store up into a folder (by default one per day).

#include "widgets/poswindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace xmpos {

class Tsjbk_form : public PosWindow {
    Q_OBJECT
public:
    explicit Tsjbk_form(AppWindows& app, QWidget* parent = nullptr);

    void SpeedButton3Click(); // choose the folder
    // 备份 F2; true when the backup was made and checked.
    bool BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLastBackup();

    QLabel* m_lastTime;
    QPlainTextEdit* m_lastPath;
    QLineEdit* m_folder;
    QToolButton* m_choose;
    QProgressBar* m_progress;
    QPushButton* m_backup;
    QPushButton* m_close;
};

} // namespace xmpos
