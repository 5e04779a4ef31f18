/*
 * Empties the shop's books while keeping master data. clearBooks deletes every row of the tables
 * that initializedTables lists, then resets the document counters, the goods' stock and plan
 * figures and the members' totals. initializeSystem runs clearBooks inside one Transaction.
 * initializeWithSafetyCopy runs it off the calling thread on a fresh connection, through the
 * engine's copyThenChange. That call is given a maker of a new safety-copy file, removeCopy for
 * discarding a copy, and the change itself.
 */
#include "admin/systeminit.h"

#include "admin/backup.h"
#include "session/appcontext.h"
#include "store/documentkind.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/storeengine.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>

namespace xmpos::admin {
namespace {

// The initialisation's statements, inside the caller's transaction.
void clearBooks(Store& store)
{
    // Rows are deleted table by table in the order initializedTables gives.
    for (const QString& t : initializedTables())
        store.exec(QString("delete from %1").arg(t));
    // The update has no where clause, so every row of the counters table gets each kind's last
    // date emptied and its number set to 0, and numbering starts again.
    store.exec(QString("update %1 set 销售日期 = '', 销售编号 = 0, 销退日期 = '', 销退编号 = 0, 进货日期 = '', 进货编号 = 0, "
                       "进退日期 = '', 进退编号 = 0, 调拨日期 = '', 调拨编号 = 0, 报废日期 = '', 报废编号 = 0")
                   .arg(schema::kCounters));
    // 金额 is the planned quantity's amount: it goes with it.
    store.exec(QString("update %1 set 仓库数量 = 0, 计划数量 = 0, 金额 = 0, 盘点数量 = null").arg(schema::kGoods));
    // Every member's accumulated amount and used points go back to zero.
    store.exec(QString("update %1 set 累计金额 = 0, 已用积分 = 0").arg(schema::kMembers));
}

// Deletes the whole folder that holds the copy file, with everything in it, not just the file.
void removeCopy(const QString& file) { QDir(QFileInfo(file).absolutePath()).removeRecursively(); }

} // namespace

const QStringList& initializedTables()
{
    // Built once, on the first call. The order is: for each document kind its master, detail and
    // held tables, plus its repayment table when the kind carries debt; then shifts, logins and
    // the purchase plan; then each kind's working table last.
    static const QStringList tables = [] {
        QStringList t;
        for (const DocumentKind& k : documentKinds()) {
            t << k.master << k.detail << k.held;
            if (k.carriesDebt())
                t << k.repaymentTable;
        }
        t << schema::kShifts << schema::kLogins << schema::kPurchasePlan;
        for (const DocumentKind& k : documentKinds())
            t << k.working;
        return t;
    }();
    return tables;
}

void initializeSystem(Store& store)
{
    // An exception from clearBooks leaves commit unreached.
    Transaction tx(store);
    clearBooks(store);
    tx.commit();
}

QString initializeWithSafetyCopy(AppContext& ctx, const Progress& progress)
{
    const QString programDir = ctx.programDir();
    // The time is read once, before the worker starts, and is passed to newSafetyCopyFile for
    // naming the copy.
    const QDateTime at = ctx.clock().now();
    QString safety;
    runOffThread(
        [&](const Progress& report) {
            // The connection is opened inside the worker, so it is made and used on the worker's
            // thread.
            const std::unique_ptr<Store> own = ctx.openConnection();
            const StoreEngine& engine = StoreEngine::of(*own);
            // Progress goes 1 when the change starts and 2 after copyThenChange returns, matching
            // kSystemInitSteps. The returned file path lands in safety, which is captured by
            // reference.
            safety = engine.copyThenChange(
                *own, [&] { return newSafetyCopyFile(programDir, kBeforeInit, at, engine); }, removeCopy,
                [&] {
                    report(1);
                    clearBooks(*own);
                },
                "其他收银台一直在写入数据，请先退出其他收银台的程序再初始化。");
            report(2);
        },
        progress);
    return safety;
}

} // namespace xmpos::admin
