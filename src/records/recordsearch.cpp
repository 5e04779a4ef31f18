#include "records/recordsearch.h"

#include "catalogue/productsearch.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace xmpos::records {
namespace {

QString col(const QString& table, const QString& column) { return table + '.' + column; }

QString balanceExpr(const RecordKind& k)
{
    return QString("(%1 + %2)").arg(col(k.master, "欠款金额"), col(k.master, "还款金额"));
}

QList<SumField> masterSums(const RecordKind& k)
{
    QList<SumField> s;
    for (const QString& f : k.masterSums)
        s << SumField{f, f == kBalance ? balanceExpr(k) : col(k.master, f)};
    return s;
}

QList<SumField> lineSums(const RecordKind& k)
{
    return {{"数量", col(k.detail, "数量")}, {"金额", col(k.detail, "金额")}};
}

QString masterSelect(const RecordKind& k)
{
    QString s = "select " + k.master + ".*";
    if (k.carriesDebt())
        s += ", " + balanceExpr(k) + " as " + kBalance;
    return s;
}

// The line columns, with the master's own values where a line is shown
// beside its document's (a transfer's warehouses).
QString lineSelect(const RecordKind& k)
{
    if (k.masterColumnsOnLines.isEmpty())
        return "select " + k.detail + ".*";
    QStringList cols;
    if (const schema::Table* t = schema::table(k.detail))
        for (const QString& c : t->columnNames())
            if (!k.masterColumnsOnLines.contains(c))
                cols << col(k.detail, c);
    for (const QString& c : k.masterColumnsOnLines)
        cols << col(k.master, c) + " as " + c;
    return "select " + cols.join(", ");
}

// "((M.a like :kw0) or (M.b like :kw1) ...)" with every parameter bound to the pattern.
QString keywordClause(const RecordKind& k, const QString& keyword, Params& params)
{
    QStringList parts;
    const QString pattern = likePattern(keyword);
    for (int i = 0; i < k.keywordColumns.size(); ++i) {
        const QString name = QString("kw%1").arg(i);
        parts << QString("(%1 like :%2)").arg(col(k.master, k.keywordColumns[i]), name);
        params.insert(name, pattern);
    }
    return '(' + parts.join(" or ") + ')';
}

QString normalDate(const QString& text)
{
    const QDate d = parseDate(text);
    return d.isValid() ? dateText(d) : text;
}

QString dateClause(const RecordKind& k, const Filter& f, Params& params)
{
    if (!f.datesFilled())
        return {};
    params.insert("fdd", normalDate(f.from));
    params.insert("tdd", normalDate(f.to));
    const QString d = col(k.master, "日期");
    return QString(" and (%1 >= :fdd and %1 <= :tdd)").arg(d);
}

QString newestFirst(const RecordKind& k)
{
    return QString("order by %1 desc, %2 desc").arg(col(k.master, "日期"), col(k.master, "单据编号"));
}

QString joined(const RecordKind& k)
{
    return QString("from %1 left join %2 on %1.单据编号 = %2.单据编号").arg(k.master, k.detail);
}

// Line mode: the product text against code and name, then the keyword.
ListQuery lineQuery(const RecordKind& k, const Filter& f)
{
    ListQuery q;
    q.select = lineSelect(k);
    QString match;
    if (!f.exactCode.isEmpty() && f.exactCode == f.product) {
        // Lines carry the catalogue's code and name of their product, so when
        // one product alone holds the text, as its whole code, the lines that
        // contain it are that product's lines: the same rows, found through
        // the code's index instead of by reading every line of the years.
        q.params.insert("bh", f.exactCode);
        match = QString("(%1 = :bh)").arg(col(k.detail, "编号"));
    } else {
        const QString product = likePattern(f.product);
        q.params.insert("bh", product);
        q.params.insert("mc", product);
        match = QString("((%1 like :bh) or (%2 like :mc))").arg(col(k.detail, "编号"), col(k.detail, "名称"));
    }
    // Only lines that match can be listed, so the lines are read first and
    // their documents found by number: the same rows as the documents with
    // their lines, without visiting every document of the years.
    q.from = QString("from %2 cross join %1 on %1.单据编号 = %2.单据编号").arg(k.master, k.detail) + " where " + match;
    if (!f.keyword.isEmpty()) {
        if (!k.lineKeywordColumn.isEmpty()) {
            q.params.insert("kf", likePattern(f.keyword));
            q.from += QString(" and (%1 like :kf)").arg(col(k.master, k.lineKeywordColumn));
        } else {
            // Transfers and write-offs carry no party: the keyword filters
            // what it filters in a document search.
            q.from += " and " + keywordClause(k, f.keyword, q.params);
        }
    }
    q.from += dateClause(k, f, q.params);
    q.sums = lineSums(k);
    return q;
}

} // namespace

QString ListQuery::sql() const
{
    QString s = select + ' ' + from;
    if (!orderBy.isEmpty())
        s += ' ' + orderBy;
    return s;
}

QString likePattern(const QString& text) { return '%' + text + '%'; }

DateText classifyDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return DateText::Empty;
    if (parseDate(t).isValid())
        return DateText::Valid;
    return t.size() < 10 ? DateText::Partial : DateText::Invalid;
}

QString dateOrderProblem(const Filter& f)
{
    if (QString::compare(f.from, f.to, Qt::CaseSensitive) > 0)
        return QStringLiteral("结束日期不能小于开始日期");
    return {};
}

QString unreadableDate(const Filter& f)
{
    if (!f.datesFilled())
        return {};
    for (const QString& d : {f.from, f.to})
        if (classifyDate(d) != DateText::Valid)
            return QString("%1不是有效的日期，请按 年-月-日 输入，例如 2026-03-15。").arg(quotedEntry(d));
    return {};
}

ListQuery firstList(const RecordKind& k)
{
    ListQuery q;
    q.select = masterSelect(k);
    q.from = "from " + k.master;
    q.orderBy = k.firstListByNumber ? "order by " + col(k.master, "单据编号") : newestFirst(k);
    q.sums = masterSums(k);
    return q;
}

ListQuery documentSearch(const RecordKind& k, const Filter& f)
{
    ListQuery q;
    q.select = masterSelect(k);
    q.from = "from " + k.master + " where (1=1) and " + keywordClause(k, f.keyword, q.params);
    q.from += dateClause(k, f, q.params);
    q.orderBy = newestFirst(k);
    q.sums = masterSums(k);
    return q;
}

Filter withExactCode(Store& store, Filter f)
{
    f.exactCode.clear();
    const QString& text = f.product;
    // The line comparison takes blanks around the text as part of it and "%"
    // and "_" as wildcards: such a text finds other lines than one code's.
    if (text.isEmpty() || text != text.trimmed() || text.contains('%') || text.contains('_'))
        return f;
    // Most texts are no code at all: the code's index says so before the
    // catalogue is searched for other products holding the text.
    if (!store.scalar("select 1 from goods where 编号 = :bh", {{"bh", text}}).isValid())
        return f;
    const ScanResult found = lookupProduct(store, text);
    if (!found.several() && found.products.size() == 1 && found.products.first().value("编号").toString() == text)
        f.exactCode = text;
    return f;
}

ListQuery lineSearch(const RecordKind& k, const Filter& f)
{
    ListQuery q = lineQuery(k, f);
    q.orderBy = newestFirst(k) + ", " + col(k.detail, "编号");
    return q;
}

ListQuery unpaidSearch(const RecordKind& k, const Filter& f)
{
    ListQuery q;
    q.select = masterSelect(k);
    q.from = "from " + k.master + " where " + keywordClause(k, f.keyword, q.params) + " and (" + balanceExpr(k) +
             " < 0)";
    q.from += dateClause(k, f, q.params);
    q.orderBy = newestFirst(k);
    q.sums = masterSums(k);
    return q;
}

ListQuery documentLines(const RecordKind& k, const QString& number)
{
    ListQuery q;
    q.select = "select *";
    q.from = "from " + k.detail + " where 单据编号 = :djbh";
    q.params.insert("djbh", number);
    q.orderBy = "order by 编号";
    q.sums = lineSums(k);
    return q;
}

ListQuery printedLines(const RecordKind& k, const Filter& f, bool lineMode)
{
    if (lineMode) {
        ListQuery q = lineQuery(k, f);
        q.orderBy = "order by " + col(k.detail, "编号");
        return q;
    }
    ListQuery q;
    q.select = lineSelect(k);
    if (k.kind == DocKind::WriteOff)
        q.select += ", " + col(k.master, "仓库名称") + " as ckmc";
    // A document without lines adds no empty row to the printout.
    q.from = joined(k) + " where " + col(k.detail, "单据编号") + " is not null and " +
             keywordClause(k, f.keyword, q.params) + dateClause(k, f, q.params);
    q.orderBy = "order by " + col(k.detail, "编号");
    q.sums = lineSums(k);
    return q;
}

QList<QVariantMap> fetchPage(Store& store, const ListQuery& q, int offset, int count)
{
    Params p = q.params;
    p.insert("pg_limit", count);
    p.insert("pg_offset", offset);
    return store.rows(q.sql() + " limit :pg_limit offset :pg_offset", p);
}

QList<QVariantMap> fetchAll(Store& store, const ListQuery& q) { return store.rows(q.sql(), q.params); }

QVariantMap fetchSums(Store& store, const ListQuery& q)
{
    QStringList parts = {"count(*) as " + kRowCount};
    for (const SumField& s : q.sums)
        parts << QString("coalesce(sum(%1), 0) as %2").arg(s.expr, s.alias);
    const QList<QVariantMap> rows = store.rows("select " + parts.join(", ") + ' ' + q.from, q.params);
    return rows.value(0);
}

QStringList parties(Store& store, const RecordKind& k)
{
    QStringList names;
    if (k.party.isEmpty())
        return names;
    const QString sql = QString("select distinct %1 from %2 where %1 is not null and %1 <> '' order by %1")
                            .arg(k.party, k.master);
    QSqlQuery q = store.exec(sql);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

std::optional<double> partyTotal(Store& store, const RecordKind& k, const QString& party)
{
    if (k.party.isEmpty())
        return std::nullopt;
    const QVariant v = store.scalar(
        QString("select sum(%1) from %2 where %2.%3 = :kh").arg(balanceExpr(k), k.master, k.party), {{"kh", party}});
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

void deleteDocument(Store& store, const RecordKind& k, const QVariant& id, const QString& number)
{
    Transaction tx(store);
    store.exec("delete from " + k.detail + " where 单据编号 = :bh", {{"bh", number}});
    store.exec("delete from " + k.master + " where ID = :id", {{"id", id}});
    tx.commit();
}

} // namespace xmpos::records
