/*
 * Runs the system initialisation from the menu. It stops with false when the operator may not
 * administer or declines the question. Otherwise it initialises behind a busy dialog and reports
 * where the safety copy was kept. A StoreError ends it with a warning and false.
 */
#include "admin/ui/systeminit.h"

#include "admin/backup.h"
#include "admin/systeminit.h"
#include "admin/ui/adminguard.h"
#include "widgets/busydialog.h"
#include "widgets/appwindows.h"
#include "widgets/messages.h"

#include <QDir>

namespace xmpos {

const char* const kSystemInitQuestion =
    "系统初始化将删除全部销售、退货、采购、调拨和报废单据，挂单、还款、交班和登录记录以及采购计划，"
    "单据编号重新开始，商品库存数量和会员累计金额、已用积分清零。\n"
    "商品、类别、单位、仓库、客户、供应商、员工、会员卡、操作员和系统参数保留。\n"
    "初始化前系统会自动保存一份数据备份。\n\n"
    "您是否确定要初始化系统吗?";

bool runSystemInit(AppWindows& app, QWidget* parent)
{
    AppContext& ctx = app.ctx();
    if (!admin::mayAdminister(ctx, parent))
        return false;
    if (!messages::ask(parent, kSystemInitQuestion))
        return false;
    QString safety;
    try {
        // The busy dialog lives only inside the try block, so it is gone before either message box
        // appears.
        BusyDialog busy(parent, "正在初始化系统，请稍候……");
        safety = admin::initializeWithSafetyCopy(ctx);
    } catch (const StoreError& e) {
        messages::warn(parent, "系统初始化没有完成，数据没有改动：" + e.message());
        return false;
    }
    messages::show(parent, "系统初始化完毕!\n初始化前的数据已保存在：" + QDir::toNativeSeparators(safety));
    return true;
}

} // namespace xmpos
