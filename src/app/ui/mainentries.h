#pragma once
// The entries of the main window: each menu entry, picture button and
// function key opens one of these. A window is hooked up by attaching an
// opener to its key in windowentries.cpp:
//
//     main.setOpener(entry::Sale, openModal<Tspxsform>(app));
//
// The main window applies the operator's permission around the opener; an
// entry without an opener stays disabled.
//
// Entry            Window          Reached by
// Sale             Tspxsform       menu "商品销售 ", F2, f2btn
// SaleRecords      TspxslocForm    menu "销售记录及款项查询 "
// SaleReturn       Txsthform       menu "销售退货 ", F3, f3btn
// SaleReturnRecords TXsthLocForm   menu "退货记录及款项查询 " (销售管理)
// Purchase         Tsprkform       menu "商品采购", F4, f4btn
// PurchaseRecords  TsprklocForm    menu "采购记录及款项查询"
// PurchaseReturn   Trkthform       menu "采购退货", F5, f5btn
// PurchaseReturnRecords TrkthlocForm menu "退货记录及款项查询" (采购管理)
// Transfer         TSpdbForm       menu "商品调拨", F6, f6btn
// TransferRecords  TspdbLocForm    menu "商品调拨查询"
// WriteOff         TspbfForm       menu "商品报废", F7, f7btn
// WriteOffRecords  TspbfLocForm    menu "商品报废查询"
// Stock            TckpdForm       menu "商品库存及盘点", Home, Image6
// PurchasePlan     TjhjhForm       menu "采购计划"
// ShiftSettlement  TjbjsForm       menu "交班结算", F8, f8btn
// Profit           TxslrtjForm     menu "销售利润统计表"
// Overview         TJytjForm       menu "经营情况及合计利润统计"
// Ledger           TjxcmxbForm     menu "商品进销存统计明细表"
// Ranking          Txspxbform      menu "销售排行榜"
// Performance      Txsyjform       menu "销售业绩统计(业务员、收银员)"
// ShiftQuery       TjbcxForm       menu "交班情况查询"
// LoginQuery       TDlLocForm      menu "用户登录查询"
// Products         TSpzlForm       menu "商品资料"
// Categories       TSplbForm       menu "商品类别"
// Units            TSpdwForm       menu "商品单位"
// Warehouses       TCkzlForm       menu "仓库资料"
// Customers        TKhzlForm       menu "客户资料"
// Suppliers        TGyszlForm      menu "供应商资料"
// Members          ThykzlForm      menu "会员卡资料", F10, f10btn
// Staff            TygzlForm       menu "员工资料"
// Operators        TAddczForm      menu "添加删除操作员"
// PasswordChange   TePassForm      menu "用户密码修改", F11, f11btn
// Permissions      TuserqxForm     menu "权限管理"
// SysParams        TSysForm        menu "系统参数设置"
// SystemInit       (none yet)      menu "系统初始化"
// Backup           Tsjbk_form      menu "数据备份"
// Restore          Tsjhf_form      menu "数据恢复"
// LockTime         Tstm_form       menu "自动锁定设置"
// Lock             Trlog_Form      menu "锁定系统", F9, f9btn
//
// Help (F1, f1btn, menu "帮助") and exit (Esc, escbtn, exitbtn, menu
// "[退出 &X]") belong to the main window itself.

namespace xmpos::entry {

inline constexpr const char* Sale = "sale";
inline constexpr const char* SaleRecords = "saleRecords";
inline constexpr const char* SaleReturn = "saleReturn";
inline constexpr const char* SaleReturnRecords = "saleReturnRecords";
inline constexpr const char* Purchase = "purchase";
inline constexpr const char* PurchaseRecords = "purchaseRecords";
inline constexpr const char* PurchaseReturn = "purchaseReturn";
inline constexpr const char* PurchaseReturnRecords = "purchaseReturnRecords";
inline constexpr const char* Transfer = "transfer";
inline constexpr const char* TransferRecords = "transferRecords";
inline constexpr const char* WriteOff = "writeOff";
inline constexpr const char* WriteOffRecords = "writeOffRecords";
inline constexpr const char* Stock = "stock";
inline constexpr const char* PurchasePlan = "purchasePlan";
inline constexpr const char* ShiftSettlement = "shiftSettlement";
inline constexpr const char* Profit = "profit";
inline constexpr const char* Overview = "overview";
inline constexpr const char* Ledger = "ledger";
inline constexpr const char* Ranking = "ranking";
inline constexpr const char* Performance = "performance";
inline constexpr const char* ShiftQuery = "shiftQuery";
inline constexpr const char* LoginQuery = "loginQuery";
inline constexpr const char* Products = "products";
inline constexpr const char* Categories = "categories";
inline constexpr const char* Units = "units";
inline constexpr const char* Warehouses = "warehouses";
inline constexpr const char* Customers = "customers";
inline constexpr const char* Suppliers = "suppliers";
inline constexpr const char* Members = "members";
inline constexpr const char* Staff = "staff";
inline constexpr const char* Operators = "operators";
inline constexpr const char* PasswordChange = "passwordChange";
inline constexpr const char* Permissions = "permissions";
inline constexpr const char* SysParams = "sysParams";
inline constexpr const char* SystemInit = "systemInit";
inline constexpr const char* Backup = "backup";
inline constexpr const char* Restore = "restore";
inline constexpr const char* LockTime = "lockTime";
inline constexpr const char* Lock = "lock";

} // namespace xmpos::entry
