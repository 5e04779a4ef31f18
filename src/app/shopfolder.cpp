#include "app/shopfolder.h"

#include "app/newstore.h"
#include "store/store.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace xmpos {
namespace {

// Copies the files of `from` that `to` does not have.
QString copyMissing(const QString& from, const QString& to, const QStringList& patterns)
{
    const QDir source(from);
    for (const QString& name : source.entryList(patterns, QDir::Files)) {
        const QString target = QDir(to).filePath(name);
        if (QFile::exists(target))
            continue;
        if (!QFile::copy(source.filePath(name), target))
            return QString("无法把 %1 复制到 %2。").arg(source.filePath(name), to);
        // Installed files are read-only; the shop's copy is its own to edit.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return {};
}

} // namespace

QString shopFolder(const QString& programDir, const QString& dataHome)
{
    // xmpos.ini counts as well: a station whose Store is on the shop server
    // has no Store file, only its settings, beside the program.
    if (QFileInfo::exists(Store::pathIn(programDir)) || QFileInfo::exists(QDir(programDir).filePath("xmpos.ini")))
        return programDir;
    return QDir(dataHome).filePath("xmpos");
}

QString installedShareFolder(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath("../share/xmpos"));
}

QString prepareShopFolder(const QString& folder, const QString& shareFolder)
{
    const bool fresh = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return QString("无法建立数据文件夹 %1。").arg(folder);
    QString failure = copyMissing(QDir(shareFolder).filePath("layouts"), folder, {"*.fr3"});
    if (failure.isEmpty())
        failure = copyMissing(QDir(shareFolder).filePath("help"), folder, {"*"});
    if (!failure.isEmpty())
        return failure;
    // A new shop starts with an empty Store (operator "2", password "2");
    // a Store missing from a folder that was there is reported, not replaced.
    if (fresh && !QFileInfo::exists(Store::pathIn(folder))) {
        try {
            createNewStore(Store::pathIn(folder));
        } catch (const StoreError& e) {
            return QString("无法建立数据库 %1：%2").arg(Store::pathIn(folder), e.message());
        }
    }
    return {};
}

} // namespace xmpos
