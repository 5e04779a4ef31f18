/*
 * Declares every table, index and view of a Store once, and writes the SQL that makes them for
 * SQLite or PostgreSQL. The lists are built on first use and kept in function-local statics, so
 * pointers handed out by table() and Table::column stay valid. Each document kind adds working,
 * held, master and detail tables, plus a repayment table when it carries debt. createStoreSql
 * makes the shared tables and all indexes of a new Store, createStationSql makes the per-station
 * temporaries and views on a connection, and upgradeSql lifts an older Store one version at a
 * time.
 */
#include "store/schema.h"

#include "store/documentkind.h"

#include <QHash>

namespace xmpos::schema {
namespace {

// Column is {name, type, width}: width 0 leaves a text open, and columnType honours a width only
// on SQLite.
Column text(const QString& name, int width = 0) { return {name, Type::Text, width}; }
Column number(const QString& name) { return {name, Type::Number, 0}; }
Column decimal(const QString& name) { return {name, Type::Decimal, 0}; }
Column integer(const QString& name) { return {name, Type::Integer, 0}; }
Column counter(const QString& name) { return {name, Type::Counter, 0}; }
Column yesNo(const QString& name) { return {name, Type::YesNo, 0}; }
Column date(const QString& name) { return {name, Type::Date, 0}; }
Column time(const QString& name) { return {name, Type::Time, 0}; }
Column dateTime(const QString& name) { return {name, Type::DateTime, 0}; }

// The six document kinds share one scheme of line and master tables; the
// columns differ by kind as listed here, the table names come from the kinds' table.
bool isSaleSide(DocKind k) { return k == DocKind::Sale || k == DocKind::SaleReturn; }
// Transfer and WriteOff are on neither side: their lines take the 进价 column and get no cost,
// customer or supplier column.
bool isPurchaseSide(DocKind k) { return k == DocKind::Purchase || k == DocKind::PurchaseReturn; }

// Working, held and detail tables carry the same columns: a commit copies
// the lines across by name.
QList<Column> lineColumns(DocKind k)
{
    // The purchase-side tables have fixed widths; the others keep theirs open.
    const int w = isPurchaseSide(k) ? 50 : 0;
    // A Sale line comes out as 编号, 名称, 型号, 规格, 数量, 单位, 售价, 金额, 折扣, 成本, 单据编号, 客户, 仓库名称, 业务员, 备注,
    // fifteen columns. A Transfer line has thirteen, with 调出仓库 and 调入仓库 in place of 仓库名称.
    QList<Column> c = {text("编号", w), text("名称", w), text("型号", w), text("规格", w), number("数量"),
                       text("单位", isPurchaseSide(k) ? 10 : 0)};
    c << number(isSaleSide(k) ? "售价" : "进价");
    c << number("金额") << number("折扣");
    if (isSaleSide(k))
        c << number("成本");
    c << text("单据编号", w);
    if (isSaleSide(k))
        c << text("客户");
    if (isPurchaseSide(k))
        c << text("供应商", 50);
    if (k == DocKind::Transfer)
        c << text("调出仓库") << text("调入仓库");
    if (k != DocKind::Transfer)
        c << text("仓库名称", w);
    if (k == DocKind::Sale)
        c << text("业务员");
    c << text("备注", isPurchaseSide(k) ? 100 : 0);
    return c;
}

QList<Column> masterColumns(DocKind k)
{
    // Transfer and WriteOff involve no payment, so their masters get no debt or repayment columns.
    const bool money = k != DocKind::Transfer && k != DocKind::WriteOff;
    // The counter comes first. A Sale master ends with eighteen columns, the most of any kind; a
    // Purchase master has twelve.
    QList<Column> c = {counter("ID"), text("单据编号"), number("单据金额"), number("折后金额")};
    if (money)
        c << number("欠款金额") << number("还款金额");
    if (k == DocKind::Sale)
        c << number("来款金额") << number("找回金额");
    c << number("合计数量");
    if (isSaleSide(k))
        c << number("合计成本");
    c << text("工号") << date("日期") << time("时间");
    if (isSaleSide(k))
        c << text("客户");
    if (k == DocKind::Sale)
        c << text("客户编号");
    if (!isSaleSide(k))
        c << text("供应商");
    if (k != DocKind::Transfer)
        c << text("仓库名称");
    if (k == DocKind::Transfer)
        c << text("调出仓库") << text("调入仓库");
    if (k == DocKind::Sale)
        c << text("业务员") << text("机号");
    return c;
}

QList<Column> repaymentColumns(const QString& party)
{
    return {text(party), text("单据编号"), number("还款金额"), text("工号"), date("日期"), time("时间")};
}

// The order here is the order of creation in createStoreSql and createStationSql. Tables marked
// Scope::Station are left out of a new Store and are made as temporaries on each connection
// instead.
QList<Table> buildTables()
{
    QList<Table> t;

    // 库存上限, 库存下限 and 计划数量 are whole integers beside the double prices and stock. 盘点数量 is text, and
    // the stock-list index covers only the rows where it is not the empty string.
    t << Table{kGoods,
               {text("编号", 18),  text("商品编码", 50), text("名称", 20),    text("型号", 12),
                text("规格", 12),  text("分类", 12),     text("单位", 2),     number("仓库数量"),
                number("进价"),    number("售价"),       number("会员价"),    number("批发价"),
                integer("库存上限"), integer("库存下限"), text("厂家", 20),   text("产地", 50),
                text("拼音码", 13), text("五笔码", 13),  text("备注", 20),    text("其它1", 16),
                text("其它2", 16), text("其它3", 12),    text("供应商", 100), integer("计划数量"),
                number("金额"),    text("日期", 50),     text("仓库名称", 50), text("盘点数量", 50)}};
    t << Table{kCategories, {counter("编号"), text("分类", 12)}};
    t << Table{kUnits, {counter("编号"), text("单位", 2)}};
    t << Table{kWarehouses, {text("仓库编号", 50), text("仓库名称", 20), text("负责人", 8), text("地点", 38)}};
    t << Table{kCustomers,
               {text("编号", 8), text("名称", 20), text("电话", 13), text("传真", 13), text("地址", 20),
                text("邮编", 6), text("联系人", 8), text("开户银行", 20), text("帐号", 30), text("备注", 20)}};
    t << Table{kSuppliers,
               {text("编号", 50), text("名称", 100), text("电话", 50), text("传真", 50), text("地址", 100),
                text("邮编", 50), text("联系人", 50), text("开户银行", 100), text("帐号", 100),
                text("备注", 100)}};
    // The member sums and the discount are Decimal, NUMERIC(18,2) on both engines, so the engine
    // keeps them to cents, unlike the Number columns.
    t << Table{kMembers,
               {text("会员卡号", 18), text("姓名", 8), decimal("累计金额"), decimal("已用积分"), text("性别", 2),
                text("生日", 12), text("身份证号", 18), text("电话", 15), text("地址", 38), text("邮编", 6),
                text("备注", 20), decimal("折扣"), decimal("换算金额")}};
    t << Table{kPointRate, {decimal("换算金额")}};
    t << Table{kStaff,
               {text("编号", 8), text("姓名", 8), text("性别", 2), text("部门", 8), text("职务", 8),
                text("身份证号", 19), text("电话", 13), text("住址", 20), text("入职日期", 10), text("备注", 20)}};

    // Five text columns are followed by eighteen YesNo permission flags in this order. Each is an
    // INTEGER with default 0, so a row inserted without them grants none.
    QList<Column> users = {text("工号"), text("姓名"), text("密码"), text("职务"), text("锁定时间")};
    for (const char* p : {"商品销售", "销售记录", "销售退货", "销售退货记录", "商品采购", "采购记录", "采购退货",
                          "采购退货记录", "商品调拨", "调拨记录", "商品报废", "报废记录", "库存盘点", "进货计划",
                          "统计报表", "基础信息", "系统设置", "会员资料"})
        users << yesNo(p);
    t << Table{kOperators, users};

    t << Table{kSettings,
               {text("公司名称"), text("地址"), text("电话"), text("传真"), text("POS说明"), text("单据说明"),
                text("备注"), yesNo("过帐并打印"), text("使用价格"), yesNo("钱箱"), yesNo("客显"), text("COM")}};
    t << Table{kCounters,
               {text("销售日期", 8), integer("销售编号"), text("销退日期", 8), integer("销退编号"),
                text("进货日期", 8), integer("进货编号"), text("进退日期", 8), integer("进退编号"),
                text("调拨日期", 8), integer("调拨编号"), text("报废日期", 8), integer("报废编号")}};
    t << Table{kLogins, {text("工号"), text("姓名"), dateTime("登录时间")}};
    t << Table{kShifts,
               {text("工号"), text("姓名"), date("日期"), text("上班时间"), text("下班时间"), number("销售金额"),
                number("来款现金"), number("销售找零"), number("客户欠款"), number("退货金额"),
                number("退货欠款"), number("交班现金")}};
    t << Table{kBackups, {text("bk_time"), text("bk_path")}};

    // Four tables per kind: working lines exist on the station only, held lines add a trailing 日期,
    // and master and detail are shared.
    for (const DocumentKind& k : documentKinds()) {
        t << Table{k.working, lineColumns(k.kind), Scope::Station};
        t << Table{k.held, lineColumns(k.kind) << date("日期")};
        t << Table{k.master, masterColumns(k.kind)};
        t << Table{k.detail, lineColumns(k.kind)};
    }
    for (const DocumentKind& k : documentKinds())
        if (k.carriesDebt())
            t << Table{k.repaymentTable, repaymentColumns(k.owingParty)};

    // Report scratch data belongs to the station that runs the report.
    t << Table{kDaysScratch, {date("日期")}, Scope::Station};
    t << Table{kSaleDaysScratch, {date("日期"), number("销售数量"), number("销售利润")}, Scope::Station};
    t << Table{kReturnDaysScratch, {date("日期"), number("退货数量"), number("退货利润")}, Scope::Station};
    // The five sums tables after this one take 编号 as their primary key, so a second insert for the
    // same code on a station fails rather than splitting that code's total.
    t << Table{kCodesScratch, {text("编号")}, Scope::Station};
    // One row per product code: the sums are inserted grouped by 编号.
    for (const char* name : {kSalesScratch, kSaleReturnsScratch, kPurchasesScratch, kPurchaseReturnsScratch, kWriteOffsScratch})
        t << Table{name, {text("编号"), number("数量"), number("金额")}, Scope::Station, {"编号"}};

    t << Table{kPurchasePlan,
               {text("编号"), text("名称"), number("仓库数量"), integer("计划数量"), text("型号"), text("规格"),
                text("分类"), number("进价"), number("金额"), text("单位"), text("供应商"), text("厂家"),
                date("日期")}};

    // A single row: createStoreSql inserts kVersion, and each upgrade step deletes the row and
    // inserts the next number.
    t << Table{kSchemaVersion, {integer("version")}};
    return t;
}

// Two indexes for each kind except Transfer. The upgrade from version 2 adds exactly these, and
// buildIndexes includes them for a new Store.
QList<Index> buildStatisticsIndexes()
{
    QList<Index> i;
    for (const DocumentKind& k : documentKinds()) {
        // Transfers are in neither statistic.
        if (k.kind == DocKind::Transfer)
            continue;
        // The sales ranking groups by code and name as well.
        QStringList line = {"编号"};
        if (k.kind == DocKind::Sale)
            line << "名称";
        line << "单据编号" << "数量" << "金额";
        i << Index{k.detail, line};
        i << Index{k.master, {"单据编号", "日期", "仓库名称"}};
    }
    return i;
}

QList<Index> buildStockListIndexes()
{
    return {Index{kGoods, {"分类", "编号"}}, Index{kGoods, {"盘点数量"}, false, "\"盘点数量\" <> ''"}};
}

// Six indexes per kind. The unique index on a master's 单据编号 makes a second document with the same
// number in that kind fail, as a repeated 编号 in kGoods does. Appending the statistics and
// stock-list indexes gives a new Store everything the upgrades add.
QList<Index> buildIndexes()
{
    QList<Index> i;
    for (const DocumentKind& k : documentKinds()) {
        i << Index{k.master, {"单据编号"}, true};
        i << Index{k.master, {"日期"}};
        i << Index{k.detail, {"单据编号"}};
        i << Index{k.detail, {"编号"}};
        i << Index{k.held, {"单据编号"}};
        i << Index{k.held, {"编号"}};
    }
    // Masters by the party they are searched for.
    auto master = [](DocKind k) { return documentKind(k).master; };
    i << Index{master(DocKind::Sale), {"客户"}} << Index{master(DocKind::SaleReturn), {"客户"}};
    i << Index{master(DocKind::Purchase), {"供应商"}} << Index{master(DocKind::PurchaseReturn), {"供应商"}};
    i << Index{master(DocKind::Transfer), {"调出仓库"}} << Index{master(DocKind::Transfer), {"调入仓库"}};
    for (const DocumentKind& k : documentKinds())
        if (k.carriesDebt())
            i << Index{k.repaymentTable, {"单据编号"}};
    i << Index{kGoods, {"编号"}, true};
    i << Index{kLogins, {"工号"}};
    i << buildStatisticsIndexes();
    i << buildStockListIndexes();
    return i;
}

// lrhz: profit per date for the profit statistics. 实际利润 is the sales
// profit less the profit given back by returns; a missing side counts as 0.
// jxcmxb: the stock movement ledger, one row per product code that moved,
// with the product's name and stock beside the five kinds of movement.
QList<View> buildViews()
{
    // In lrhz, a date with sales profit 50 and return profit 8 gives 实际利润 42, and a date with
    // returns only gives −8. In jxcmxb, 库存金额 is stock × purchase price: 12 × 3.5 = 42. A code with
    // no goods row gets a null name.
    return {
        {"lrhz",
         "select d.日期 as 日期, x.销售数量 as 销售数量, x.销售利润 as 销售利润, "
         "t.退货数量 as 退货数量, t.退货利润 as 退货利润, "
         "coalesce(x.销售利润, 0) - coalesce(t.退货利润, 0) as 实际利润 "
         "from (select distinct 日期 from dtemp) d "
         "left join xstemp x on x.日期 = d.日期 "
         "left join thtemp t on t.日期 = d.日期"},
        {"jxcmxb",
         "select p.编号 as 编号, g.名称 as 名称, "
         "j.数量 as 进货数量, j.金额 as 进货金额, "
         "pt.数量 as 进货退货数量, pt.金额 as 进货退货金额, "
         "x.数量 as 销售数量, x.金额 as 销售金额, "
         "st.数量 as 销售退货数量, st.金额 as 销售退货金额, "
         "b.数量 as 报废数量, b.金额 as 报废金额, "
         "g.仓库数量 as 库存数量, g.仓库数量 * g.进价 as 库存金额 "
         "from (select distinct 编号 from pnotemp where 编号 is not null) p "
         "left join goods g on g.编号 = p.编号 "
         "left join jsptemp j on j.编号 = p.编号 "
         "left join purthtemp pt on pt.编号 = p.编号 "
         "left join xsptemp x on x.编号 = p.编号 "
         "left join salethtemp st on st.编号 = p.编号 "
         "left join badtemp b on b.编号 = p.编号"},
    };
}

} // namespace

// On PostgreSQL, ASCII letters are lowered and other characters are kept, so a quoted name matches
// what the server makes of the same name written unquoted: ID becomes "id", while 仓库名称 stays as it
// is. SQLite compares names without regard to ASCII case, so it gets the name unchanged.
QString quoted(const QString& name, Engine engine)
{
    if (engine == Engine::SQLite)
        return '"' + name + '"';
    QString folded = name;
    for (QChar& c : folded)
        if (c.unicode() < 128)
            c = c.toLower();
    return '"' + folded + '"';
}

// Undoes that folding. A lower-case name the server reports, such as id, gets back its declared
// spelling ID; names with no ASCII capitals, and names not declared, come back as given.
QString canonicalName(const QString& reported)
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const Table& t : tables())
            for (const Column& c : t.columns)
                if (c.name.toLower() != c.name)
                    h.insert(c.name.toLower(), c.name);
        return h;
    }();
    return names.value(reported, reported);
}

// The match ignores case so that a folded server name finds its column. The result points into
// this Table's own list, or is null when no column matches.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column& c : columns)
        names << c.name;
    return names;
}

// Built once, on the first call; every later call returns the same list, which keeps pointers into
// it valid.
const QList<Table>& tables()
{
    static const QList<Table> t = buildTables();
    return t;
}

const Table* table(const QString& name)
{
    for (const Table& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QList<Index>& indexes()
{
    static const QList<Index> i = buildIndexes();
    return i;
}

const QList<Index>& statisticsIndexes()
{
    static const QList<Index> i = buildStatisticsIndexes();
    return i;
}

const QList<Index>& stockListIndexes()
{
    static const QList<Index> i = buildStockListIndexes();
    return i;
}

const QList<View>& views()
{
    static const QList<View> v = buildViews();
    return v;
}

QString columnType(const Column& c, Engine engine)
{
    const bool pg = engine == Engine::PostgreSQL;
    switch (c.type) {
    case Type::Text:
        // PostgreSQL would refuse a longer text where SQLite keeps it; both keep it.
        return c.width > 0 && !pg ? QString("VARCHAR(%1)").arg(c.width) : "TEXT";
    case Type::Number:
        return pg ? "DOUBLE PRECISION" : "REAL";
    case Type::Decimal:
        return "NUMERIC(18,2)";
    case Type::Integer:
    case Type::YesNo:
        return "INTEGER";
    case Type::Counter:
        return pg ? "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    case Type::Date:
    case Type::Time:
    case Type::DateTime:
        return "TEXT";
    }
    return "TEXT";
}

// Numeric columns default to 0. Text, counter and date columns get no default, so they read null
// when an insert leaves them out.
QString columnDefault(const Column& c)
{
    switch (c.type) {
    case Type::Number:
    case Type::Decimal:
    case Type::Integer:
    case Type::YesNo:
        return "0";
    default:
        return {};
    }
}

// On PostgreSQL every table gains a kRowIdColumn identity, since the server numbers rows only
// through such a column. A keyed table gets its PRIMARY KEY clause last. On SQLite a sums scratch
// table reads CREATE TEMP TABLE "<name>" ("编号" TEXT, "数量" REAL DEFAULT 0, "金额" REAL DEFAULT 0,
// PRIMARY KEY ("编号")).
QString createTableSql(const Table& t, bool temporary, Engine engine)
{
    QStringList cols;
    for (const Column& c : t.columns) {
        QString def = quoted(c.name, engine) + ' ' + columnType(c, engine);
        const QString d = columnDefault(c);
        if (!d.isEmpty())
            def += " DEFAULT " + d;
        cols << def;
    }
    if (engine == Engine::PostgreSQL)
        cols << QString("%1 BIGINT GENERATED BY DEFAULT AS IDENTITY").arg(kRowIdColumn);
    if (!t.key.isEmpty()) {
        QStringList key;
        for (const QString& c : t.key)
            key << quoted(c, engine);
        cols << QString("PRIMARY KEY (%1)").arg(key.join(", "));
    }
    return QString("CREATE %1TABLE %2 (%3)")
        .arg(temporary ? "TEMP " : "", quoted(t.name, engine), cols.join(", "));
}

// The table and columns are joined by underscores, as ix_<table>_分类_编号. Two indexes declared on
// the same table and columns would therefore share one name.
QString indexName(const Index& i) { return "ix_" + i.table + '_' + i.columns.join('_'); }

QString createIndexSql(const Index& i, Engine engine)
{
    const QString name = indexName(i);
    QStringList cols;
    for (const QString& c : i.columns)
        cols << quoted(c, engine);
    // Also the statement of an upgrade, which may meet an index a station
    // made by hand or an interrupted earlier run left behind.
    return QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
        .arg(i.unique ? "UNIQUE " : "", quoted(name, engine), quoted(i.table, engine), cols.join(", "),
             i.where.isEmpty() ? QString() : " WHERE " + i.where);
}

QString createViewSql(const View& v, bool temporary, Engine engine)
{
    return QString("CREATE %1VIEW %2 AS %3").arg(temporary ? "TEMP " : "", quoted(v.name, engine), v.select);
}

// PostgreSQL gets the pg_trgm extension and a GIN trigram index on each of the four searched
// columns. SQLite gets an fts5 trigram table over goods, kept in step by insert, delete and update
// triggers and filled at once by a rebuild.
QStringList createProductSearchSql(Engine engine)
{
    if (engine == Engine::PostgreSQL) {
        // The catalogue is read in the order of this identity, a page at a time.
        QStringList sql = {"CREATE EXTENSION IF NOT EXISTS pg_trgm",
                           QString("CREATE UNIQUE INDEX IF NOT EXISTS ix_goods_rowid ON goods (%1)").arg(kRowIdColumn)};
        for (const char* column : {"编号", "名称", "拼音码", "五笔码"})
            sql << QString("CREATE INDEX IF NOT EXISTS \"ix_goods_search_%1\" ON goods USING gin (\"%1\" gin_trgm_ops)")
                       .arg(QString::fromUtf8(column));
        return sql;
    }
    // External content: the index keeps no copy of the texts, only the
    // pieces, keyed by the product row's identity.
    const QString columns = "\"编号\", \"名称\", \"拼音码\", \"五笔码\"";
    const QString t = kProductSearchTable;
    const auto values = [&](const char* row) {
        return QString("%1.\"编号\", %1.\"名称\", %1.\"拼音码\", %1.\"五笔码\"").arg(row);
    };
    // This is fts5's delete command for an external-content table: the old values are passed so
    // that the pieces they made are taken out. The update trigger runs it and then the insert, and
    // fires only when one of the four columns changes.
    const QString remove =
        QString("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.rowid, %3);").arg(t, columns, values("old"));
    const QString add = QString("INSERT INTO %1 (rowid, %2) VALUES (new.rowid, %3);").arg(t, columns, values("new"));
    return {QString("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, content='goods', tokenize='trigram')").arg(t, columns),
            QString("CREATE TRIGGER IF NOT EXISTS %1_ai AFTER INSERT ON goods BEGIN %2 END").arg(t, add),
            QString("CREATE TRIGGER IF NOT EXISTS %1_ad AFTER DELETE ON goods BEGIN %2 END").arg(t, remove),
            QString("CREATE TRIGGER IF NOT EXISTS %1_au AFTER UPDATE OF %2 ON goods BEGIN %3 %4 END").arg(t, columns, remove, add),
            rebuildProductSearchSql()};
}

// Reindexes every goods row. It runs whenever the search table is made, since goods may already
// hold products, as in the upgrade from version 1.
QString rebuildProductSearchSql()
{
    return QString("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(kProductSearchTable);
}

// Tables come first, since the indexes and the search triggers name them; the version row comes
// last.
QStringList createStoreSql(Engine engine)
{
    QStringList sql;
    for (const Table& t : tables())
        if (t.scope == Scope::Shared)
            sql << createTableSql(t, false, engine);
    for (const Index& i : indexes())
        sql << createIndexSql(i, engine);
    sql << createProductSearchSql(engine);
    sql << QString("INSERT INTO %1 (version) VALUES (%2)").arg(kSchemaVersion).arg(kVersion);
    return sql;
}

// One step only, from `from` to from + 1, so a caller several versions behind runs it once per
// step. From 2 it makes the statistics indexes and sets the version to 3; an unknown `from` only
// moves the version.
QStringList upgradeSql(int from, Engine engine)
{
    QStringList sql;
    switch (from) {
    case 1:
        sql << createProductSearchSql(engine);
        break;
    case 2:
        for (const Index& i : statisticsIndexes())
            sql << createIndexSql(i, engine);
        break;
    case 3:
        for (const Index& i : stockListIndexes())
            sql << createIndexSql(i, engine);
        break;
    default:
        break;
    }
    sql << QString("DELETE FROM %1").arg(kSchemaVersion)
        << QString("INSERT INTO %1 (version) VALUES (%2)").arg(kSchemaVersion).arg(from + 1);
    return sql;
}

// The tables and views are temporary, so each connection gets its own copies and they are dropped
// when it closes. The tables come before the views that select from them.
QStringList createStationSql(Engine engine)
{
    QStringList sql;
    for (const Table& t : tables())
        if (t.scope == Scope::Station)
            sql << createTableSql(t, true, engine);
    for (const View& v : views())
        sql << createViewSql(v, true, engine);
    return sql;
}

// Only shared tables are checked. An empty column list from columnsOf counts the whole table as
// missing. Otherwise each declared column that is absent, compared without regard to case, is
// listed as table.column, so a Store lacking 盘点数量 in kGoods yields "<table>.盘点数量".
QStringList missingParts(const std::function<QStringList(const QString& table)>& columnsOf)
{
    QStringList missing;
    for (const Table& t : tables()) {
        if (t.scope != Scope::Shared)
            continue;
        const QStringList present = columnsOf(t.name);
        if (present.isEmpty()) {
            missing << t.name;
            continue;
        }
        for (const Column& c : t.columns)
            if (!present.contains(c.name, Qt::CaseInsensitive))
                missing << t.name + '.' + c.name;
    }
    return missing;
}

} // namespace xmpos::schema
