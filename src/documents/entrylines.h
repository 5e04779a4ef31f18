#pragma once
// Lines typed with their own quantity and price, as the sales-return,
// purchase, purchase-return, transfer and write-off windows take them: the
// checks of a new line in the order the operator sees them, the product
// lookup by code, the line's figures, and the named texts of the printed note.

#include "documents/documentcommit.h"
#include "store/documentkind.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace xmpos {

class Store;

namespace sysparams {
struct SysParams;
}

// The box a refused line sends the operator back to.
enum class EntryBox { None, Party, Product, Quantity, Price, Discount };

// The entry boxes as typed; the line carries the window's header
// (number, warehouse, party) as it is at that moment.
struct EntryInput {
    QString product;  // sp
    QString quantity; // sl
    QString price;    // jg
    QString discount; // zk: read with the line's other figures, refused like them
};

// A line refused: why, and the box the operator goes back to.
class EntryRefused : public Refusal {
public:
    EntryRefused(const QString& message, EntryBox box);
    EntryBox box() const { return m_box; }

private:
    EntryBox m_box;
};

inline constexpr const char* kProductRequired = "商品编号不能为空";
inline constexpr const char* kQuantityRequired = "数量不能为空";
inline constexpr const char* kPriceRequired = "价格不能为空";
inline constexpr const char* kNoSuchProduct = "商品资料没有此编码商品信息";
inline constexpr const char* kQuantityNotNumber = "数量必须是数字，请重新输入数量！";
inline constexpr const char* kPriceNotNumber = "价格必须是数字，请重新输入价格！";
inline constexpr const char* kQuantityNegative = "数量不能是负数，请重新输入数量！";
inline constexpr const char* kPriceNegative = "价格不能是负数，请重新输入价格！";
inline constexpr const char* kLineAmountOutOfRange = "这一行的金额超出范围，请检查数量和价格！";
inline constexpr const char* kSameWarehouses = "调入和调出仓库不能相同。";
inline constexpr const char* kNothingToCheckOut = "先输入商品,再进行结账!";

// The product whose code contains the text: the product with exactly that
// code when there is one (a full code must not land on a longer code that
// contains it), otherwise the first the Store returns. "%" and "_" stand
// for themselves.
std::optional<QVariantMap> productByCode(Store& store, const QString& text);

// Checks the line and appends it to the kind's working lines: the party
// (when the kind has one), product, quantity and price boxes must be filled;
// the product must exist; quantity, price and discount must be numbers, the
// quantity and price not below 0 and the discount above 0. A refused line writes nothing and throws EntryRefused.
// The same product entered twice gives two lines.
void addEntryLine(Store& store, const DocumentKind& kind, const DocumentHeader& header, const EntryInput& input);

// The document date box holds a date as yyyy-MM-dd (it sorts and compares as a date).
bool isDocumentDate(const QString& text);

// A transfer moves goods between two different warehouses.
bool sameWarehouses(const QString& source, const QString& target);

// The header of the printed note.
struct NoteHeader {
    QString number;     // djbh
    QString party;      // gys (not printed on a write-off)
    QString warehouse;  // ck
    QString operatorId; // zd
    QString date;       // rq
};

// The named text objects of the kind's note: the document's header and the
// shop's name, remark, address, telephone and fax.
QMap<QString, QString> noteTexts(const sysparams::SysParams& shop, const DocumentKind& kind, const NoteHeader& header);

} // namespace xmpos
