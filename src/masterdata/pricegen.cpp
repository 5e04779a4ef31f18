/*
 * Reprices products in bulk from three typed multipliers. check validates the multipliers first.
 * generate then takes each distinct purchase price among the matching products and writes all
 * three prices with one update per price, inside one transaction. categories and makers list the
 * filter choices, drawn from products that have stock.
 */
#include "masterdata/pricegen.h"

#include "store/numbers.h"
#include "store/transaction.h"

#include <cmath>
#include <stdexcept>

namespace xmpos::pricegen {
namespace {

std::optional<Refusal> checkOne(Box box, const QString& text, const char* empty, const char* invalid)
{
    // A blank box gives the empty message. Text that does not parse, or a negative number, gives
    // the invalid one. Zero is accepted.
    if (text.trimmed().isEmpty())
        return Refusal{box, QString::fromUtf8(empty)};
    bool ok = false;
    const double v = parseNumber(text, &ok);
    if (!ok || v < 0)
        return Refusal{box, QString::fromUtf8(invalid)};
    return std::nullopt;
}

QStringList distinctValues(Store& store, const QString& column)
{
    QStringList values;
    const QString sql =
        QString("select distinct %1 from goods where 仓库数量 <> 0 and %1 is not null and %1 <> '' order by %1").arg(column);
    for (const QVariantMap& r : store.rows(sql))
        values << r.value(column).toString();
    return values;
}

} // namespace

std::optional<Refusal> check(const Request& r)
{
    // The boxes are checked in the order retail, member, wholesale, and the first refusal is
    // returned.
    if (auto f = checkOne(Box::Retail, r.retail, "售价的倍数不能为空!", "售价的倍数必须是不小于0的数字!"))
        return f;
    if (auto f = checkOne(Box::Member, r.member, "会员价的倍数不能为空!", "会员价的倍数必须是不小于0的数字!"))
        return f;
    if (auto f = checkOne(Box::Wholesale, r.wholesale, "批发价的倍数不能为空!", "批发价的倍数必须是不小于0的数字!"))
        return f;
    return std::nullopt;
}

double priceFor(double multiplier, double cost)
{
    // The Store's round(): the product to cents, an exact half to the even cent.
    const Money price = Money::fromDouble(multiplier) * Money::fromDouble(cost);
    return price.rounded(2, Rounding::HalfToEven).toDouble() + 0.0; // + 0.0: no "-0"
}

int generate(Store& store, const Request& r)
{
    // A request that check refuses becomes an exception, and nothing is written.
    if (const auto refusal = check(r))
        throw std::invalid_argument(refusal->message.toStdString());
    const double retail = parseNumber(r.retail, nullptr);
    const double member = parseNumber(r.member, nullptr);
    const double wholesale = parseNumber(r.wholesale, nullptr);

    // The always-true clause lets each filter be appended with " and ".
    QString condition = " where (1=1)";
    Params match;
    if (!r.category.isEmpty()) {
        condition += " and (分类 = :lb)";
        match.insert("lb", r.category);
    }
    if (!r.maker.isEmpty()) {
        condition += " and (厂家 = :cj)";
        match.insert("cj", r.maker);
    }

    // One statement per purchase price: every product with that price gets the same prices.
    Transaction tx(store);
    int priced = 0;
    for (const QVariantMap& row : store.rows("select distinct 进价 from goods" + condition, match)) {
        const QVariant cost = row.value("进价");
        Params p = match;
        QString where = condition;
        // "进价 = :jj" never matches a null, so products without a purchase price need their own "is
        // null" clause.
        if (cost.isNull()) {
            // Without a purchase price there is nothing to multiply: the prices become empty.
            where += " and 进价 is null";
            p.insert("sj", QVariant());
            p.insert("hyj", QVariant());
            p.insert("pfj", QVariant());
        } else {
            where += " and 进价 = :jj";
            p.insert("jj", cost);
            p.insert("sj", priceFor(retail, cost.toDouble()));
            p.insert("hyj", priceFor(member, cost.toDouble()));
            p.insert("pfj", priceFor(wholesale, cost.toDouble()));
        }
        // The affected-row counts are summed: two distinct prices matching 3 and 4 products return
        // 7.
        priced += store.exec("update goods set 售价 = :sj, 会员价 = :hyj, 批发价 = :pfj" + where, p).numRowsAffected();
    }
    tx.commit();
    return priced;
}

QStringList categories(Store& store) { return distinctValues(store, "分类"); }

QStringList makers(Store& store) { return distinctValues(store, "厂家"); }

} // namespace xmpos::pricegen
