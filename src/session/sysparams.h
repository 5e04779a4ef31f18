#pragma once
// The system parameters: the one sysset row with the shop's name and contact
// lines for receipts and slips and the switches of the counter. Checkout,
// receipts and the slips read them here.

#include <QString>

namespace xmpos {
class Store;
} // namespace xmpos

namespace xmpos::sysparams {

inline constexpr const char* kRetailPrice = "零售价";
inline constexpr const char* kWholesalePrice = "批发价";
inline constexpr const char* kSaved = "参数已保存!";

struct SysParams {
    QString companyName; // 公司名称
    QString address;     // 地址
    QString phone;       // 电话
    QString posNote;     // POS说明: the foot line of the receipt
    QString fax;         // 传真
    QString docNote;     // 单据说明
    QString remark;      // 备注
    bool printReceipt = false;    // 过帐并打印
    QString price = kRetailPrice; // 使用价格: 零售价 or 批发价
    bool cashDrawer = false;      // 钱箱
    bool customerDisplay = false; // 客显
    QString comPort = "COM1";     // COM: the customer display's port

    bool wholesale() const { return price.trimmed() == kWholesalePrice; }
};

// Makes the parameter row when the table has none.
void ensureRow(Store& store);
// The parameter row (made first when there is none).
SysParams load(Store& store);
// Writes the parameter row (made first when there is none).
void save(Store& store, const SysParams& params);

} // namespace xmpos::sysparams
