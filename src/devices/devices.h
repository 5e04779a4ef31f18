#pragma once
// The counter's devices: the cash drawer on the receipt printer's port and
// the customer display on a serial port. Both are device files written
// directly; each call opens, writes, flushes and closes the port.

#include <QByteArray>
#include <QString>

namespace xmpos::devices {

// ESC p 0 60 255: open drawer 0 with a 60/255 pulse.
QByteArray cashDrawerPulse();
// Clear, ESC "QA", the amount as shown to the cashier, carriage return.
QList<QByteArray> customerDisplayParts(const QString& amountText);

// Each returns an empty string on success, or a Chinese message saying
// which device could not be used and why.
QString openCashDrawer(const QString& devicePath);
QString showOnCustomerDisplay(const QString& devicePath, const QString& amountText);
// Writes the parts to the device file, each flushed; `what` names the device
// in the message ("钱箱", "小票打印机").
QString writeToDevice(const QString& what, const QString& devicePath, const QList<QByteArray>& parts);

} // namespace xmpos::devices
