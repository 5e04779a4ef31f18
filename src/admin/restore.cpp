#include "admin/restore.h"

#include "admin/serverdump.h"
#include "admin/storefile.h"
#include "session/appcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace xmpos::admin {
namespace {

RestoreResult failed(const QString& reason)
{
    RestoreResult r;
    r.message = "数据恢复失败：" + reason + "\n原来的数据没有改动。";
    return r;
}

// Keeps the Store as it is before a restore in a new safety copy folder;
// copy writes the file and checks it (empty on success). Sets file, or
// leaves it empty and no folder behind; returns the reason it failed.
QString keepSafetyCopy(const QString& programDir, const QDateTime& at, Engine engine, QString& file,
                       const std::function<QString(const QString&)>& copy)
{
    const QString failed = "无法保留当前数据的安全副本：";
    try {
        file = newSafetyCopyFile(programDir, kBeforeRestore, at, engine);
    } catch (const StoreError& e) {
        return failed + e.message();
    }
    const QString problem = copy(file);
    if (problem.isEmpty())
        return {};
    QDir(QFileInfo(file).absolutePath()).removeRecursively();
    file.clear();
    return failed + problem;
}

// Opens the Store again, whatever happened, and says how the restore ended:
// refused because another station uses the Store (busy), failed (problem),
// or done.
RestoreResult finish(AppContext& ctx, RestoreResult result, const QString& busy, const QString& problem,
                     const Progress& progress)
{
    const QString openFailure = ctx.openStore();
    if (!busy.isEmpty())
        return failed("其他收银台正在使用数据库，请先退出其他收银台的程序再恢复。(" + busy + ")");
    if (!problem.isEmpty()) {
        RestoreResult r = failed(problem);
        r.safetyCopy = result.safetyCopy;
        return r;
    }
    if (!openFailure.isEmpty()) {
        result.message = "数据已恢复，但数据库无法重新打开：" + openFailure + "\n请重新启动程序。";
        return result;
    }
    if (progress)
        progress(5);
    result.ok = true;
    result.message = "数据恢复完毕!";
    return result;
}

// A Store on a server comes back from a dump: checked first, then, while no
// other connection uses the database, the current data is dumped as the
// safety copy and the dump restored in one transaction.
RestoreResult restoreOnServer(AppContext& ctx, const QString& source, const Progress& progress)
{
    const QString address = ctx.storePath();
    const QString from = QFileInfo(source).absoluteFilePath();
    const QString programDir = ctx.programDir();
    const QDateTime at = ctx.clock().now();
    RestoreResult result;
    QString problem, busy;
    ctx.closeStore();
    runOffThread(
        [&](const Progress& report) {
            problem = checkDump(from);
            if (!problem.isEmpty())
                return;
            report(1);
            try {
                const std::unique_ptr<Store> own = Store::open(address);
                busy = otherSessions(*own);
            } catch (const StoreError& e) {
                problem = e.message();
                return;
            }
            if (!busy.isEmpty())
                return;
            report(2);
            problem = keepSafetyCopy(programDir, at, Engine::PostgreSQL, result.safetyCopy, [&](const QString& file) {
                const QString failure = dumpTo(address, file);
                return failure.isEmpty() ? checkDump(file) : failure;
            });
            if (!problem.isEmpty())
                return;
            report(3);
            problem = restoreDump(address, from);
            if (problem.isEmpty())
                report(4);
        },
        progress);
    return finish(ctx, result, busy, problem, progress);
}

} // namespace

RestoreResult restoreStore(AppContext& ctx, const QString& source, const Progress& progress)
{
    if (source.trimmed().isEmpty()) {
        RestoreResult r;
        r.message = "数据保存路径不能为空!";
        return r;
    }
    if (isServerAddress(ctx.storePath()))
        return restoreOnServer(ctx, source, progress);
    const QString storePath = QFileInfo(ctx.storePath()).absoluteFilePath();
    const QString from = QFileInfo(source).absoluteFilePath();
    const QString canonical = QFileInfo(from).canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(storePath).canonicalFilePath())
        return failed("所选文件就是正在使用的数据库。");

    // The copy is taken through the engine into a side file beside the Store
    // and checked again there, so what is brought in cannot change meanwhile.
    const QString staging = storePath + ".restoring";
    auto discardStaging = [&] {
        QFile::remove(staging);
        removeCompanionFiles(staging);
    };
    QString problem;
    runOffThread(
        [&](const Progress& report) {
            problem = checkStoreFile(from);
            if (!problem.isEmpty())
                return;
            discardStaging();
            problem = snapshotFile(from, staging);
            if (problem.isEmpty())
                problem = checkStoreFile(staging);
            if (problem.isEmpty())
                report(1);
        },
        progress);
    if (!problem.isEmpty()) {
        discardStaging();
        return failed(problem);
    }

    // Only when no connection has the Store open may it be replaced; the
    // safety copy is taken then too, so a sale committed by another station
    // up to that moment is in it.
    const QString programDir = ctx.programDir();
    const QDateTime at = ctx.clock().now();
    RestoreResult result;
    QString busy;
    ctx.closeStore();
    runOffThread(
        [&](const Progress& report) {
            SoleAccess sole(storePath);
            if (!sole.failure().isEmpty()) {
                busy = sole.failure();
                return;
            }
            report(2);
            problem = keepSafetyCopy(programDir, at, Engine::SQLite, result.safetyCopy, [&](const QString& file) {
                const QString failure = sole.copyTo(file);
                return failure.isEmpty() ? checkStoreFile(file) : failure;
            });
            if (!problem.isEmpty())
                return;
            report(3);
            problem = sole.replaceContents(staging);
            if (problem.isEmpty())
                report(4);
        },
        progress);
    discardStaging();

    return finish(ctx, result, busy, problem, progress);
}

} // namespace xmpos::admin
