#pragma once
// The operators who may log in (usertable): listing them, making a new one
// from an employee, and removing one without locking the shop out.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace xmpos {
class Store;
}

namespace xmpos::admin {

// The control a refusal sends the user back to.
enum class Field { None, Id, Name, OldPassword, Password, Confirm };

// The outcome of a change: empty messages mean it was done. Several
// messages are shown one after another.
struct Outcome {
    QStringList messages;
    Field focus = Field::None;

    bool ok() const { return messages.isEmpty(); }
    static Outcome refused(const QString& message, Field focus = Field::None) { return {{message}, focus}; }
};

// The yes/no permission columns in the order the permission grid shows them.
const QStringList& permissionColumns();
// Member data (the main window's F10); kept beside the others.
inline constexpr const char* kMemberPermission = "会员资料";
// The permission that opens the system-settings menu: somebody must keep it.
inline constexpr const char* kSettingsPermission = "系统设置";

// 工号 and 姓名 of every operator, by 工号. Passwords never leave the Store.
QList<QVariantMap> listOperators(Store& store);
// 编号, 姓名 and 职务 of every employee, by 编号.
QList<QVariantMap> listStaff(Store& store);
// The employee whose 编号 is code (blanks around either ignored, full-width
// digits read as ASCII ones): 编号, 姓名
// and 职务; an empty map when there is none.
QVariantMap findStaff(Store& store, const QString& code);

struct NewOperator {
    QString id; // an employee's 编号
    QString password;
    QString confirm;
};

// Makes an operator of an employee: the password is stored hashed and every
// permission starts as no, so the new operator can do nothing until granted.
Outcome addOperator(Store& store, const NewOperator& op);

// Removes an operator; refuses the operator logged in at this station and the
// last operator who may open the system settings.
Outcome deleteOperator(Store& store, const QString& id, const QString& loggedInId);

} // namespace xmpos::admin
