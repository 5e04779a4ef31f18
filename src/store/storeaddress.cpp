#include "store/storeaddress.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace xmpos {
namespace {

// Marks an options string as a server address; connectionOptions strips it, and serverAddress and
// withDatabase put it back.
constexpr QLatin1StringView kPrefix("pg:");
// tillOfApplicationName returns an empty name for anything without this prefix.
constexpr QLatin1StringView kTillPrefix("xmpos-till-");

bool isUri(const QString& a)
{
    return a.startsWith(QLatin1String("postgresql://")) || a.startsWith(QLatin1String("postgres://"));
}

// libpq wants a value with blanks, quotes or backslashes in single quotes.
QString optionValue(const QString& v)
{
    // A non-empty value with no blank, quote, backslash or ";" passes bare; anything else is
    // quoted, so "a b" becomes 'a b' and an empty value becomes '' and still reads as a value.
    if (!v.isEmpty() && !v.contains(QRegularExpression("[\\s'\\\\;]")))
        return v;
    QString escaped = v;
    escaped.replace('\\', "\\\\").replace('\'', "\\'");
    return '\'' + escaped + '\'';
}

QList<ConnectionParameter> fromUri(const QString& uri)
{
    const QUrl url(uri);
    QList<ConnectionParameter> params;
    if (!url.host().isEmpty())
        params.append({"host", url.host()});
    if (url.port() > 0)
        params.append({"port", QString::number(url.port())});
    if (!url.userName().isEmpty())
        params.append({"user", url.userName()});
    if (!url.password().isEmpty())
        params.append({"password", url.password()});
    const QString db = url.path().mid(1);
    if (!db.isEmpty())
        params.append({"dbname", db});
    const QUrlQuery query(url);
    // Query items come after the URI's own parts, so a key repeated in the query, such as ?host=x,
    // wins under valueOf's last-one rule.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        params.append({key, value});
    return params;
}

// libpq's "key=value key='a value'" form, read as libpq reads it: blanks
// around "=", a value in single quotes may hold blanks, and a backslash
// takes the next character as it is.
QList<ConnectionParameter> fromOptions(const QString& text, QString* problem)
{
    QList<ConnectionParameter> params;
    // Any malformed text drops the whole list and returns it empty; the reason is written only
    // when the caller passed a pointer for it.
    const auto refuse = [&](const QString& why) {
        if (problem)
            *problem = QString("连接设置“%1”写得不对：%2").arg(text, why);
        return QList<ConnectionParameter>();
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        // The key ends at "=" or a blank, so "host = x" and "host=x" read alike.
        while (i < n && text[i] != '=' && !text[i].isSpace())
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        skipBlanks();
        if (i >= n || text[i] != '=')
            return refuse(QString("“%1”后面缺少“=”。").arg(key));
        ++i;
        skipBlanks();
        QString value;
        if (i < n && text[i] == '\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                // A backslash as the last character has nothing to take, so it stays as text and
                // the missing closing quote then refuses the value.
                if (text[i] == '\\' && i + 1 < n) {
                    value += text[i + 1];
                    i += 2;
                } else if (text[i] == '\'') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += text[i++];
                }
            }
            if (!closed)
                return refuse(QString("“%1”的值缺少结尾的单引号。").arg(key));
        } else {
            while (i < n && !text[i].isSpace()) {
                if (text[i] == '\\' && i + 1 < n)
                    ++i;
                value += text[i++];
            }
        }
        params.append({key, value});
    }
    return params;
}

QString valueOf(const QList<ConnectionParameter>& params, const QString& key)
{
    QString value;
    // As libpq: the last one written counts.
    for (const ConnectionParameter& p : params)
        if (p.key == key)
            value = p.value;
    return value;
}

} // namespace

Engine engineOf(const QString& address)
{
    return address.startsWith(kPrefix) || isUri(address) ? Engine::PostgreSQL : Engine::SQLite;
}

QList<ConnectionParameter> connectionParameters(const QString& address, QString* problem)
{
    if (isUri(address))
        return fromUri(address);
    return fromOptions(connectionOptions(address), problem);
}

// "host=h" becomes "pg:host=h"; an address already naming a server comes back unchanged.
QString serverAddress(const QString& options) { return isServerAddress(options) ? options : "pg:" + options; }

QString connectionOptions(const QString& address)
{
    // A URI is rewritten as options, each value quoted as needed, so callers always get the
    // options form.
    if (isUri(address)) {
        QStringList options;
        for (const ConnectionParameter& p : fromUri(address))
            options << p.key + '=' + optionValue(p.value);
        return options.join(' ');
    }
    if (address.startsWith(kPrefix))
        return address.mid(kPrefix.size()).trimmed();
    return address;
}

QString notAStoreAddress(const QString& address)
{
    if (address.trimmed().isEmpty())
        return QStringLiteral("数据库的文件路径或服务器地址不能为空。");
    if (isServerAddress(address))
        return {};
    static const QRegularExpression options(
        "(?:^|\\s)(?:host|hostaddr|port|dbname|user|password|passfile|service|sslmode|connect_timeout|"
        "application_name|options|target_session_attrs)\\s*=");
    if (options.match(address).hasMatch())
        return QString("“%1”像是数据库服务器的连接设置，却没有以 pg: 开头，不是数据库文件的路径。"
                       "服务器地址请写成 pg:%1 或 postgresql://服务器/数据库。")
            .arg(address.trimmed());
    return {};
}

QString describeAddress(const QString& address)
{
    if (!isServerAddress(address))
        return QDir::toNativeSeparators(address);
    const QList<ConnectionParameter> params = connectionParameters(address);
    QStringList parts;
    const QString service = valueOf(params, "service");
    if (!service.isEmpty())
        parts << "服务 " + service;
    const QString host = valueOf(params, "host");
    // With neither host nor service the server is this machine: "pg:dbname=shop" reads "服务器 本机，数据库
    // shop". With only a service the server part is left blank and removed below.
    parts << "服务器 " + (host.isEmpty() ? (service.isEmpty() ? QString("本机") : QString()) : host);
    const QString db = valueOf(params, "dbname");
    if (!db.isEmpty())
        parts << "数据库 " + db;
    parts.removeAll("服务器 ");
    return parts.join(QStringLiteral("，"));
}

QString applicationNameOf(const QString& till)
{
    if (till.trimmed().isEmpty())
        return QStringLiteral("xmpos");
    // Percent-encoding leaves only unreserved ASCII after the prefix, so no blank, quote or ";"
    // reaches the connection options.
    return kTillPrefix + QString::fromLatin1(QUrl::toPercentEncoding(till.trimmed()));
}

QString tillOfApplicationName(const QString& name)
{
    if (!name.startsWith(kTillPrefix))
        return {};
    return QUrl::fromPercentEncoding(name.mid(kTillPrefix.size()).toLatin1());
}

QString withDatabase(const QString& address, const QString& database)
{
    QString options = connectionOptions(address);
    // Every dbname entry, bare or quoted with escaped quotes inside, is removed before the new one
    // is appended, so the result names exactly one database and, as a URI is first turned into
    // options, always begins with "pg:".
    options.remove(QRegularExpression("(?:^|\\s)dbname\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)"));
    return QString(kPrefix) + options.trimmed() + " dbname=" + optionValue(database);
}

} // namespace xmpos
