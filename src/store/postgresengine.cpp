#include "store/postgresengine.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/storeaddress.h"
#include "store/storeengine.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

// Copies of a Store on a server are the server's own dumps (pg_dump's custom
// format), checked with pg_restore and brought back with it as one
// transaction. The tools reach the server with the Store's own connection
// options, so a password stays in ~/.pgpass or pg_service.conf.

namespace xmpos {
namespace {


// The server's tools: those on the PATH, else the newest installed ones.
QString tool(const QString& name)
{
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
    if (!p.waitForStarted(10000))
        return {QString("无法运行 %1，请安装 PostgreSQL 客户端工具（postgresql-client）。").arg(name), {}};
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return {QString("%1 没有完成：%2").arg(name, err.isEmpty() ? QString("退出码 %1").arg(p.exitCode()) : err), out};
    }
    return {{}, out};
}

// Writes a dump of the Store at the server address to file.
QString dumpTo(const QString& address, const QString& file)
{
    return runTool("pg_dump", {"--format=custom", "--no-owner", "--file", file, "--dbname", connectionOptions(address)})
        .failure;
}

// Every shared table with its data must be in a dump of a Store.
QString checkDump(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return QString("文件 %1 不存在。").arg(QDir::toNativeSeparators(file));
    const Ran listed = runTool("pg_restore", {"--list", file});
    if (!listed.failure.isEmpty())
        return QString("文件 %1 不是可以恢复的数据库备份：%2").arg(QDir::toNativeSeparators(file), listed.failure);
    const QString toc = QString::fromUtf8(listed.output);
    for (const schema::Table& t : schema::tables())
        if (t.scope == schema::Scope::Shared &&
            !toc.contains(QString(" TABLE DATA public %1 ").arg(schema::quoted(t.name, Engine::PostgreSQL).mid(1).chopped(1))))
            return QString("文件 %1 不是本系统的数据库备份（缺少数据表 %2）。").arg(QDir::toNativeSeparators(file), t.name);
    return {};
}

// The other connections to the Store's database, in words ("2 个连接：
// 收银台 机号 1（本机），收银台 机号 2（192.168.1.12）"); empty when the
// Store's connection is the only one.
QString otherSessions(Store& store)
{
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

// Replaces the Store's contents on the server by the dump's, in one
// transaction: on a failure the Store is as it was.
QString restoreDump(const QString& address, const QString& file)
{
    return runTool("pg_restore", {"--clean", "--if-exists", "--single-transaction", "--exit-on-error", "--no-owner",
                                  "--dbname", connectionOptions(address), file})
        .failure;
}

// A server Store is replaced by pg_restore's one transaction; what keeps
// the other stations out is that there are none when it starts.
class ServerUse : public StoreEngine::SoleUse {
public:
    explicit ServerUse(const QString& address) : m_address(address)
    {
        try {
            const std::unique_ptr<Store> own = Store::open(address);
            m_busy = otherSessions(*own);
        } catch (const StoreError& e) {
            m_problem = e.message();
        }
    }
    QString busy() const override { return m_busy; }
    QString problem() const override { return m_problem; }
    QString copyTo(const QString& file) override
    {
        const QString failure = dumpTo(m_address, file);
        return failure.isEmpty() ? checkDump(file) : failure;
    }
    QString replaceBy(const QString& staged) override { return restoreDump(m_address, staged); }

private:
    QString m_address;
    QString m_busy;
    QString m_problem;
};

class PostgresEngine : public StoreEngine {
public:
    QString rowLock() const override { return " for update"; }
    // The server numbers a table's rows only when asked.
    QString rowOrderColumn() const override { return "rowid BIGINT GENERATED BY DEFAULT AS IDENTITY"; }
    // The trigram indexes answer the comparison themselves.
    bool indexesContains() const override { return true; }
    // The server hands out counters from a sequence of its own, which must
    // go on after the copied values.
    void continueCounters(Store& store, const schema::Table& t) const override
    {
        for (const schema::Column& c : t.columns)
            if (c.type == schema::Type::Counter) {
                const QString table = schema::quoted(t.name, Engine::PostgreSQL);
                const QString column = schema::quoted(c.name, Engine::PostgreSQL);
                store.exec(QString("select setval(pg_get_serial_sequence(:t, :c), coalesce(max(%1), 0) + 1, false) from %2")
                               .arg(column, table),
                           {{"t", table}, {"c", c.name.toLower()}});
            }
    }

    bool exists(const QString& address) const override
    {
        try {
            Store::open(address);
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }
    // The database itself is the server's to drop; the failed copy's
    // transaction left it empty.
    void discardNew(const QString&) const override {}
    QString folderOf(const QString&) const override { return {}; }

    QString copyFileIn(const QString& folder) const override { return QDir(folder).filePath("xmpos.dump"); }
    void copyTo(Store& store, const QString& file) const override
    {
        const QString problem = dumpTo(store.path(), file);
        if (!problem.isEmpty())
            throw StoreError(problem);
    }
    QString checkCopy(const QString& file) const override { return checkDump(file); }
    void removeCopy(const QString& file) const override { QFile::remove(file); }
    void removeSideFiles(const QString&) const override {}

    // The write lock first: no station commits between the dump and the
    // change, and the dump (a connection of its own) reads all that was
    // committed before.
    QString copyThenChange(Store& store, const std::function<QString()>& newFile,
                           const std::function<void(const QString&)>& discard, const std::function<void()>& change,
                           const QString&) const override
    {
        Transaction tx(store);
        const QString file = newFile();
        QString problem = dumpTo(store.path(), file);
        if (problem.isEmpty())
            problem = checkDump(file);
        if (!problem.isEmpty()) {
            discard(file);
            throw StoreError(problem);
        }
        change();
        tx.commit();
        return file;
    }

    // A dump is read by pg_restore as it is: checked, never copied.
    QString stage(const QString&, const QString& from) const override
    {
        return checkDump(QFileInfo(from).absoluteFilePath());
    }
    QString staged(const QString&, const QString& from) const override { return QFileInfo(from).absoluteFilePath(); }
    void discardStaged(const QString&) const override {}

    std::unique_ptr<SoleUse> takeSoleUse(const QString& address) const override
    {
        return std::make_unique<ServerUse>(address);
    }
};

} // namespace

const StoreEngine& postgresEngine()
{
    static const PostgresEngine engine;
    return engine;
}

} // namespace xmpos
