/*
 * Turns an engine's English failure text into a Chinese explanation followed by the raw text. Two
 * tables of lower-case fragments are searched in turn, the connection causes before the general
 * ones, and the first entry that matches wins. A text that already contains Chinese is passed
 * through untouched. explainConnectionFailure consults only the connection table and falls back to
 * the unreachable sentence.
 */
#include "store/storefailure.h"

#include <iterator>

namespace xmpos {
namespace {

// Any code point from U+3000 to U+9FFF (the CJK punctuation and the common ideographs, among
// others) marks the text as the program's own.
bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff)
            return true;
    return false;
}

// An entry matches when the lowered message contains words and, if alsoWords is set, that as well;
// so "role \"" with "does not exist" matches 'role "till1" does not exist' but not some other
// message that merely contains 'role "'.
struct Known {
    const char* words; // part of the engine's message, lower case
    const char* explanation;
    const char* alsoWords = nullptr; // a second part the message must hold as well
};

// Why a server refused a connection or could not be reached. Anything else
// on the way to it (no server at that socket or port, refused) is told as
// not running or not reachable.
const Known kConnecting[] = {
    {"fe_sendauth: no password supplied",
     "数据库服务器要求密码，但没有找到密码。请把密码写进这台电脑的 ~/.pgpass 文件（权限 0600），"
     "或 pg_service.conf 中，不要写在 xmpos.ini 里。"},
    {"password authentication failed", "数据库服务器拒绝了登录：用户名或密码不对。请检查 ~/.pgpass 或 pg_service.conf 中的密码。"},
    {"role \"", "数据库服务器上没有这个登录用户。请检查 xmpos.ini 中 connection 的 user=，或在服务器上建立这个用户。",
     "does not exist"},
    {"database \"", "数据库服务器上没有这个数据库。请检查 xmpos.ini 中 connection 的 dbname=，或先在服务器上建立数据库，"
                    "再用 xmposctl init --store 建立本系统的数据表。",
     "does not exist"},
    {"no pg_hba.conf entry", "数据库服务器不允许这台电脑、这个用户登录。请在服务器的 pg_hba.conf 中允许它。"},
    {"could not translate host name", "找不到这个服务器名。请检查 xmpos.ini 中 connection 的 host= 是否写对，以及网络和域名设置。"},
    {"timeout expired", "数据库服务器没有回应（等待超时）。请检查服务器是否开机、网络是否连通、防火墙是否放行。"},
    {"too many clients", "数据库服务器的连接数已满。请关闭不用的收银台程序，或请管理员调大服务器的 max_connections。"},
    {"the database system is starting up", "数据库服务器正在启动，请稍等片刻后再试。"},
    {"the database system is shutting down", "数据库服务器正在关闭。请等服务器重新启动后再试。"},
    {"no route to host", "这台电脑连不到数据库服务器。请检查网络是否连通、服务器是否开机。"},
    {"network is unreachable", "这台电脑连不到数据库服务器。请检查网络是否连通、服务器是否开机。"},
};

// Used when no entry matches but the text still shows a failed attempt to connect;
// explainConnectionFailure also uses it whenever its table has no match.
const char* const kUnreachable = "数据库服务器没有运行，或这台电脑连不到它。请检查服务器是否开机、网络是否连通、xmpos.ini 中的连接设置是否正确。";

// A linear search where the first match wins, so table order matters: "UNIQUE constraint failed:
// x" holds both "unique constraint" and "constraint failed" and gets the duplicate sentence
// because that entry comes first.
const char* find(const Known* begin, const Known* end, const QString& lower)
{
    for (const Known* k = begin; k != end; ++k)
        if (lower.contains(QLatin1String(k->words)) && (!k->alsoWords || lower.contains(QLatin1String(k->alsoWords))))
            return k->explanation;
    return nullptr;
}

// The engine's messages a shop meets, each with what to do about it.
const Known kKnown[] = {
    {"database is locked", "另一台收银机（站点）正在写入数据，数据库暂时忙。请稍等片刻后再试一次。"},
    {"database table is locked", "另一台收银机（站点）正在写入数据，数据库暂时忙。请稍等片刻后再试一次。"},
    {"busy", "另一台收银机（站点）正在写入数据，数据库暂时忙。请稍等片刻后再试一次。"},
    {"lock timeout", "另一台收银机（站点）正在写入数据，数据库暂时忙。请稍等片刻后再试一次。"},
    {"driver not loaded", "数据库驱动程序没有装好，无法使用数据库。请重新安装本程序（需要 Qt 的 SQLite 数据库驱动）。"},
    {"unable to open database file",
     "无法打开数据库文件。请检查数据库文件是否还在程序目录中、文件和目录是否允许读写、存放数据库的磁盘或网络共享是否连接。"},
    {"no such table", "数据库中缺少程序需要的表，这个数据库文件可能不完整或不是本系统的数据库。请从备份恢复数据库，或联系系统管理员。"},
    {"no such column", "数据库中缺少程序需要的字段，这个数据库文件可能版本不对或不完整。请从备份恢复数据库，或联系系统管理员。"},
    {"readonly", "数据库文件是只读的，不能写入。请检查数据库文件和所在目录是否允许写入。"},
    {"read-only", "数据库文件是只读的，不能写入。请检查数据库文件和所在目录是否允许写入。"},
    {"disk is full", "磁盘空间已满，数据没有写入。请清理磁盘后再试。"},
    {"disk i/o error", "读写磁盘时出错，数据没有写入。请检查磁盘或网络共享后再试。"},
    {"malformed", "数据库文件已损坏。请不要继续使用，先从备份恢复数据库。"},
    {"not a database", "这个文件不是数据库文件或已损坏。请从备份恢复数据库。"},
    {"unique constraint", "这笔资料与已有的资料重复，没有保存。请检查编号等不能重复的内容后再试。"},
    {"constraint failed", "这笔资料不符合数据库的规则，没有保存。请检查后再试。"},
    // PostgreSQL server
    {"server closed the connection", "与数据库服务器的连接断开了，这次的改动没有保存，已保存的单据不受影响；正在录入的商品需要重新录入。请检查网络和服务器后再试。"},
    {"no connection to the server", "与数据库服务器的连接断开了，这次的改动没有保存，已保存的单据不受影响；正在录入的商品需要重新录入。请检查网络和服务器后再试。"},
    {"terminating connection", "与数据库服务器的连接断开了，这次的改动没有保存，已保存的单据不受影响；正在录入的商品需要重新录入。请检查网络和服务器后再试。"},
    {"relation \"", "数据库中缺少程序需要的表，这个数据库可能不完整或不是本系统的数据库。请从备份恢复数据库，或联系系统管理员。",
     "does not exist"},
    {"column \"", "数据库中缺少程序需要的字段，这个数据库可能版本不对或不完整。请从备份恢复数据库，或联系系统管理员。",
     "does not exist"},
    {"does not exist", "数据库服务器上没有程序需要的数据库或数据表。请检查连接设置，或用 xmposctl init 建立数据库。"},
    {"duplicate key", "这笔资料与已有的资料重复，没有保存。请检查编号等不能重复的内容后再试。"},
    {"deadlock detected", "另一台收银机（站点）正在写入同样的数据，这次的改动没有保存。请再试一次。"},
    {"could not serialize", "另一台收银机（站点）正在写入同样的数据，这次的改动没有保存。请再试一次。"},
    {"out of memory", "电脑内存不足，数据库操作没有完成。请关闭其它程序后再试。"},
};

} // namespace

QString explainStoreFailure(const QString& text)
{
    const QString raw = text.trimmed();
    // A blank text gets a generic sentence and no technical section, since there is nothing to
    // quote.
    if (raw.isEmpty())
        return QStringLiteral("数据库操作没有完成（没有得到原因）。请再试一次；如果仍然出错，请联系系统管理员。");
    // The untrimmed original is returned. Because every explanation contains Chinese, explaining
    // an already explained text gives it back unchanged instead of stacking a second explanation.
    if (hasChinese(raw))
        return text;
    const QString lower = raw.toLower();
    // The connection table goes first so that 'database "shop" does not exist' gets the dbname=
    // advice rather than the general "does not exist" entry in kKnown.
    const char* what = find(std::begin(kConnecting), std::end(kConnecting), lower);
    if (!what)
        what = find(std::begin(kKnown), std::end(kKnown), lower);
    // This catches connect-phase messages such as "connection to server … failed: Connection
    // refused", which neither table names.
    if (!what && (lower.contains(QLatin1String("connection to server")) || lower.contains(QLatin1String("could not connect"))))
        what = kUnreachable;
    const QString explanation = what ? QString::fromUtf8(what)
                                     : QStringLiteral("数据库操作没有完成，这次的改动没有保存。请再试一次；如果仍然出错，请联系系统管理员。");
    // Result: the Chinese sentence, a blank line, the technical-information label and the trimmed
    // engine text.
    return explanation + QStringLiteral("\n\n技术信息：") + raw;
}

QString explainConnectionFailure(const QString& where, const QString& engineText)
{
    const QString raw = engineText.trimmed();
    const char* what = find(std::begin(kConnecting), std::end(kConnecting), raw.toLower());
    QString text = QString("无法连接数据库服务器（%1）：%2").arg(where, QString::fromUtf8(what ? what : kUnreachable));
    // With no engine text, only the Chinese cause is given.
    if (!raw.isEmpty())
        text += QStringLiteral("\n\n技术信息：") + raw;
    return text;
}

} // namespace xmpos
