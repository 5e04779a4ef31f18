/*
 * Drives the PostgreSQL client tools as child processes. runTool finds a binary through tool(),
 * waits for it, and returns the error text and stdout. dumpTo and restoreDump pass the Store's
 * connection options to pg_dump and pg_restore. checkDump reads pg_restore's table of contents and
 * looks for every shared table's data. otherSessions describes the other clients of the database
 * from pg_stat_activity.
 */
#include "admin/serverdump.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/storeaddress.h"

#include <QDir>
#include <QProcess>

namespace xmpos::admin {
namespace {

// The server's tools: those on the PATH, else the newest installed ones.
QString tool(const QString& name)
{
    // Version folders are sorted by name and walked from the last. An installed copy is preferred,
    // and the bare name, looked up on the PATH by QProcess, is used only when no folder holds the
    // tool.
    const QStringList dirs = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = dirs.crbegin(); it != dirs.crend(); ++it) {
        const QString path = QString("/usr/lib/postgresql/%1/bin/%2").arg(*it, name);
        if (QFile::exists(path))
            return path;
    }
    return name;
}

struct Ran {
    QString failure; // empty when the tool succeeded
    QByteArray output;
};

// Runs a tool with its arguments as they are (no shell reads them).
Ran runTool(const QString& name, const QStringList& arguments)
{
    QProcess p;
    p.start(tool(name), arguments);
    // A process that does not start within 10 seconds is reported as the tools being absent, with
    // no output.
    if (!p.waitForStarted(10000))
        return {QString("无法运行 %1，请安装 PostgreSQL 客户端工具（postgresql-client）。").arg(name), {}};
    // No time limit: a long dump or restore runs until the tool exits.
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    // A crash or a nonzero exit code counts as failure. The tool's stderr is shown when it has
    // text, else the exit code.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return {QString("%1 没有完成：%2").arg(name, err.isEmpty() ? QString("退出码 %1").arg(p.exitCode()) : err), out};
    }
    return {{}, out};
}

} // namespace

QString dumpFileIn(const QString& folder) { return QDir(folder).filePath("xmpos.dump"); }

QString dumpTo(const QString& address, const QString& file)
{
    // The custom format is the one that the pg_restore --list in checkDump and the restore below
    // read.
    return runTool("pg_dump", {"--format=custom", "--no-owner", "--file", file, "--dbname", connectionOptions(address)})
        .failure;
}

QString checkDump(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return QString("文件 %1 不存在。").arg(QDir::toNativeSeparators(file));
    const Ran listed = runTool("pg_restore", {"--list", file});
    if (!listed.failure.isEmpty())
        return QString("文件 %1 不是可以恢复的数据库备份：%2").arg(QDir::toNativeSeparators(file), listed.failure);
    // Every shared table with its data must be in it.
    const QString toc = QString::fromUtf8(listed.output);
    // Each shared table must have a " TABLE DATA public <name> " entry, where the name is
    // schema::quoted's PostgreSQL form with its first and last characters dropped.
    for (const schema::Table& t : schema::tables())
        if (t.scope == schema::Scope::Shared &&
            !toc.contains(QString(" TABLE DATA public %1 ").arg(schema::quoted(t.name, Engine::PostgreSQL).mid(1).chopped(1))))
            return QString("文件 %1 不是本系统的数据库备份（缺少数据表 %2）。").arg(QDir::toNativeSeparators(file), t.name);
    return {};
}

QString otherSessions(Store& store)
{
    // Only client backends on this database other than this connection are listed. A null client
    // address, as for a local socket, shows as 本机.
    const QList<QVariantMap> rows =
        store.rows("select coalesce(application_name, '') as 程序, coalesce(host(client_addr), '本机') as 地址 "
                   "from pg_stat_activity where datname = current_database() and pid <> pg_backend_pid() "
                   "and backend_type = 'client backend' order by application_name, client_addr");
    if (rows.isEmpty())
        return {};
    QStringList who;
    for (const QVariantMap& r : rows) {
        const QString program = r.value("程序").toString();
        const QString till = tillOfApplicationName(program);
        QString name;
        // A non-null till from the application name means a till with a number; plain "xmpos" is a
        // till with none set.
        if (!till.isNull())
            name = "收银台 机号 " + till;
        else if (program == "xmpos")
            name = "未设机号的收银台";
        else if (program.isEmpty())
            name = "其他程序";
        else
            name = program;
        who << QString("%1（%2）").arg(name, r.value("地址").toString());
    }
    return QString("%1 个连接：%2").arg(rows.size()).arg(who.join("，"));
}

QString restoreDump(const QString& address, const QString& file)
{
    // --clean with --if-exists drops objects before recreating them. --single-transaction with
    // --exit-on-error makes the first error undo the whole restore.
    return runTool("pg_restore", {"--clean", "--if-exists", "--single-transaction", "--exit-on-error", "--no-owner",
                                  "--dbname", connectionOptions(address), file})
        .failure;
}

} // namespace xmpos::admin
