/*
 * Lets an operation go ahead only when the session holds the 系统设置 permission; otherwise it warns
 * the user and returns false.
 */
#include "admin/ui/adminguard.h"

#include "admin/operators.h"
#include "session/appcontext.h"
#include "widgets/messages.h"

namespace xmpos::admin {

bool mayAdminister(AppContext& ctx, QWidget* parent)
{
    if (ctx.session().can(kSettingsPermission))
        return true;
    messages::warn(parent, "您没有系统设置权限，不能进行此操作!");
    return false;
}

} // namespace xmpos::admin
