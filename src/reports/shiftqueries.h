#pragma once
// The records the shift settlement and the login leave behind, listed
// newest first, for everybody or for one exact name.

#include "store/store.h"

#include <QList>
#include <QVariantMap>

namespace xmpos::reports {

// jbtime rows; name: exact 姓名, empty for all; by 日期, newest first.
QList<QVariantMap> queryShifts(Store& store, const QString& name);
// logintime rows; name: exact 姓名, empty for all; by 登录时间, newest first.
QList<QVariantMap> queryLogins(Store& store, const QString& name);

// The employees a picker offers: 编号, 姓名 and 名称 (编号, two blanks, 姓名), by 编号.
QList<QVariantMap> staffChoices(Store& store);

} // namespace xmpos::reports
