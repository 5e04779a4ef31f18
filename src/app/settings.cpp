/*
 * Reads the station settings from xmpos.ini in the program folder; any key missing from the file
 * leaves that field's default in place.
 */
#include "app/settings.h"

#include "store/numbers.h"

#include <QDir>
#include <QSettings>

namespace xmpos {

QString Settings::fileName() { return QStringLiteral("xmpos.ini"); }

Settings Settings::load(const QString& programDir)
{
    Settings s;
    QSettings ini(QDir(programDir).filePath(fileName()), QSettings::IniFormat);
    s.storeBackend = ini.value("store/backend", s.storeBackend).toString();
    s.storeUser = ini.value("store/user", s.storeUser).toString();
    s.storePassword = ini.value("store/password", s.storePassword).toString();
    s.cashDrawerDevice = ini.value("devices/cashdrawer", s.cashDrawerDevice).toString();
    s.com1Device = ini.value("devices/com1", s.com1Device).toString();
    s.com2Device = ini.value("devices/com2", s.com2Device).toString();
    s.pdfFolder = ini.value("printer/pdffolder", s.pdfFolder).toString();
    // maxchange is taken only when it parses as an amount and is not negative, so "-5" or "abc"
    // keeps the default.
    if (ini.contains("counter/maxchange")) {
        bool ok = false;
        const double v = parseAmount(ini.value("counter/maxchange").toString(), &ok);
        if (ok && v >= 0)
            s.maxChange = v;
    }
    return s;
}

QString Settings::serialDevice(const QString& portName) const
{
    // COM1 and COM2 match regardless of case and surrounding blanks, so " com1 " maps to
    // com1Device; any other name is returned trimmed, with its case kept.
    const QString p = portName.trimmed().toUpper();
    if (p == "COM1")
        return com1Device;
    if (p == "COM2")
        return com2Device;
    return portName.trimmed();
}

} // namespace xmpos
