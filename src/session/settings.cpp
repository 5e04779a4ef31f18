/*
 * Reads xmpos.ini from the program folder into Settings, keeping each field's default where the
 * key is missing or, for several keys, holds a value this code does not accept, and judges whether
 * the [store] settings may be used.
 */
#include "session/settings.h"

#include "store/numbers.h"
#include "store/storeaddress.h"

#include <QDir>
#include <QSettings>

namespace xmpos {

QString Settings::fileName() { return QStringLiteral("xmpos.ini"); }

namespace {

// QSettings reads an unquoted value with "," as a list, whose string is
// empty: a libpq string naming several hosts ("host=a,b") is put back
// together instead of vanishing.
QString textOf(const QSettings& ini, const QString& key)
{
    const QVariant v = ini.value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}

} // namespace

Settings Settings::load(const QString& programDir)
{
    Settings s;
    QSettings ini(QDir(programDir).filePath(fileName()), QSettings::IniFormat);
    // Only a present key replaces "sqlite"; a present but empty backend= becomes empty and is then
    // refused by storeProblem().
    if (ini.contains("store/backend"))
        s.storeBackend = textOf(ini, "store/backend").trimmed();
    s.storeConnection = textOf(ini, "store/connection").trimmed();
    s.tillNumber = ini.value("station/till").toString().trimmed();
    s.storeUser = ini.value("store/user", s.storeUser).toString();
    s.storePassword = ini.value("store/password", s.storePassword).toString();
    s.cashDrawerDevice = ini.value("devices/cashdrawer", s.cashDrawerDevice).toString();
    s.com1Device = ini.value("devices/com1", s.com1Device).toString();
    s.com2Device = ini.value("devices/com2", s.com2Device).toString();
    s.pdfFolder = ini.value("printer/pdffolder", s.pdfFolder).toString();
    if (ini.contains("counter/maxchange")) {
        bool ok = false;
        // Only a readable, non-negative amount replaces the default: "abc" or "-5" leaves 2000.
        const double v = parseAmount(ini.value("counter/maxchange").toString(), &ok);
        if (ok && v >= 0)
            s.maxChange = v;
    }
    if (ini.contains("scale/flags")) {
        // "21,22" or "21 22"; QSettings already splits a comma list.
        QStringList flags;
        // "21,22" arrives as the list ("21", "22") and "21 22" as one part that is split here;
        // either gives two flags.
        for (const QString& part : ini.value("scale/flags").toStringList())
            flags << part.split(' ', Qt::SkipEmptyParts);
        s.scale.flags = flags;
    }
    // A present key that is not a number gives 0.
    s.scale.productDigits = ini.value("scale/product", s.scale.productDigits).toInt();
    s.scale.valueDigits = ini.value("scale/value", s.scale.valueDigits).toInt();
    // Any text but "weight", in any letter case, leaves the figure a price.
    if (ini.value("scale/content").toString().trimmed().toLower() == "weight")
        s.scale.content = ScaleContent::Weight;
    s.receiptPrinter = ini.value("receipt/printer", s.receiptPrinter).toString().trimmed();
    // Only 80 changes the width; 58, a missing key or any other number keeps 58.
    if (ini.value("receipt/width").toInt() == 80)
        s.receiptWidth = 80;
    s.drawerOnReceiptPrinter = ini.value("receipt/drawer").toString().trimmed().toLower() == "printer";
    return s;
}

QString Settings::serialDevice(const QString& portName) const
{
    // Both " com1 " and "COM1" map to com1Device; any other name, such as "/dev/ttyUSB0", is its
    // own device file after trimming.
    const QString p = portName.trimmed().toUpper();
    if (p == "COM1")
        return com1Device;
    if (p == "COM2")
        return com2Device;
    return portName.trimmed();
}

} // namespace xmpos

namespace xmpos {

QString Settings::storeProblem() const
{
    // Compared trimmed and in any letter case, so "SQLite" is accepted; the message quotes the
    // value as written.
    const QString backend = storeBackend.trimmed().toLower();
    if (backend != "sqlite" && backend != "postgresql")
        return QString("xmpos.ini 中 [store] 的 backend=%1 无法识别，只能是 sqlite（本机的数据库文件）"
                       "或 postgresql（数据库服务器）。为免用错数据库，程序没有打开任何数据库，请改正后重新启动程序。")
            .arg(storeBackend);
    if (backend == "postgresql" && storeConnection.isEmpty())
        return QStringLiteral("xmpos.ini 中 [store] 的 backend=postgresql，但没有写 connection=（数据库服务器的连接设置，"
                              "如 connection=\"host=服务器 dbname=shop user=xmpos\"）。为免用错数据库，程序没有打开任何数据库，"
                              "请改正后重新启动程序。");
    return {};
}

QString Settings::serverAddress() const
{
    // A connection that is a server address counts as a server even when the backend says sqlite.
    const bool server = storeBackend.trimmed().compare("postgresql", Qt::CaseInsensitive) == 0 ||
                        isServerAddress(storeConnection);
    if (!server)
        return {};
    return xmpos::serverAddress(storeConnection);
}

} // namespace xmpos
