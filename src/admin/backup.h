#pragma once
// Backups of the Store into folders by date, and the record of the last one
// (table bktime).

#include <QDateTime>
#include <QString>
#include <functional>

namespace xmpos {
class Clock;
class Store;
}

namespace xmpos::admin {

// Called after each finished step of a long job with the number of steps done.
using Progress = std::function<void(int done)>;

// The folder under the program's directory that holds the day folders.
QString backupRoot(const QString& programDir);
// The default folder of a day's backup: 数据备份/yyyyMMdd under the program's directory.
QString dayFolder(const QString& programDir, const QDate& day);
// Makes the backup folder and the day's folder when missing; false when they
// cannot be made.
bool makeDayFolder(const QString& programDir, const QDate& day);

struct LastBackup {
    QString time; // date-time text of the last good backup, empty when none
    QString path; // the folder it went to
};
LastBackup readLastBackup(Store& store);
// The time with its weekday, as the windows show it: "2026-03-15 09:30:00 周日".
QString backupTimeLabel(const QString& time);

struct JobResult {
    bool ok = false;
    QString message; // for the user; the reason when it failed
};

inline constexpr int kBackupSteps = 3;

// Keeps a snapshot of the open Store, before a change that replaces or
// clears its data, in a new folder 数据备份/<prefix>yyyyMMdd_HHmmss under the
// program's directory. Returns the copy's file name; throws StoreError.
QString keepSafetyCopy(Store& store, const QString& programDir, const QString& prefix, const QDateTime& at);

// Backs the open Store up as xmpos.mdb in folder: a consistent snapshot,
// checked before it replaces an earlier backup there; only a good backup is
// recorded in bktime. A failure leaves the earlier backup and the record as
// they were.
JobResult backupStore(Store& store, const QString& storePath, const QString& folder, Clock& clock,
                      const Progress& progress = {});

} // namespace xmpos::admin
