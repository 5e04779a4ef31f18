#pragma once
// Codes printed by weighing scales. A scale labels a weighed article with an
// EAN-13 code of its own making: a leading flag that no maker's code uses
// ("2", or two digits such as "21"), the shop's product number, the price in
// fen or the weight in grams, and the EAN check digit. Any digits between the
// product number and the figure (some scales put a check digit of the price
// there) are not read.
//
// A scanned code is a scale code only when no product carries exactly that
// code: a shop that has registered a 13-digit in-store code keeps it.
//
// The product number finds the product whose 编号 is the number as printed
// ("00123"), or, when there is none, the number without its leading zeros
// ("123"), so that a shop may number its weighed goods either way.

#include "session/settings.h"
#include "store/money.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace xmpos {

class Store;

struct ScaleCode {
    QString productNumber; // as printed, leading zeros kept
    qint64 value = 0;      // fen or grams
    ScaleContent content = ScaleContent::Price;

    // The label's amount in yuan (price codes).
    Money amount() const { return Money::fromUnits(value, 2); }
    // The weight in kilograms (weight codes).
    Money weightKg() const { return Money::fromUnits(value, 3); }
};

enum class ScaleParse { NotScale, Scale, BadCheckDigit };

struct ScaleParseResult {
    ScaleParse status = ScaleParse::NotScale;
    ScaleCode code;
};

// Whether the thirteen digits end in their EAN check digit.
bool ean13CheckDigitOk(const QString& digits);

// Reads the text as a scale code of the format; anything not 13 digits
// starting with one of the flags is NotScale. Nothing is looked up.
ScaleParseResult parseScaleCode(const QString& text, const ScaleFormat& format);

inline constexpr const char* kBadScaleCheckDigit = "秤码“%1”的校验位不正确，请重新扫描！";

// What a scanned text is as a scale code, against the catalogue.
struct ScaleScan {
    enum class Outcome {
        NotScale, // look the text up as any other code
        Found,    // product and code are set
        Refused,  // message says why; nothing is added
    };
    Outcome outcome = Outcome::NotScale;
    QVariantMap product;
    ScaleCode code;
    QString message;
};
ScaleScan lookupScaleCode(Store& store, const QString& text, const ScaleFormat& format);

inline constexpr const char* kZeroScaleCode = "秤码“%1”的金额或重量为0，请重新称重！";

// The line a scale code gives. The scale weighs and prices at the product's
// 售价 (labelPrice); the line sells at unitPrice (the price the counter's
// rule gives, 售价 when none is named). A weight is the quantity in
// kilograms. A price code's quantity is the label's amount ÷ 售价 to three
// decimals, whatever the line's price; at the 售价 the line's amount is the
// label's amount exactly, at another price (a member's) it is that weight
// at that price. At a 售价 of 0 a price code sells one piece at the
// label's amount.
struct ScaleLine {
    Money quantity;
    Money unitPrice;
    std::optional<Money> amount; // the label's amount (before the document discount)
};
ScaleLine scaleLine(const ScaleCode& code, double labelPrice, std::optional<double> unitPrice = std::nullopt);

} // namespace xmpos
