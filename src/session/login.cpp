#include "session/login.h"

#include "session/passwords.h"
#include "store/clock.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/textfold.h"

namespace xmpos::login {

QStringList permissionColumns()
{
    QStringList names;
    for (const schema::Column& c : schema::table(schema::kOperators)->columns)
        if (c.type == schema::Type::YesNo)
            names << c.name;
    return names;
}

QStringList operatorIds(Store& store)
{
    QStringList ids;
    for (const QVariantMap& row :
         store.rows(QString("select 工号 from %1 order by 工号").arg(schema::kOperators)))
        ids << row.value("工号").toString();
    return ids;
}

QList<QVariantMap> rowsForId(Store& store, const QString& id)
{
    // Operators are few; comparing here keeps the rule (trimmed, any letter
    // case, every character literal) the same on every Store engine.
    const QString wanted = id.trimmed();
    QList<QVariantMap> found;
    for (const QVariantMap& row :
         store.rows(QString("select * from %1 order by 工号").arg(schema::kOperators)))
        if (QString::compare(row.value("工号").toString().trimmed(), wanted, Qt::CaseInsensitive) == 0)
            found << row;
    return found;
}

bool passwordOpens(const QVariantMap& userRow, const QString& password)
{
    const QString stored = userRow.value("密码").toString();
    // A row made without a password has an empty cell rather than a hash.
    if (stored.trimmed().isEmpty())
        return password.trimmed().isEmpty();
    return passwords::verify(stored, password);
}

Result checkLogin(Store& store, const QString& typedId, const QString& password)
{
    // An ID typed in full-width mode is the same operator, and the session
    // (and every document it signs) carries its ASCII spelling.
    const QString id = foldFullWidth(typedId);
    Result result;
    if (id.isEmpty()) {
        result.outcome = Outcome::EmptyId;
        return result;
    }
    QList<QVariantMap> matching;
    for (const QVariantMap& row : rowsForId(store, id))
        if (passwordOpens(row, password))
            matching << row;
    if (matching.size() != 1) {
        result.outcome = Outcome::Refused;
        return result;
    }
    result.outcome = Outcome::Ok;
    result.session = sessionFor(matching.first(), id, password);
    return result;
}

Session sessionFor(const QVariantMap& userRow, const QString& typedId, const QString& typedPassword)
{
    Session s;
    s.operatorId = typedId.isNull() ? QString("") : typedId;
    s.operatorKey = userRow.value("工号").toString();
    s.operatorName = userRow.value("姓名").toString();
    s.lockTime = userRow.value("锁定时间").isNull() ? QString() : userRow.value("锁定时间").toString();
    for (const QString& p : permissionColumns()) {
        const QVariant v = userRow.value(p);
        // No and empty both mean "not permitted".
        s.permissions.insert(p, !v.isNull() && v.toInt() != 0);
    }
    s.loginPassword = passwords::fingerprint(typedPassword);
    return s;
}

void writeLoginLog(Store& store, const Clock& clock, const Session& session)
{
    store.insert(
        schema::kLogins,
        {{"工号", session.operatorId}, {"姓名", session.operatorName}, {"登录时间", clock.nowText()}});
}

} // namespace xmpos::login
