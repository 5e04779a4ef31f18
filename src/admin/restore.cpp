#include "admin/restore.h"

#include "admin/storefile.h"
#include "app/appcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace xmpos::admin {
namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

RestoreResult failed(const QString& reason)
{
    RestoreResult r;
    r.message = "数据恢复失败：" + reason + "\n原来的数据没有改动。";
    return r;
}

} // namespace

RestoreResult restoreStore(AppContext& ctx, const QString& source, const Progress& progress)
{
    if (source.trimmed().isEmpty()) {
        RestoreResult r;
        r.message = "数据保存路径不能为空!";
        return r;
    }
    const QString storePath = QFileInfo(ctx.storePath()).absoluteFilePath();
    const QString from = QFileInfo(source).absoluteFilePath();
    const QString canonical = QFileInfo(from).canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(storePath).canonicalFilePath())
        return failed("所选文件就是正在使用的数据库。");

    QString problem = checkStoreFile(from);
    if (!problem.isEmpty())
        return failed(problem);

    // The copy is taken through the engine into a side file beside the Store
    // and checked again there, so the swap below is a rename on one disk.
    const QString staging = storePath + ".restoring";
    auto discardStaging = [&] {
        QFile::remove(staging);
        removeCompanionFiles(staging);
    };
    discardStaging();
    problem = snapshotFile(from, staging);
    if (problem.isEmpty())
        problem = checkStoreFile(staging);
    if (!problem.isEmpty()) {
        discardStaging();
        return failed(problem);
    }
    if (progress)
        progress(1);

    // The Store as it is now, kept whatever happens next.
    RestoreResult result;
    try {
        result.safetyCopy = keepSafetyCopy(ctx.store(), ctx.programDir(), "恢复前", ctx.clock().now());
    } catch (const StoreError& e) {
        discardStaging();
        return failed("无法保留当前数据的安全副本：" + e.message());
    }
    if (progress)
        progress(2);

    // The file may be swapped only when nobody has it open.
    ctx.closeStore();
    problem = takeOverFile(storePath);
    if (!problem.isEmpty()) {
        discardStaging();
        ctx.openStore();
        return failed("其他收银台正在使用数据库，请先退出其他收银台的程序再恢复。(" + problem + ")");
    }

    const QString previous = storePath + ".before-restore";
    QFile::remove(previous);
    removeCompanionFiles(storePath);
    if (!renameFile(storePath, previous)) {
        discardStaging();
        ctx.openStore();
        return failed(QString("无法替换文件 %1。").arg(native(storePath)));
    }
    if (!renameFile(staging, storePath)) {
        renameFile(previous, storePath);
        discardStaging();
        ctx.openStore();
        return failed(QString("无法替换文件 %1。").arg(native(storePath)));
    }
    if (progress)
        progress(3);

    const QString openFailure = ctx.openStore();
    if (!openFailure.isEmpty()) {
        ctx.closeStore();
        QFile::remove(storePath);
        removeCompanionFiles(storePath);
        renameFile(previous, storePath);
        ctx.openStore();
        return failed(openFailure);
    }
    QFile::remove(previous);
    if (progress)
        progress(4);
    result.ok = true;
    result.message = "数据恢复完毕!";
    return result;
}

} // namespace xmpos::admin
