#pragma once
// Committing a document: the master row, the member's accumulated amount,
// the stock of every line, the lines copied to the detail table and the
// working lines emptied, all in one transaction. A failure at any step
// leaves no master row, no stock change and the working lines intact.
//
// The day's counter is not moved here: drawing the number reserved it.

#include "documents/workinglines.h"
#include "store/documentkind.h"
#include "store/failure.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace xmpos {

class Clock;
class Store;

// The header of the document as its entry window shows it. New lines carry
// it, and the commit writes it into the master row.
struct DocumentHeader {
    QString number;     // rkbh
    QString operatorId; // czy, the login ID as typed
    QString date;       // rq, yyyy-MM-dd
    QString party;      // gys: customer, supplier, or the target warehouse of a transfer
    QString warehouse;  // ck: the warehouse, or the source warehouse of a transfer
    double discount = 1; // zk
    // Sale only.
    QString salesperson; // ywy
    QString till;        // jno
    bool member = false; // a member's card was given: member prices, and the card's total grows
};

// What the checkout adds for the four kinds it commits.
struct Payment {
    double paid = 0; // fkedit
};

inline constexpr const char* kDiscountNotNumber = "折扣必须是数字，请重新输入折扣！";
inline constexpr const char* kDiscountZero = "折扣不能为0，请重新输入折扣！";
inline constexpr const char* kDiscountNotPositive = "折扣不能是负数，请重新输入折扣！";
inline constexpr const char* kPaidNegative = "付款金额不能是负数！";
inline constexpr const char* kAmountsOutOfRange = "单据的数量或金额超出范围，不能结账，请检查商品的数量和价格！";
inline constexpr const char* kBadDate = "日期格式不正确，请按 yyyy-MM-dd 输入日期！";

// A document that must not be committed (the checkout shows the text).
class CommitRefused : public Refusal {
public:
    using Refusal::Refusal;
};

// The amounts of a document as the checkout shows them.
struct DocumentAmounts {
    double beforeDiscount = 0; // 单据金额: each line's amount ÷ the discount, to cents, added up
    double due = 0;            // 折后金额: the lines' amounts, each to cents, added up
    double quantity = 0;       // 合计数量
    double cost = 0;           // 合计成本
};
// The one rule for a document's amounts: the entry window's totals, the
// checkout's boxes, the receipts and the committed master row all come from
// here. Refuses a discount of 0 or below and totals beyond any real amount
// (CommitRefused).
DocumentAmounts documentAmounts(const LineTotals& totals, double discount);
DocumentAmounts documentAmounts(Store& store, const DocumentKind& kind, double discount);

// Change (paid − due, to cents) and the debt recorded when paid is short.
double changeFor(double paid, double due);
double debtFor(double paid, double due);

// Commits the document in the station's working lines. The payment is
// required for the kinds the checkout commits and ignored for transfers and
// write-offs. Throws CommitRefused or StoreError; nothing is written then.
void commitDocument(Store& store, const Clock& clock, const DocumentKind& kind, const DocumentHeader& header,
                    const std::optional<Payment>& payment = std::nullopt);

} // namespace xmpos
