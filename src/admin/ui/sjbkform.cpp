/*
 * Backup window. Each showing creates today's folder under the program folder and proposes it,
 * then shows the last backup's time and path read from the Store. Backing up requires a non-empty
 * folder and the 系统设置 permission. It then runs admin::backUp under a BusyDialog, with the progress
 * bar fed per step up to kBackupSteps. On success the last-backup display is refreshed and
 * backUp's message is shown.
 */
#include "admin/ui/sjbkform.h"

#include "admin/backup.h"
#include "admin/ui/adminguard.h"
#include "widgets/busydialog.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace xmpos {

Tsjbk_form::Tsjbk_form(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle("数据备份");
    resize(480, 280);

    m_lastTime = new QLabel(this);
    m_lastTime->setObjectName("bk_lab");
    m_lastPath = new QPlainTextEdit(this);
    m_lastPath->setObjectName("pthm");
    m_lastPath->setReadOnly(true);
    m_lastPath->setFocusPolicy(Qt::NoFocus);
    m_lastPath->setFixedHeight(48);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName("fpth_edit");
    // Read-only: the folder changes only through the chooser button.
    m_folder->setReadOnly(true);
    m_choose = new QToolButton(this);
    m_choose->setObjectName("SpeedButton3");
    m_choose->setText("…");
    m_choose->setToolTip("选择保存路径");
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ProgressBar1");
    // The range matches the number of steps backUp reports through its callback.
    m_progress->setRange(0, admin::kBackupSteps);
    m_progress->setValue(0);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("上次备份时间：", this), 0, 0);
    grid->addWidget(m_lastTime, 0, 1, 1, 2);
    grid->addWidget(new QLabel("上次保存路径：", this), 1, 0, Qt::AlignTop);
    grid->addWidget(m_lastPath, 1, 1, 1, 2);
    grid->addWidget(new QLabel("数据备份保存路径:", this), 2, 0);
    grid->addWidget(m_folder, 2, 1);
    grid->addWidget(m_choose, 2, 2);
    grid->addWidget(m_progress, 3, 0, 1, 3);

    m_backup = new QPushButton("备份 F2", this);
    m_backup->setObjectName("BitBtn1");
    m_close = new QPushButton("关闭 Esc", this);
    m_close->setObjectName("BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_backup);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_choose, &QToolButton::clicked, this, &Tsjbk_form::SpeedButton3Click);
    connect(m_backup, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, m_backup);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

void Tsjbk_form::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    m_progress->setValue(0);
    const QString programDir = ctx().programDir();
    const QDate today = ctx().clock().today();
    // The folder is created on every showing. When that fails, the field is emptied, so
    // BitBtn1Click refuses until another folder is chosen.
    if (admin::makeDayFolder(programDir, today)) {
        m_folder->setText(QDir::toNativeSeparators(admin::dayFolder(programDir, today)));
    } else {
        m_folder->clear();
        messages::warn(this, QString("无法建立备份文件夹 %1，请选择其他保存路径!")
                                 .arg(QDir::toNativeSeparators(admin::dayFolder(programDir, today))));
    }
    showLastBackup();
    m_backup->setFocus();
}

void Tsjbk_form::showLastBackup()
{
    guarded([&] {
        const admin::LastBackup last = admin::readLastBackup(store());
        // The labels change only when the record has a value; otherwise they keep their earlier
        // text.
        if (!last.time.isEmpty())
            m_lastTime->setText(admin::backupTimeLabel(last.time));
        if (!last.path.isEmpty())
            m_lastPath->setPlainText(last.path);
    });
}

void Tsjbk_form::SpeedButton3Click()
{
    // The path is kept in native separators for display and converted back with
    // fromNativeSeparators before use.
    m_folder->setText(QDir::toNativeSeparators(chooseFolder(this, "选择保存路径", m_folder->text())));
}

bool Tsjbk_form::BitBtn1Click()
{
    // The empty-folder check comes before the permission check, so no permission warning is shown
    // for a blank path.
    if (m_folder->text().isEmpty()) {
        messages::warn(this, "数据备份保存路径不能为空!");
        return false;
    }
    if (!admin::mayAdminister(ctx(), this))
        return false;
    // The bar is reset on every run, so leftovers from a failed earlier run do not show.
    m_progress->setRange(0, admin::kBackupSteps);
    m_progress->setValue(0);
    admin::JobResult result;
    {
        // The block ends the BusyDialog before any message box opens. Its destructor hides it and
        // reactivates the previous window first.
        BusyDialog busy(this, "正在备份数据，请稍候……");
        result = admin::backUp(ctx(), QDir::fromNativeSeparators(m_folder->text()),
                               [this](int done) { m_progress->setValue(done); });
    }
    if (!result.ok) {
        // On failure the bar goes back to zero along with the warning.
        m_progress->setValue(0);
        messages::warn(this, result.message);
        return false;
    }
    // The last-backup display is re-read so it shows the backup just made.
    showLastBackup();
    messages::show(this, result.message);
    return true;
}

} // namespace xmpos
