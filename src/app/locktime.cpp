#include "app/locktime.h"

#include "session/session.h"
#include "store/schema.h"
#include "store/store.h"

namespace xmpos::locktime {

QStringList choices() { return {"5 分钟", "1 小时", "20 分钟", "2 小时", "30 分钟", "不锁定"}; }

QString value(int choice)
{
    static const QStringList values = {"300", "3600", "1200", "7200", "1800", ""};
    return choice >= 0 && choice < values.size() ? values.at(choice) : QString("");
}

void save(Store& store, const QString& seconds, bool everyOperator, const Session& session)
{
    if (everyOperator) {
        store.exec(QString("update %1 set 锁定时间 = :sj").arg(schema::kOperators), {{"sj", seconds}});
        return;
    }
    // The operator's own row as stored: the ID typed at login may carry
    // blanks or another letter case than the row.
    store.exec(QString("update %1 set 锁定时间 = :sj where 工号 = :gh").arg(schema::kOperators),
               {{"sj", seconds}, {"gh", session.operatorKey}});
}

} // namespace xmpos::locktime
