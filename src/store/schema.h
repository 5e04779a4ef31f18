#pragma once
// The one definition of the Store's tables. The DDL of a new Store, the
// station-local tables of every connection and the schema tests all read it.

#include "store/storeaddress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace xmpos::schema {

// The tables by name. The tables of the six kinds of document (working,
// held, master, detail, repayments) are named by the kind table instead
// (store/documentkind.h).

// Products: codes, names, prices and the stock count of each.
inline constexpr const char* kGoods = "goods";
// Product categories, the list the product window offers.
inline constexpr const char* kCategories = "goodslb";
// Units of measure, the list the product window offers.
inline constexpr const char* kUnits = "goodsdw";
// Warehouses.
inline constexpr const char* kWarehouses = "whouse";
// Customers.
inline constexpr const char* kCustomers = "cust";
// Suppliers.
inline constexpr const char* kSuppliers = "gys";
// Members: card, amount bought, points used, discount.
inline constexpr const char* kMembers = "member";
// The one row with the amount bought that earns one point.
inline constexpr const char* kPointRate = "mbcount";
// Staff, who may become operators.
inline constexpr const char* kStaff = "staff";
// Operators: login ID, password hash, lock time and one column per permission.
inline constexpr const char* kOperators = "usertable";
// The one row of system parameters: the shop's name and address, price rule, devices.
inline constexpr const char* kSettings = "sysset";
// The one row of document counters: each kind's day and running number.
inline constexpr const char* kCounters = "djno";
// Every login, with its time.
inline constexpr const char* kLogins = "logintime";
// Every shift settlement with its sums.
inline constexpr const char* kShifts = "jbtime";
// The one row with the time and folder of the last backup.
inline constexpr const char* kBackups = "bktime";
// The purchase plan as last generated.
inline constexpr const char* kPurchasePlan = "purplan";
// The Store's layout version.
inline constexpr const char* kSchemaVersion = "schema_version";

// Report scratch tables of the station running the report.
// Days of the profit statistics.
inline constexpr const char* kDaysScratch = "dtemp";
// Sold quantity and profit by day.
inline constexpr const char* kSaleDaysScratch = "xstemp";
// Returned quantity and lost profit by day.
inline constexpr const char* kReturnDaysScratch = "thtemp";
// Product codes of the stock ledger.
inline constexpr const char* kCodesScratch = "pnotemp";
// Sales by product code.
inline constexpr const char* kSalesScratch = "xsptemp";
// Sales returns by product code.
inline constexpr const char* kSaleReturnsScratch = "salethtemp";
// Purchases by product code.
inline constexpr const char* kPurchasesScratch = "jsptemp";
// Purchase returns by product code.
inline constexpr const char* kPurchaseReturnsScratch = "purthtemp";
// Write-offs by product code.
inline constexpr const char* kWriteOffsScratch = "badtemp";

// Logical column types, named by what the program stores and compares.
enum class Type {
    Text,     // width in Column::width, 0 = not fixed
    Number,   // double precision: quantities, prices, amounts
    Decimal,  // exact decimal(18,2): member amounts
    Integer,
    Counter,  // assigned by the Store on insert, increasing
    YesNo,    // 0 / 1
    Date,     // text yyyy-MM-dd
    Time,     // text HH:mm:ss
    DateTime, // text yyyy-MM-dd HH:mm:ss
};

struct Column {
    QString name;
    Type type = Type::Text;
    int width = 0;
};

// Where a table lives: in the shared Store file, or per connection (each
// station has its own lines being entered and its own report scratch data).
enum class Scope { Shared, Station };

struct Table {
    QString name;
    QList<Column> columns;
    Scope scope = Scope::Shared;
    // Columns of the primary key, none for a table without one. A report
    // scratch table keyed by its grouping column is joined through that key
    // instead of an index the engine would build anew on every run.
    QStringList key = {};

    const Column* column(const QString& name) const;
    QStringList columnNames() const;
};

struct Index {
    QString table;
    QStringList columns;
    bool unique = false;
    // A partial index: only the rows meeting this condition (fixed text of
    // the schema) are in it.
    QString where = {};
};

// Stored queries the statistics read by name. They join the station's
// scratch tables, so each connection gets its own copy.
struct View {
    QString name;
    QString select;
};

// Raised whenever the layout of the Store changes; kept in the table schema_version.
// 1: the tables; 2: the product search index; 3: the covering indexes the
// stock ledger and the sales ranking read the document lines through;
// 4: the indexes the stock list pages and empties its counts through.
constexpr int kVersion = 4;

// The product search index: every 编号, 名称, 拼音码 and 五笔码 cut into
// three-character pieces, so that "contains" finds its rows through an
// index. Triggers on goods keep it current whoever writes the products.
inline constexpr const char* kProductSearchTable = "goods_search";

const QList<Table>& tables();
const Table* table(const QString& name);
const QList<Index>& indexes();
// The indexes of version 3 (part of indexes()): lines by product code with
// the columns the statistics sum, masters by document number with the
// columns they are filtered on, so grouping the lines of years of documents
// reads no table rows and sorts nothing.
const QList<Index>& statisticsIndexes();
// The indexes of the stock list: its order (分类, 编号) and the counts typed.
const QList<Index>& stockListIndexes();
const QList<View>& views();

// SQL type as declared in the Store of the engine.
QString columnType(const Column& c, Engine engine = Engine::SQLite);
// Default value the Store fills in when an insert leaves the column out.
QString columnDefault(const Column& c);

// A name as the engine keeps it. PostgreSQL folds the unquoted names of
// the program's SQL (saleM, COM) to lower case, so its tables and columns
// are made with the folded names; SQLite keeps names as written.
QString quoted(const QString& name, Engine engine = Engine::SQLite);

// On PostgreSQL every shared table carries the row identity SQLite gives
// each row by itself, under the same name, so "rowid" reads the same on both.
inline constexpr const char* kRowIdColumn = "rowid";

QString createTableSql(const Table& t, bool temporary, Engine engine = Engine::SQLite);
QString indexName(const Index& i);
QString createIndexSql(const Index& i, Engine engine = Engine::SQLite);
QString createViewSql(const View& v, bool temporary, Engine engine = Engine::SQLite);

// The search index, built from the products present: on SQLite a trigram
// full-text table kept by triggers, on PostgreSQL trigram indexes (pg_trgm)
// on the four columns, which answer "like '%...%'" themselves.
QStringList createProductSearchSql(Engine engine = Engine::SQLite);
// Fills the search index again from the products (after the products'
// row identities may have changed, as when a copied Store is restored).
QString rebuildProductSearchSql();

// Every statement that makes an empty Store, in order.
QStringList createStoreSql(Engine engine = Engine::SQLite);
// The statements that bring a Store of version `from` to version from + 1.
QStringList upgradeSql(int from, Engine engine = Engine::SQLite);
// Every statement that makes the station-local tables and views of one connection.
QStringList createStationSql(Engine engine = Engine::SQLite);

// The schema's own spelling of a name the engine reports folded ("com" for
// "COM"); any other name as given.
QString canonicalName(const QString& reported);

// What a file must hold to be a Store of this layout: every shared table
// with every one of its columns. columnsOf gives the column names a table has
// in the file (none when the file has no such table). Returns the parts that
// are missing ("goods", "goods.编号"), none for a Store.
QStringList missingParts(const std::function<QStringList(const QString& table)>& columnsOf);

} // namespace xmpos::schema
