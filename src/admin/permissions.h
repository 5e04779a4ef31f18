#pragma once
// The permission grid's rows: who may open which functions. Changes take
// effect at the operator's next login.

#include "admin/operators.h"

namespace xmpos::admin {

// 工号, 姓名, 职务 and every permission (0/1) of every operator, by 工号.
QList<QVariantMap> permissionRows(Store& store);

// Writes the permission columns of the given rows (keyed by 工号) as one
// change. Refused when no operator would keep the system settings.
Outcome savePermissions(Store& store, const QList<QVariantMap>& rows);

} // namespace xmpos::admin
