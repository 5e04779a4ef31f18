#pragma once
// Backups of the Store into folders by date, and the record of the last one
// (table bktime).

#include "store/offthread.h"
#include "store/storeaddress.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace xmpos {
class AppContext;
class Clock;
class Store;
class StoreEngine;
}

namespace xmpos::admin {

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

// The names the safety copies' folders start with.
inline constexpr const char* kBeforeInit = "初始化前";
inline constexpr const char* kBeforeRestore = "恢复前";

// A new, empty folder 数据备份/<prefix>yyyyMMdd_HHmmss under the program's
// directory for a safety copy; returns the copy's file name in it. Throws
// StoreError when the folder cannot be made.
QString newSafetyCopyFile(const QString& programDir, const QString& prefix, const QDateTime& at,
                          const StoreEngine& engine);

// Keeps a snapshot of the open Store, before a change that replaces or
// clears its data, in a new safety copy folder. Returns the copy's file
// name; throws StoreError.
QString keepSafetyCopy(Store& store, const QString& programDir, const QString& prefix, const QDateTime& at);

struct SafetyCopy {
    QString file;   // the copy's xmpos.mdb
    QString prefix; // kBeforeInit or kBeforeRestore
    QDateTime at;   // when it was taken
};
// The safety copies kept under the program's directory, newest first.
QList<SafetyCopy> safetyCopies(const QString& programDir);

// The file the restore window proposes: the copy the latest initialisation
// kept when it is newer than the last backup (the data as it was before the
// books were cleared), else the last backup's file, else nothing.
QString proposedRestoreFile(const QString& programDir, const LastBackup& last);

// Backs the open Store up as xmpos.mdb in folder: a consistent snapshot,
// checked before it replaces an earlier backup there; only a good backup is
// recorded in bktime. A failure leaves the earlier backup and the record as
// they were. Side files left by a backup that was killed midway are removed.
JobResult backupStore(Store& store, const QString& storePath, const QString& folder, Clock& clock,
                      const Progress& progress = {});

// The same for the program's Store, run off the calling thread on a
// connection of its own (see runOffThread).
JobResult backUp(AppContext& ctx, const QString& folder, const Progress& progress = {});

} // namespace xmpos::admin
