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

void wrapped(EscPos& out, const QString& text, int width)
{
    for (const QString& part : wrapToWidth(text, width))
        out.line(part);
}

// Figures right-aligned in their columns. A figure wider than its column
// widens it, keeping a blank before it so that two figures never run
// together; what no longer fits on the paper goes on to the next line, at
// the right edge, rather than being cut.
QStringList figureLines(const QList<QPair<QString, int>>& cells, int width)
{
    QStringList lines;
    QString current;
    for (const auto& [text, column] : cells) {
        const QString cell = padLeft(text, qMax(column, printWidth(text) + 1));
        if (!current.isEmpty() && printWidth(current) + printWidth(cell) > width) {
            lines << current;
            current.clear();
        }
        current += cell;
    }
    lines << current;
    for (int i = 1; i < lines.size(); ++i)
        lines[i] = padLeft(lines[i], width);
    return lines;
}

// Two texts on one line, the second at the right edge, with a blank at
// least between them; each on its own line when together they do not fit.
QStringList leftAndRight(const QString& left, const QString& right, int width)
{
    if (left.isEmpty())
        return {padLeft(right, width)};
    if (printWidth(left) + 1 + printWidth(right) <= width)
        return {left + padLeft(right, width - printWidth(left))};
    return wrapToWidth(left, width) << padLeft(right, width);
}

} // namespace

QString receiptQuantity(double quantity, bool separators)
{
    const Money m = Money::fromDouble(quantity);
    if (!m.isValid())
        return separators ? formatThousands(quantity) : formatMoney(quantity);
    int places = 2;
    while (places < 4 && m.rounded(places, Rounding::HalfAwayFromZero) != m)
        ++places;
    return m.toText(places, Rounding::HalfAwayFromZero, separators);
}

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
    const QString till = "机号：" + t("th");
    const QString cashier = "收银员：" + t("syy");
    if (printWidth(till) < width / 2 && width / 2 + printWidth(cashier) <= width) {
        out.line(padRight(till, width / 2) + cashier);
    } else {
        wrapped(out, till, width);
        wrapped(out, cashier, width);
    }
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
            wrapped(out, "  " + code, width);
        const QList<QPair<QString, int>> figures = {
            {formatMoney(l.value("售价").toDouble()), col.price},
            {receiptQuantity(l.value("数量").toDouble(), true), col.quantity},
            {formatThousands(l.value("折扣").toDouble()), col.discount},
            {formatThousands(l.value("金额").toDouble()), col.amount}};
        for (const QString& part : figureLines(figures, width))
            out.line(part);
    }

    // Totals: the piece count on the left, the three amounts on the right,
    // the amount due in double height so that the customer sees it.
    out.line(rule);
    const int right = width / 2;
    const int label = printWidth("应收：");
    auto amountLines = [&](const QString& left, const QString& caption, const QString& value) {
        const QString figure = thousands(value);
        const QString amount = caption + padLeft(figure, qMax(right - label, printWidth(figure) + 1));
        return leftAndRight(left, amount, width);
    };
    out.size(false, true);
    for (const QString& part : amountLines("总件数：" + t("zjs"), "应收：", t("ysje")))
        out.line(part);
    out.size(false, false);
    for (const QString& part : amountLines({}, "实收：", t("ssje")))
        out.line(part);
    for (const QString& part : amountLines({}, "找零：", t("zhje")))
        out.line(part);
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
