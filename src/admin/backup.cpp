/*
 * Backs up the open Store into a folder and keeps safety copies in dated folders under the
 * program's backup root. backupStore checks the folder, has the Store's engine write a copy to a
 * side file, checks that copy, renames it onto the backup file, then records the time and folder
 * in the single row of schema::kBackups; progress is reported as steps 1, 2 and 3. safetyCopies
 * lists copies from the folder names, newest first, and proposedRestoreFile picks from them or
 * from the last backup's folder. backUp runs backupStore on a connection of its own through
 * runOffThread.
 */
#include "admin/backup.h"

#include "session/appcontext.h"
#include "store/clock.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstdio>

namespace xmpos::admin {
namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// canonicalFilePath is empty for a file that does not exist, so a target not yet written never
// counts as the Store's own file.
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Every failure message begins with the same prefix.
JobResult failed(const QString& reason) { return {false, "数据备份失败：" + reason}; }

// The side file a backup writes before it replaces the backup in folder.
QString partFile(const QString& folder, const StoreEngine& engine) { return engine.copyFileIn(folder) + ".part"; }

// A folder may hold the side file of any engine, so each engine removes its own.
void removePart(const QString& folder)
{
    for (const StoreEngine* engine : StoreEngine::all())
        engine->removeCopy(partFile(folder, *engine));
}

// A backup killed midway leaves its side file behind; the next backup clears
// them from the day folders and from the folder of the last backup.
void removeStrayParts(Store& store, const QString& programDir)
{
    // Every subfolder of the backup root is cleared, not only those named by day.
    const QDir root(backupRoot(programDir));
    for (const QString& day : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        removePart(root.filePath(day));
    try {
        // The last backup's folder may lie outside the backup root.
        const QString last = readLastBackup(store).path;
        if (!last.trimmed().isEmpty())
            removePart(QDir::fromNativeSeparators(last));
    } catch (const StoreError&) {
        // Without the record the other folders are still cleared.
    }
}

} // namespace

QString backupRoot(const QString& programDir) { return QDir(programDir).filePath("数据备份"); }

QString dayFolder(const QString& programDir, const QDate& day)
{
    return QDir(backupRoot(programDir)).filePath(day.toString("yyyyMMdd"));
}

bool makeDayFolder(const QString& programDir, const QDate& day)
{
    return QDir().mkpath(dayFolder(programDir, day));
}

// Only the first row is read; with none, an empty LastBackup is returned.
LastBackup readLastBackup(Store& store)
{
    const auto rows = store.rows(QString("select bk_time, bk_path from %1").arg(schema::kBackups));
    if (rows.isEmpty())
        return {};
    return {rows.first().value("bk_time").toString().trimmed(), rows.first().value("bk_path").toString()};
}

// Empty time gives an empty label; a time that does not parse is shown trimmed as it is; otherwise
// the weekday name in the Chinese locale is appended.
QString backupTimeLabel(const QString& time)
{
    if (time.trimmed().isEmpty())
        return {};
    const QDateTime at = QDateTime::fromString(time.trimmed(), kDateTimeFormat);
    if (!at.isValid())
        return time.trimmed();
    return time.trimmed() + ' ' + QLocale(QLocale::Chinese, QLocale::China).toString(at.date(), "ddd");
}

QString newSafetyCopyFile(const QString& programDir, const QString& prefix, const QDateTime& at,
                          const StoreEngine& engine)
{
    // Folder named by the prefix and the time, e.g. prefix followed by 20240601_093000 in
    // yyyyMMdd_HHmmss form.
    const QString base = QDir(backupRoot(programDir)).filePath(prefix + at.toString("yyyyMMdd_HHmmss"));
    QString folder = base;
    // An existing folder gets _2, then _3 and so on, e.g. with base and base_2 present the copy
    // goes to base_3.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = base + QString("_%1").arg(n);
    if (!QDir().mkpath(folder))
        throw StoreError(QString("无法建立文件夹 %1。").arg(native(folder)));
    return engine.copyFileIn(folder);
}

QString keepSafetyCopy(Store& store, const QString& programDir, const QString& prefix, const QDateTime& at)
{
    const StoreEngine& engine = StoreEngine::of(store);
    const QString file = newSafetyCopyFile(programDir, prefix, at, engine);
    // The copy is written and then checked; on a problem it stays on disk and the error is thrown.
    engine.copyTo(store, file);
    const QString problem = engine.checkCopy(file);
    if (!problem.isEmpty())
        throw StoreError(problem);
    return file;
}

QList<SafetyCopy> safetyCopies(const QString& programDir)
{
    QList<SafetyCopy> copies;
    const QDir root(backupRoot(programDir));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const char* kind : {kBeforeInit, kBeforeRestore}) {
            const QString prefix = QString::fromUtf8(kind);
            if (!name.startsWith(prefix))
                continue;
            // 15 is the length of yyyyMMdd_HHmmss, so folders suffixed _2 or _3 still parse.
            const QDateTime at = QDateTime::fromString(name.mid(prefix.size(), 15), "yyyyMMdd_HHmmss");
            // One entry for each engine whose copy file exists in the folder.
            for (const StoreEngine* engine : StoreEngine::all()) {
                const QString file = engine->copyFileIn(root.filePath(name));
                if (at.isValid() && QFileInfo(file).isFile())
                    copies << SafetyCopy{file, prefix, at};
            }
        }
    }
    // Newest first; at equal times the file names decide, descending.
    std::sort(copies.begin(), copies.end(), [](const SafetyCopy& a, const SafetyCopy& b) {
        return a.at != b.at ? a.at > b.at : a.file > b.file;
    });
    return copies;
}

QString proposedRestoreFile(const QString& programDir, const LastBackup& last)
{
    const QDateTime lastAt = QDateTime::fromString(last.time.trimmed(), kDateTimeFormat);
    for (const SafetyCopy& c : safetyCopies(programDir)) {
        // Since the list is newest first, the first copy made before initialisation is the only
        // one examined; the break ends the search after it.
        if (c.prefix != kBeforeInit)
            continue;
        // Proposed when the last backup time does not parse or the copy is not older than it.
        if (!lastAt.isValid() || c.at >= lastAt)
            return c.file;
        break;
    }
    if (!last.path.trimmed().isEmpty()) {
        // Where a folder holds both, the dump is the later: a Store moves
        // from its file to a server, never back.
        const QString folder = QDir::fromNativeSeparators(last.path);
        // Falls back to the Store's own file name in that folder, replaced by any engine copy
        // present there; the last engine in StoreEngine::all() with a copy wins.
        QString file = Store::pathIn(folder);
        for (const StoreEngine* engine : StoreEngine::all())
            if (QFileInfo::exists(engine->copyFileIn(folder)))
                file = engine->copyFileIn(folder);
        return file;
    }
    return {};
}

JobResult backupStore(Store& store, const QString& storePath, const QString& folder, Clock& clock,
                      const Progress& progress)
{
    if (folder.trimmed().isEmpty())
        return {false, "数据备份保存路径不能为空!"};
    // Relative folders resolve against the working directory.
    const QString dir = QFileInfo(folder).absoluteFilePath();
    if (!QDir().mkpath(dir))
        return failed(QString("无法建立文件夹 %1。").arg(native(dir)));
    const StoreEngine& engine = StoreEngine::of(store);
    const QString target = engine.copyFileIn(dir);
    // Refused when the backup file would be the live Store itself.
    if (sameFile(target, storePath))
        return failed("备份路径不能是数据库所在的文件夹，请另选一个文件夹。");

    // The snapshot goes to a side file first, so a failed backup never
    // spoils an earlier good one of the same day.
    if (const QString programDir = engine.folderOf(storePath); !programDir.isEmpty())
        removeStrayParts(store, programDir);
    // The side file of an earlier run in this same folder is cleared too.
    removePart(dir);
    const QString part = partFile(dir, engine);
    auto discard = [&] { removePart(dir); };

    try {
        engine.copyTo(store, part);
    } catch (const StoreError& e) {
        discard();
        return failed(e.message());
    }
    if (progress)
        progress(1);

    const QString problem = engine.checkCopy(part);
    if (!problem.isEmpty()) {
        discard();
        return failed(problem);
    }
    // Leftover log files of an earlier copy would be read into the new one.
    engine.removeSideFiles(target);
    // The backup file is only replaced once the side file has passed the check; if the rename
    // fails the side file is removed and the old backup is left as it was.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        discard();
        return failed(QString("无法写入文件 %1。").arg(native(target)));
    }
    if (progress)
        progress(2);

    try {
        // Inserts the row when the table is empty, otherwise updates every row, so the table keeps
        // a single record.
        Transaction tx(store);
        const QVariantMap values{{"bk_time", clock.nowText()}, {"bk_path", folder}};
        if (store.scalar(QString("select count(*) from %1").arg(schema::kBackups)).toInt() == 0)
            store.insert(schema::kBackups, values);
        else
            store.exec(QString("update %1 set bk_time = :bk_time, bk_path = :bk_path").arg(schema::kBackups),
                       values);
        tx.commit();
    } catch (const StoreError& e) {
        // The copy is already in place, yet the result reports failure with the copy's path.
        return {false, QString("数据已备份到 %1，但备份时间没有记下：%2").arg(native(target), e.message())};
    }
    if (progress)
        progress(3);
    return {true, "数据备份完毕!"};
}

JobResult backUp(AppContext& ctx, const QString& folder, const Progress& progress)
{
    JobResult result;
    const QString storePath = ctx.storePath();
    Clock& clock = ctx.clock();
    // The job fills result through its reference capture, and result is returned once runOffThread
    // has come back.
    runOffThread(
        [&](const Progress& report) {
            try {
                // The job opens its own connection instead of sharing the context's Store.
                const std::unique_ptr<Store> own = ctx.openConnection();
                result = backupStore(*own, storePath, folder, clock, report);
            } catch (const StoreError& e) {
                // A connection that cannot be opened is reported like any other backup failure.
                result = failed(e.message());
            }
        },
        progress);
    return result;
}

} // namespace xmpos::admin
