#include "store/storeaddress.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace xmpos {
namespace {

constexpr QLatin1StringView kPrefix("pg:");

bool isUri(const QString& a)
{
    return a.startsWith(QLatin1String("postgresql://")) || a.startsWith(QLatin1String("postgres://"));
}

// libpq wants a value with blanks, quotes or backslashes in single quotes.
QString optionValue(const QString& v)
{
    if (!v.isEmpty() && !v.contains(QRegularExpression("[\\s'\\\\;]")))
        return v;
    QString escaped = v;
    escaped.replace('\\', "\\\\").replace('\'', "\\'");
    return '\'' + escaped + '\'';
}

QString fromUri(const QString& uri)
{
    const QUrl url(uri);
    QStringList options;
    if (!url.host().isEmpty())
        options << "host=" + optionValue(url.host());
    if (url.port() > 0)
        options << QString("port=%1").arg(url.port());
    if (!url.userName().isEmpty())
        options << "user=" + optionValue(url.userName());
    if (!url.password().isEmpty())
        options << "password=" + optionValue(url.password());
    const QString db = url.path().mid(1);
    if (!db.isEmpty())
        options << "dbname=" + optionValue(db);
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        options << key + '=' + optionValue(value);
    return options.join(' ');
}

// The value of one key of a "key=value" string (unquoted), empty when absent.
QString optionOf(const QString& options, const QString& key)
{
    const QRegularExpression re(QString("(?:^|\\s)%1\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)").arg(key));
    const QRegularExpressionMatch m = re.match(options);
    if (!m.hasMatch())
        return {};
    QString v = m.captured(1);
    if (v.startsWith('\''))
        v = v.mid(1, v.size() - 2).replace("\\'", "'").replace("\\\\", "\\");
    return v;
}

} // namespace

Engine engineOf(const QString& address)
{
    return address.startsWith(kPrefix) || isUri(address) ? Engine::PostgreSQL : Engine::SQLite;
}

QString connectionOptions(const QString& address)
{
    if (isUri(address))
        return fromUri(address);
    if (address.startsWith(kPrefix))
        return address.mid(kPrefix.size()).trimmed();
    return address;
}

QString describeAddress(const QString& address)
{
    if (!isServerAddress(address))
        return QDir::toNativeSeparators(address);
    const QString options = connectionOptions(address);
    QStringList parts;
    const QString service = optionOf(options, "service");
    if (!service.isEmpty())
        parts << "服务 " + service;
    const QString host = optionOf(options, "host");
    parts << "服务器 " + (host.isEmpty() ? (service.isEmpty() ? QString("本机") : QString()) : host);
    const QString db = optionOf(options, "dbname");
    if (!db.isEmpty())
        parts << "数据库 " + db;
    parts.removeAll("服务器 ");
    return parts.join(QStringLiteral("，"));
}

QString withDatabase(const QString& address, const QString& database)
{
    QString options = connectionOptions(address);
    options.remove(QRegularExpression("(?:^|\\s)dbname\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)"));
    return QString(kPrefix) + options.trimmed() + " dbname=" + optionValue(database);
}

} // namespace xmpos
