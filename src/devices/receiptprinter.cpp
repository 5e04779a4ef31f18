#include "devices/receiptprinter.h"

#include "devices/devices.h"
#include "devices/escpos.h"
#include "store/numbers.h"

namespace xmpos::devices {
namespace {

// The figures columns of a line, widest last: 单价 数量 折扣 金额.
struct Columns {
    int price, quantity, discount, amount;
};

Columns columnsFor(int width)
{
    if (width >= 48)
        return {12, 12, 8, 16};
    return {9, 8, 6, 9};
}

// As the layout shows them ("%2.2n"): separators and two decimals.
QString thousands(const QString& text)
{
    bool ok = false;
    const double v = parseNumber(text, &ok);
    return ok ? formatThousands(v) : text;
}

// A weighed quantity keeps its grams; a count shows as the layout's "%2.2n".
QString quantityText(double q)
{
    const Money m = Money::fromDouble(q);
    if (!m.isValid())
        return formatThousands(q);
    const int places = m.rounded(2, Rounding::HalfAwayFromZero) == m ? 2 : 3;
    return m.toText(places, Rounding::HalfAwayFromZero, true);
}

void wrapped(EscPos& out, const QString& text, int width)
{
    for (const QString& part : wrapToWidth(text, width))
        out.line(part);
}

} // namespace

int receiptColumns(int paperWidthMm) { return paperWidthMm >= 80 ? 48 : 32; }

QByteArray receiptStream(const ReceiptContent& receipt, int paperWidthMm, bool kickDrawer)
{
    const int width = receiptColumns(paperWidthMm);
    const Columns col = columnsFor(width);
    const QString rule(width, '-');
    auto t = [&](const char* name) { return receipt.texts.value(QString::fromLatin1(name)); };

    EscPos out;
    out.init();
    // The drawer opens while the receipt prints, not after the cut.
    if (kickDrawer)
        out.drawerKick();

    // The shop's name, large when it fits at double width.
    const QString shop = t("mc");
    const bool large = printWidth(shop) * 2 <= width;
    out.align(EscPos::Align::Center).bold(true).size(large, large);
    wrapped(out, shop, large ? width / 2 : width);
    out.size(false, false).bold(false).align(EscPos::Align::Left);

    wrapped(out, "地址：" + t("dz"), width);
    wrapped(out, "电话：" + t("tel"), width);
    out.line(padRight(padRight("机号：" + t("th"), width / 2) + "收银员：" + t("syy"), width).trimmed());
    out.line("时间：" + t("sj"));
    out.line("单号：" + t("dh"));
    out.line(rule);
    out.line("商品名称");
    out.line(padLeft("单价", col.price) + padLeft("数量", col.quantity) + padLeft("折扣", col.discount) +
             padLeft("金额", col.amount));
    out.line(rule);

    int row = 0;
    for (const QVariantMap& l : receipt.lines) {
        wrapped(out, QString::number(++row) + ' ' + l.value("名称").toString(), width);
        const QString code = l.value("编号").toString().trimmed();
        if (!code.isEmpty())
            out.line("  " + code);
        out.line(padLeft(formatMoney(l.value("售价").toDouble()), col.price) +
                 padLeft(quantityText(l.value("数量").toDouble()), col.quantity) +
                 padLeft(formatThousands(l.value("折扣").toDouble()), col.discount) +
                 padLeft(formatThousands(l.value("金额").toDouble()), col.amount));
    }

    // Totals: the piece count on the left, the three amounts on the right,
    // the amount due in double height so that the customer sees it.
    out.line(rule);
    const int right = width / 2;
    const int label = printWidth("应收：");
    auto amountLine = [&](const QString& left, const QString& caption, const QString& value) {
        return padRight(left, width - right) + caption + padLeft(thousands(value), right - label);
    };
    out.size(false, true);
    out.line(amountLine("总件数：" + t("zjs"), "应收：", t("ysje")));
    out.size(false, false);
    out.line(amountLine({}, "实收：", t("ssje")));
    out.line(amountLine({}, "找零：", t("zhje")));
    out.line(rule);
    out.align(EscPos::Align::Center);
    if (!t("sm").isEmpty())
        wrapped(out, t("sm"), width);
    out.align(EscPos::Align::Left);
    out.feed(3);
    out.cut();
    return out.bytes();
}

QString sendToReceiptPrinter(const QString& devicePath, const QByteArray& stream)
{
    return writeToDevice("小票打印机", devicePath, {stream});
}

} // namespace xmpos::devices
