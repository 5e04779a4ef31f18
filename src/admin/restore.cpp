#include "admin/restore.h"

#include "session/appcontext.h"
#include "store/storeengine.h"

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
QString keepSafetyCopy(const QString& programDir, const QDateTime& at, const StoreEngine& engine, QString& file,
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

} // namespace

RestoreResult restoreStore(AppContext& ctx, const QString& source, const Progress& progress)
{
    if (source.trimmed().isEmpty()) {
        RestoreResult r;
        r.message = "数据保存路径不能为空!";
        return r;
    }
    const QString address = ctx.storePath();
    const StoreEngine& engine = StoreEngine::at(address);

    // What is brought back is checked first, and taken in where the engine
    // needs it, while the Store is still in use.
    QString problem;
    runOffThread(
        [&](const Progress& report) {
            problem = engine.stage(address, source);
            if (problem.isEmpty())
                report(1);
        },
        progress);
    if (!problem.isEmpty()) {
        engine.discardStaged(address);
        return failed(problem);
    }

    // Only when no other connection uses the Store may it be replaced; the
    // safety copy is taken then too, so a sale committed by another station
    // up to that moment is in it.
    const QString programDir = ctx.programDir();
    const QDateTime at = ctx.clock().now();
    RestoreResult result;
    QString busy;
    ctx.closeStore();
    runOffThread(
        [&](const Progress& report) {
            const std::unique_ptr<StoreEngine::SoleUse> sole = engine.takeSoleUse(address);
            problem = sole->problem();
            busy = sole->busy();
            if (!problem.isEmpty() || !busy.isEmpty())
                return;
            report(2);
            problem = keepSafetyCopy(programDir, at, engine, result.safetyCopy,
                                     [&](const QString& file) { return sole->copyTo(file); });
            if (!problem.isEmpty())
                return;
            report(3);
            problem = sole->replaceBy(engine.staged(address, source));
            if (problem.isEmpty())
                report(4);
        },
        progress);
    engine.discardStaged(address);

    return finish(ctx, result, busy, problem, progress);
}

} // namespace xmpos::admin
