#pragma once
// The sale receipt on a thermal printer driven directly in ESC/POS: the same
// named values the receipt layout (xpdy.fr3) is filled with, in the same
// order, set in the columns of a 58 or 80 mm roll.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace xmpos::devices {

struct ReceiptContent {
    // The layout's named objects: mc dz tel th syy sj dh zjs ysje ssje zhje sm.
    QMap<QString, QString> texts;
    // The sale's lines (columns 编号 名称 售价 数量 折扣 金额).
    QList<QVariantMap> lines;
};

// A quantity as a receipt prints it: two decimals, and as many more (up to
// four) as it truly has, so that a weighed 5.259 kg is not shown as 5.26.
QString receiptQuantity(double quantity, bool separators = false);

// Half-width columns of a roll: 32 on 58 mm, 48 on 80 mm.
int receiptColumns(int paperWidthMm);

// The whole stream: initialise, (drawer kick,) the receipt, feed and cut.
QByteArray receiptStream(const ReceiptContent& receipt, int paperWidthMm, bool kickDrawer);

// Sends the stream to the printer's device file; an empty string on
// success, else a Chinese message naming the printer.
QString sendToReceiptPrinter(const QString& devicePath, const QByteArray& stream);

} // namespace xmpos::devices
