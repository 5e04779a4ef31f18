/*
 * Sends raw bytes to the counter's device files. openCashDrawer and showOnCustomerDisplay build
 * their byte parts and pass them, with a device label for messages, to writeToDevice, which opens
 * the path, writes and flushes each part in order and reports any failure as text.
 */
#include "devices/devices.h"

#include <QFile>
#include <QList>

namespace xmpos::devices {

QString writeToDevice(const QString& what, const QString& path, const QList<QByteArray>& parts)
{
    // A blank or whitespace-only path is refused before any open, so no file is created.
    if (path.trimmed().isEmpty())
        return QString("没有设置%1的端口。").arg(what);
    QFile port(path);
    // Append: a device file must not be truncated, and a plain file (a
    // stand-in for the port) keeps what was sent before.
    if (!port.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return QString("无法打开%1端口 %2：%3").arg(what, path, port.errorString());
    for (const QByteArray& part : parts) {
        // A short write or failed flush stops at that part, and parts already sent stay sent.
        if (port.write(part) != part.size() || !port.flush())
            return QString("无法写入%1端口 %2：%3").arg(what, path, port.errorString());
    }
    port.close();
    return {};
}

QByteArray cashDrawerPulse() { return QByteArray::fromHex("1b70003cff"); }

QList<QByteArray> customerDisplayParts(const QString& amountText)
{
    return {QByteArray("\x0c"), QByteArray("\x1bQA"), amountText.toLatin1(), QByteArray("\r")};
}

QString openCashDrawer(const QString& devicePath) { return writeToDevice("钱箱", devicePath, {cashDrawerPulse()}); }

QString showOnCustomerDisplay(const QString& devicePath, const QString& amountText)
{
    return writeToDevice("客显", devicePath, customerDisplayParts(amountText));
}

} // namespace xmpos::devices
