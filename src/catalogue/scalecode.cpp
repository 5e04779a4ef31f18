/*
 * Decodes weighing-scale EAN-13 labels in three stages. parseScaleCode checks length, digits, flag
 * and check digit against a ScaleFormat without touching the Store. lookupScaleCode then uses the
 * catalogue to decide whether the text is a scale code and which product it names. scaleLine turns
 * the decoded figure into Money quantity, price and amount. Only a Found scan carries the product
 * and code that scaleLine needs.
 */
#include "catalogue/scalecode.h"

#include "catalogue/productsearch.h"
#include "store/schema.h"
#include "store/store.h"

namespace xmpos {
namespace {

constexpr int kEanLength = 13;

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The longest flag the code starts with: "21" wins over "2" when a shop lists both.
QString flagOf(const QString& code, const QStringList& flags)
{
    QString best;
    // Empty flags are skipped because every code starts with an empty string; with flags "2" and
    // "21", a code beginning "21" keeps "21".
    for (const QString& f : flags)
        if (!f.isEmpty() && code.startsWith(f) && f.size() > best.size())
            best = f;
    return best;
}

std::optional<QVariantMap> productForNumber(Store& store, const QString& number)
{
    if (auto p = productWithCode(store, number))
        return p;
    QString stripped = number;
    // The size check keeps one digit, so "000" becomes "0" and never an empty string.
    while (stripped.size() > 1 && stripped.startsWith('0'))
        stripped.remove(0, 1);
    if (stripped != number)
        return productWithCode(store, stripped);
    return std::nullopt;
}

} // namespace

bool ScaleFormat::usable() const
{
    if (productDigits < 1 || valueDigits < 1)
        return false;
    bool any = false;
    for (const QString& f : flags) {
        if (f.isEmpty())
            continue;
        // The +1 reserves the check digit: flag "21" with 5 product and 5 value digits needs
        // 2+5+5+1 = 13 and passes, while 6 value digits would need 14 and fail.
        if (!allDigits(f) || f.size() + productDigits + valueDigits + 1 > kEanLength)
            return false;
        any = true;
    }
    return any;
}

bool ean13CheckDigitOk(const QString& digits)
{
    if (digits.size() != kEanLength || !allDigits(digits))
        return false;
    int sum = 0;
    for (int i = 0; i < kEanLength - 1; ++i)
        sum += digits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10 == digits[kEanLength - 1].digitValue();
}

ScaleParseResult parseScaleCode(const QString& text, const ScaleFormat& format)
{
    ScaleParseResult r;
    const QString code = text.trimmed();
    if (!format.usable() || code.size() != kEanLength || !allDigits(code))
        return r;
    const QString flag = flagOf(code, format.flags);
    if (flag.isEmpty())
        return r;
    if (!ean13CheckDigitOk(code)) {
        r.status = ScaleParse::BadCheckDigit;
        return r;
    }
    r.status = ScaleParse::Scale;
    r.code.productNumber = code.mid(flag.size(), format.productDigits);
    // The value is read just before the check digit, so 5 value digits are code.mid(7, 5) and any
    // digits between the number and the value are skipped.
    r.code.value = code.mid(kEanLength - 1 - format.valueDigits, format.valueDigits).toLongLong();
    r.code.content = format.content;
    return r;
}

ScaleScan lookupScaleCode(Store& store, const QString& text, const ScaleFormat& format)
{
    ScaleScan scan;
    const ScaleParseResult parsed = parseScaleCode(text, format);
    if (parsed.status == ScaleParse::NotScale)
        return scan;
    // A product registered under the full code is that product, scale flag or not.
    if (store.scalar("select count(*) from goods where 编号 = :bh", {{"bh", text.trimmed()}}).toInt() > 0)
        return scan;
    scan.outcome = ScaleScan::Outcome::Refused;
    if (parsed.status == ScaleParse::BadCheckDigit) {
        scan.message = QString(kBadScaleCheckDigit).arg(text.trimmed());
        return scan;
    }
    // A label of nothing is a weighing gone wrong, not a free article.
    if (parsed.code.value == 0) {
        scan.message = QString(kZeroScaleCode).arg(text.trimmed());
        return scan;
    }
    const std::optional<QVariantMap> product = productForNumber(store, parsed.code.productNumber);
    if (!product) {
        scan.message = QString(kNoProductFound).arg(text.trimmed());
        return scan;
    }
    scan.outcome = ScaleScan::Outcome::Found;
    scan.product = *product;
    scan.code = parsed.code;
    return scan;
}

ScaleLine scaleLine(const ScaleCode& code, double labelPrice, std::optional<double> unitPrice)
{
    const Money atLabel = Money::fromDouble(labelPrice);
    ScaleLine line;
    line.unitPrice = Money::fromDouble(unitPrice.value_or(labelPrice));
    if (code.content == ScaleContent::Weight) {
        line.quantity = code.weightKg();
        return line;
    }
    // A zero or negative 售价 cannot turn an amount into a weight, so one piece is sold at the
    // label's amount and any unitPrice given is dropped.
    if (atLabel.sign() <= 0) {
        line.quantity = Money::fromUnits(1, 0);
        line.unitPrice = code.amount();
        line.amount = code.amount();
        return line;
    }
    line.quantity = code.amount().dividedBy(atLabel, 3, Rounding::HalfAwayFromZero);
    // For example, a label of 12.34 at 售价 10 gives quantity 1.234; at a member price of 9 the
    // amount stays unset and the caller prices 1.234 at 9.
    if (line.unitPrice == atLabel)
        line.amount = code.amount();
    return line;
}

} // namespace xmpos
