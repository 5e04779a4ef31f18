// The Store's tables and columns, checked against the list the shop's
// documents are written to; the defaults the debt queries rely on; the
// stored queries of the statistics.

#include "storesupport.h"

#include "store/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace xmpos;

namespace {

// Every table with every column, written out by hand as the Store must hold
// them; "#" marks a column that holds numbers (and yes/no), the rest hold text.
const QList<QPair<QString, QString>> kExpected = {
    {"goods", "编号 商品编码 名称 型号 规格 分类 单位 仓库数量# 进价# 售价# 会员价# 批发价# 库存上限# 库存下限# 厂家 产地 "
              "拼音码 五笔码 备注 其它1 其它2 其它3 供应商 计划数量# 金额# 日期 仓库名称 盘点数量"},
    {"goodslb", "编号# 分类"},
    {"goodsdw", "编号# 单位"},
    {"whouse", "仓库编号 仓库名称 负责人 地点"},
    {"cust", "编号 名称 电话 传真 地址 邮编 联系人 开户银行 帐号 备注"},
    {"gys", "编号 名称 电话 传真 地址 邮编 联系人 开户银行 帐号 备注"},
    {"member", "会员卡号 姓名 累计金额# 已用积分# 性别 生日 身份证号 电话 地址 邮编 备注 折扣# 换算金额#"},
    {"mbcount", "换算金额#"},
    {"staff", "编号 姓名 性别 部门 职务 身份证号 电话 住址 入职日期 备注"},
    {"usertable", "工号 姓名 密码 职务 锁定时间 商品销售# 销售记录# 销售退货# 销售退货记录# 商品采购# 采购记录# 采购退货# "
                  "采购退货记录# 商品调拨# 调拨记录# 商品报废# 报废记录# 库存盘点# 进货计划# 统计报表# 基础信息# 系统设置# 会员资料#"},
    {"sysset", "公司名称 地址 电话 传真 POS说明 单据说明 备注 过帐并打印# 使用价格 钱箱# 客显# COM"},
    {"djno", "销售日期 销售编号# 销退日期 销退编号# 进货日期 进货编号# 进退日期 进退编号# 调拨日期 调拨编号# 报废日期 报废编号#"},
    {"logintime", "工号 姓名 登录时间"},
    {"jbtime", "工号 姓名 日期 上班时间 下班时间 销售金额# 来款现金# 销售找零# 客户欠款# 退货金额# 退货欠款# 交班现金#"},
    {"bktime", "bk_time bk_path"},
    {"sale", "编号 名称 型号 规格 数量# 单位 售价# 金额# 折扣# 成本# 单据编号 客户 仓库名称 业务员 备注"},
    {"saleD", "编号 名称 型号 规格 数量# 单位 售价# 金额# 折扣# 成本# 单据编号 客户 仓库名称 业务员 备注"},
    {"salegd", "编号 名称 型号 规格 数量# 单位 售价# 金额# 折扣# 成本# 单据编号 客户 仓库名称 业务员 备注 日期"},
    {"saleth", "编号 名称 型号 规格 数量# 单位 售价# 金额# 折扣# 成本# 单据编号 客户 仓库名称 备注"},
    {"salethD", "编号 名称 型号 规格 数量# 单位 售价# 金额# 折扣# 成本# 单据编号 客户 仓库名称 备注"},
    {"salethgd", "编号 名称 型号 规格 数量# 单位 售价# 金额# 折扣# 成本# 单据编号 客户 仓库名称 备注 日期"},
    {"pur", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 供应商 仓库名称 备注"},
    {"purD", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 供应商 仓库名称 备注"},
    {"purgd", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 供应商 仓库名称 备注 日期"},
    {"purth", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 供应商 仓库名称 备注"},
    {"purthD", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 供应商 仓库名称 备注"},
    {"purthgd", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 供应商 仓库名称 备注 日期"},
    {"move", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 调出仓库 调入仓库 备注"},
    {"moveD", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 调出仓库 调入仓库 备注"},
    {"movegd", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 调出仓库 调入仓库 备注 日期"},
    {"bad", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 仓库名称 备注"},
    {"badD", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 仓库名称 备注"},
    {"badgd", "编号 名称 型号 规格 数量# 单位 进价# 金额# 折扣# 单据编号 仓库名称 备注 日期"},
    {"saleM", "ID# 单据编号 单据金额# 折后金额# 欠款金额# 还款金额# 来款金额# 找回金额# 合计数量# 合计成本# 工号 日期 时间 客户 "
              "客户编号 仓库名称 业务员 机号"},
    {"salethM", "ID# 单据编号 单据金额# 折后金额# 欠款金额# 还款金额# 合计数量# 合计成本# 工号 日期 时间 客户 仓库名称"},
    {"purM", "ID# 单据编号 单据金额# 折后金额# 欠款金额# 还款金额# 合计数量# 工号 日期 时间 供应商 仓库名称"},
    {"purthM", "ID# 单据编号 单据金额# 折后金额# 欠款金额# 还款金额# 合计数量# 工号 日期 时间 供应商 仓库名称"},
    {"moveM", "ID# 单据编号 单据金额# 折后金额# 合计数量# 工号 日期 时间 供应商 调出仓库 调入仓库"},
    {"badM", "ID# 单据编号 单据金额# 折后金额# 合计数量# 工号 日期 时间 供应商 仓库名称"},
    {"salehk", "客户 单据编号 还款金额# 工号 日期 时间"},
    {"salethhk", "客户 单据编号 还款金额# 工号 日期 时间"},
    {"purhk", "供应商 单据编号 还款金额# 工号 日期 时间"},
    {"purthhk", "供应商 单据编号 还款金额# 工号 日期 时间"},
    {"dtemp", "日期"},
    {"xstemp", "日期 销售数量# 销售利润#"},
    {"thtemp", "日期 退货数量# 退货利润#"},
    {"pnotemp", "编号"},
    {"xsptemp", "编号 数量# 金额#"},
    {"salethtemp", "编号 数量# 金额#"},
    {"jsptemp", "编号 数量# 金额#"},
    {"purthtemp", "编号 数量# 金额#"},
    {"badtemp", "编号 数量# 金额#"},
    {"purplan", "编号 名称 仓库数量# 计划数量# 型号 规格 分类 进价# 金额# 单位 供应商 厂家 日期"},
};

QStringList columnsOf(Store& s, const QString& table)
{
    QStringList cols;
    QSqlQuery q = s.exec(QString("select * from %1 where 1 = 0").arg(schema::quoted(table, s.engine())));
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i) != schema::kRowIdColumn) // the server's row identity
            cols << schema::canonicalName(r.fieldName(i));
    return cols;
}

QString declaredType(Store& s, const QString& table, const QString& column)
{
    if (s.engine() == Engine::PostgreSQL)
        return s.scalar("select format_type(atttypid, atttypmod) from pg_attribute "
                        "where attrelid = to_regclass(:t) and attname = :c",
                        {{"t", table.toLower()}, {"c", column.toLower()}})
            .toString()
            .toUpper();
    for (const auto& row : s.rows(QString("pragma table_info(\"%1\")").arg(table)))
        if (row.value("name").toString() == column)
            return row.value("type").toString().toUpper();
    return {};
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void everyTableAndColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        for (const auto& [table, columns] : kExpected)
            QTest::newRow(qPrintable(table)) << table << columns;
    }

    void everyTableAndColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        static test::TestStore store;
        const QStringList expected = columns.split(' ');
        QStringList names;
        for (const QString& c : expected)
            names << QString(c).remove('#');
        QCOMPARE(columnsOf(*store, table), names);
        for (const QString& c : expected) {
            const QString name = QString(c).remove('#');
            const QString type = declaredType(*store, table, name);
            if (c.endsWith('#'))
                QVERIFY2(type.startsWith("REAL") || type.startsWith("NUMERIC") || type.startsWith("INTEGER") ||
                             type == "DOUBLE PRECISION",
                         qPrintable(table + "." + name + " is " + type));
            else
                QVERIFY2(type == "TEXT" || type.startsWith("VARCHAR"), qPrintable(table + "." + name + " is " + type));
        }
    }

    void schemaDefinitionHasNoOtherTables()
    {
        QStringList expected{"schema_version"};
        for (const auto& [table, columns] : kExpected)
            expected << table;
        QStringList defined;
        for (const schema::Table& t : schema::tables())
            defined << t.name;
        expected.sort();
        defined.sort();
        QCOMPARE(defined, expected);
    }

    void workingTablesAreStationLocal()
    {
        test::TestStore store;
        // The shared file holds no working lines or report scratch data.
        for (const char* t : {"sale", "saleth", "pur", "purth", "move", "bad", "dtemp", "xsptemp"})
            QCOMPARE(store->scalar(test::onServer() ? "select count(*) from information_schema.tables "
                                                      "where table_schema = current_schema() and table_name = :n"
                                                    : "select count(*) from main.sqlite_master where name = :n",
                                   {{"n", t}})
                         .toInt(),
                     0);
        QCOMPARE(store->schemaVersion(), schema::kVersion);
    }

    void unpaidColumnsDefaultToZero_data()
    {
        QTest::addColumn<QString>("master");
        for (const char* m : {"saleM", "salethM", "purM", "purthM"})
            QTest::newRow(m) << m;
    }

    void unpaidColumnsDefaultToZero()
    {
        QFETCH(QString, master);
        test::TestStore store;
        store->exec(QString("insert into %1 (单据编号, 单据金额, 折后金额, 日期) values ('X1', 10, 10, '2026-03-15')")
                        .arg(master));
        const QVariantMap row =
            store->rows(QString("select 欠款金额, 还款金额, 欠款金额 + 还款金额 as 欠款余额 from %1").arg(master))
                .first();
        QCOMPARE(row.value("欠款金额").toDouble(), 0.0);
        QCOMPARE(row.value("还款金额").toDouble(), 0.0);
        QVERIFY(!row.value("欠款余额").isNull());
        QCOMPARE(row.value("欠款余额").toDouble(), 0.0);
        // A paid document never shows as outstanding.
        QCOMPARE(store->scalar(QString("select count(*) from %1 where 欠款金额 + 还款金额 < 0").arg(master)).toInt(),
                 0);
    }

    void masterNumberIsUniquePerKind()
    {
        test::TestStore store;
        store->exec("insert into saleM (单据编号) values ('XS202603150000001')");
        QVERIFY_THROWS_EXCEPTION(StoreError, store->exec("insert into saleM (单据编号) values ('XS202603150000001')"));
        store->exec("insert into salethM (单据编号) values ('XS202603150000001')");
    }

    void detailTableTakesWorkingLinesUnchanged()
    {
        test::TestStore store;
        store->exec("insert into sale (编号, 名称, 数量, 售价, 金额, 折扣, 成本, 单据编号, 客户, 仓库名称, 业务员) "
                    "values ('6920000010010', '可口可乐', 2, 3, 6, 1, 4.32, 'XS1', '零售', '主仓库', '张丽')");
        store->exec("insert into saleD select * from sale");
        const QVariantMap line = store->rows("select * from saleD").first();
        QCOMPARE(line.value("成本").toDouble(), 4.32);
        QCOMPARE(line.value("业务员").toString(), QString("张丽"));
        QCOMPARE(line.value("单据编号").toString(), QString("XS1"));
        QCOMPARE(line.value("金额").toDouble(), 6.0);
    }

    void profitQueryCombinesSalesAndReturnsPerDate()
    {
        test::TestStore store;
        store->exec("insert into dtemp values ('2026-03-14'), ('2026-03-15'), ('2026-03-15')");
        store->exec("insert into xstemp values ('2026-03-14', 5, 12.5), ('2026-03-15', 3, 8)");
        store->exec("insert into thtemp values ('2026-03-15', 1, 2)");
        const auto rows = store->rows("select * from lrhz order by 日期");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("实际利润").toDouble(), 12.5);
        QVERIFY(rows[0].value("退货利润").isNull());
        QCOMPARE(rows[1].value("实际利润").toDouble(), 6.0);
        QCOMPARE(QStringList(rows[1].keys()).size(), 6);
    }

    void ledgerQueryListsEachMovedProductOnce()
    {
        test::TestStore store(true);
        const QString code = store->scalar("select min(编号) from goods").toString();
        store->exec("insert into pnotemp values (:c), (:c)", {{"c", code}});
        store->exec("insert into badtemp values (:c, 2, 5.5)", {{"c", code}});
        const auto rows = store->rows("select * from jxcmxb order by 编号");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("报废数量").toDouble(), 2.0);
        QVERIFY(rows[0].value("进货数量").isNull());
        QVERIFY(!rows[0].value("名称").toString().isEmpty());
        const double stock = store->scalar("select 仓库数量 * 进价 from goods where 编号 = :c", {{"c", code}}).toDouble();
        QCOMPARE(rows[0].value("库存金额").toDouble(), stock);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
