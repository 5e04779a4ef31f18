/*
 * Restore window. Each showing reads the last backup's time, proposes a file through
 * proposedRestoreFile, and lists the safety copies under the program folder. Selecting a copy in
 * the list makes it the file to restore. Restoring requires a file, the 系统设置 permission and a
 * confirmation. It then runs restoreStore under a BusyDialog with the progress bar fed per step.
 * On success it shows where the pre-restore safety copy went and refreshes the display.
 */
#include "admin/ui/sjhfform.h"

#include "admin/restore.h"
#include "admin/ui/adminguard.h"
#include "widgets/busydialog.h"
#include "store/clock.h"
#include "store/store.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace xmpos {
namespace {

constexpr const char* kCaption = "提示信息";

} // namespace

Tsjhf_form::Tsjhf_form(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle("数据恢复");
    resize(480, 320);

    m_lastTime = new QLabel(this);
    m_lastTime->setObjectName("lbk_time");
    m_file = new QLineEdit(this);
    m_file->setObjectName("fbk_edit");
    m_file->setReadOnly(true);
    m_choose = new QToolButton(this);
    m_choose->setObjectName("SpeedButton1");
    m_choose->setText("…");
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setRange(0, admin::kRestoreSteps);
    m_progress->setValue(0);
    m_copies = new QListWidget(this);
    m_copies->setObjectName("aqfbList");
    // A fixed height of 72 keeps the list small; more copies scroll.
    m_copies->setFixedHeight(72);
    m_safety = new QLabel(this);
    m_safety->setObjectName("safetyLabel");
    m_safety->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("上次备份时间：", this), 0, 0);
    grid->addWidget(m_lastTime, 0, 1, 1, 2);
    grid->addWidget(new QLabel("数据保存路径：", this), 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(m_choose, 1, 2);
    grid->addWidget(new QLabel("安全副本：", this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_copies, 2, 1, 1, 2);
    grid->addWidget(m_progress, 3, 0, 1, 3);
    grid->addWidget(m_safety, 4, 0, 1, 3);

    m_restore = new QPushButton("恢复 F2", this);
    m_restore->setObjectName("BitBtn1");
    m_close = new QPushButton("关闭 Esc", this);
    m_close->setObjectName("BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_choose, &QToolButton::clicked, this, &Tsjhf_form::SpeedButton1Click);
    // Choosing a safety copy makes it the file to restore.
    connect(m_copies, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, sent when the list is emptied or loses its selection, has no item, so the file
        // field is left alone.
        if (QListWidgetItem* item = m_copies->item(row))
            m_file->setText(item->data(Qt::UserRole).toString());
    });
    connect(m_restore, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, m_restore);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

void Tsjhf_form::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    m_progress->setValue(0);
    m_safety->clear();
    // showLastBackup fills the file field first, and listSafetyCopies then selects the copy
    // matching it.
    showLastBackup();
    listSafetyCopies();
    m_restore->setFocus();
}

void Tsjhf_form::showLastBackup()
{
    guarded([&] {
        const admin::LastBackup last = admin::readLastBackup(store());
        if (!last.time.isEmpty())
            m_lastTime->setText(admin::backupTimeLabel(last.time));
        // When no file is proposed, the field keeps whatever it held.
        const QString proposed = admin::proposedRestoreFile(ctx().programDir(), last);
        if (!proposed.isEmpty())
            m_file->setText(QDir::toNativeSeparators(proposed));
    });
}

void Tsjhf_form::listSafetyCopies()
{
    // Without blocking, clear and setCurrentItem would emit currentRowChanged and the lambda would
    // overwrite the file field while the list is being rebuilt.
    const QSignalBlocker quiet(m_copies);
    m_copies->clear();
    // The field holds native separators, so it is converted before comparing. For example,
    // C:\a\b.db becomes C:/a/b.db, and it matches only a copy whose file is exactly that.
    const QString chosen = QDir::fromNativeSeparators(m_file->text());
    for (const admin::SafetyCopy& c : admin::safetyCopies(ctx().programDir())) {
        auto* item = new QListWidgetItem(QString("%1  %2  %3")
                                             .arg(c.prefix, c.at.toString(kDateTimeFormat),
                                                  QDir::toNativeSeparators(c.file)),
                                         m_copies);
        // The native form is stored so it can go into the field unchanged.
        item->setData(Qt::UserRole, QDir::toNativeSeparators(c.file));
        if (c.file == chosen)
            m_copies->setCurrentItem(item);
    }
}

void Tsjhf_form::SpeedButton1Click()
{
    // The file dialog opens in the folder of the current file.
    const QString start = QFileInfo(QDir::fromNativeSeparators(m_file->text())).absolutePath();
    m_file->setText(QDir::toNativeSeparators(chooseOpenFile(this, "选择备份文件", start)));
}

bool Tsjhf_form::BitBtn1Click()
{
    if (m_file->text().isEmpty()) {
        messages::warn(this, "数据保存路径不能为空!", kCaption);
        return false;
    }
    if (!admin::mayAdminister(ctx(), this))
        return false;
    // Confirmation is asked only after the permission check passes.
    if (!messages::ask(this, "您是否确定恢复备份资料吗?", kCaption))
        return false;
    m_progress->setRange(0, admin::kRestoreSteps);
    m_progress->setValue(0);
    m_safety->clear();
    admin::RestoreResult result;
    {
        BusyDialog busy(this, "正在恢复数据，请稍候……");
        result = admin::restoreStore(ctx(), QDir::fromNativeSeparators(m_file->text()),
                                     [this](int done) { m_progress->setValue(done); });
    }
    // The safety-copy location is shown only after a successful restore.
    if (!result.safetyCopy.isEmpty() && result.ok)
        m_safety->setText("恢复前的数据已保存在：" + QDir::toNativeSeparators(result.safetyCopy));
    if (!result.ok) {
        m_progress->setValue(0);
        messages::warn(this, result.message, kCaption);
        return false;
    }
    // The restored Store keeps the record of the last backup.
    const QString chosen = m_file->text();
    showLastBackup();
    m_file->setText(chosen);
    // The list is rebuilt so it includes the safety copy made by this restore.
    listSafetyCopies();
    messages::show(this, result.message);
    return true;
}

} // namespace xmpos
