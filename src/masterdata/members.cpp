/*
 * Derives each member's points from the stored amounts, describes the member table to MasterList,
 * and judges card numbers at save time. makeList sets addPoints as the list's decorate step, so
 * every row read gains 累计积分 and 剩余积分. It sets check as the save hook, so each pending row's card
 * is tested inside the saving transaction. redeem changes 已用积分 through the list and saves it.
 * changeRate and applyShopRate write the amount per point straight to the Store, for the shop and
 * for every member.
 */
#include "masterdata/members.h"

#include "store/numbers.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <cmath>

namespace xmpos::members {

qint64 earnedPoints(double amount, double rate)
{
    // The Store's round(): an exact half goes to the even number of points.
    const Money r = Money::fromDouble(rate);
    // A rate of zero or below returns before dividing, so a member with no rate earns 0 points and
    // no division by zero occurs.
    if (r.sign() <= 0)
        return 0;
    // Both amounts are taken as Money and the quotient is brought to whole points, half to even:
    // 95 at 10 is 9.5, which gives 10, and 85 at 10 is 8.5, which gives 8.
    return Money::fromDouble(amount).dividedBy(r, 0, Rounding::HalfToEven).units(0, Rounding::HalfToEven);
}

void addPoints(QVariantMap& member)
{
    const qint64 earned = earnedPoints(member.value("累计金额").toDouble(), member.value("换算金额").toDouble());
    member.insert("累计积分", earned);
    // Remaining points are earned less 已用积分, added up as Money: 10 earned and 3 used leave 7.
    Money remaining;
    remaining += Money::fromDouble(static_cast<double>(earned));
    remaining += Money::fromDouble(-member.value("已用积分").toDouble());
    member.insert("剩余积分", remaining.toDouble());
}

double remainingPoints(const QVariantMap& member)
{
    // Works on a copy, so the caller's row gains no computed columns.
    QVariantMap m = member;
    addPoints(m);
    return m.value("剩余积分").toDouble();
}

const MasterDef& definition()
{
    // The table has no counter column, so a saved row is found again by 会员卡号 and 姓名 plus their
    // read values. No quantity columns are listed, so all four number columns are checked against
    // the money ceiling.
    static const MasterDef d{{schema::kMembers,
                              {"会员卡号", "姓名", "累计金额", "已用积分", "性别", "生日", "身份证号", "电话", "地址",
                               "邮编", "备注", "折扣", "换算金额"},
                              {},
                              {"会员卡号", "姓名"},
                              {"累计金额", "已用积分", "折扣", "换算金额"},
                              {},
                              {"会员卡号", "身份证号", "电话", "邮编"}},
                             QString("select * from %1 order by 会员卡号").arg(schema::kMembers),
                             QString("select * from %1").arg(schema::kMembers),
                             {{"会员卡号", "hykh"}, {"姓名", "xm"}, {"电话", "dh"}, {"生日", "sr"}, {"地址", "dz"}, {"身份证号", "sfzh"}},
                             " order by 会员卡号"};
    return d;
}

MasterList makeList(Store& store)
{
    // The list gets only the MasterTable part of the definition; decorate and check are set on the
    // returned list.
    MasterList list(store, definition().table);
    list.decorate = addPoints;
    list.check = check;
    return list;
}

void check(const MasterList& list, int rowId)
{
    // Cards are compared trimmed, so " 88" and "88" count as the same card.
    const QString card = list.value(rowId, "会员卡号").toString().trimmed();
    if (card.isEmpty())
        throw SaveRefused(rowId, "会员卡号", "会员卡号不能为空，请输入卡号!");
    const bool added = list.state(rowId) == MasterList::State::Added;
    const QString before = list.originalValue(rowId, "会员卡号").toString().trimmed();
    // A stored row whose card is unchanged passes, so existing duplicates can be mended one row at
    // a time.
    if (!added && before == card)
        return;
    auto taken = [&](const QString& holder) {
        return SaveRefused(rowId, "会员卡号",
                           QString("会员卡号“%1”已经是会员“%2”的卡，不能重复，请改用其它卡号!").arg(card, holder));
    };
    // Another row of this list given the same card and not yet saved.
    for (const QVariantMap& r : list.rows()) {
        const int other = r.value(MasterList::kRowId).toInt();
        // Only pending rows are compared here; clean rows still match the Store and are found by
        // the query below.
        if (other != rowId && list.state(other) != MasterList::State::Clean &&
            r.value("会员卡号").toString().trimmed() == card)
            throw taken(r.value("姓名").toString());
    }
    // The holders in the Store, less the rows of this list giving the card up.
    QStringList holders;
    // The stored card is trimmed in SQL just as the typed one is in C++, so blanks around it on
    // either side do not hide a holder.
    for (const QVariantMap& r : list.store().rows(
             QString("select 姓名 from %1 where trim(会员卡号) = :kh").arg(schema::kMembers), {{"kh", card}}))
        holders << r.value("姓名").toString();
    for (const QVariantMap& r : list.rows()) {
        const int other = r.value(MasterList::kRowId).toInt();
        // Example: the Store gives card 88 to A, and in this list A's row moves to 89 while B's
        // takes 88. Holders is [A], A's row gives 88 up, A is removed, and B passes. removeOne
        // takes out one matching name only.
        if (other != rowId && list.state(other) == MasterList::State::Modified &&
            list.originalValue(other, "会员卡号").toString().trimmed() == card &&
            r.value("会员卡号").toString().trimmed() != card)
            holders.removeOne(list.originalValue(other, "姓名").toString());
    }
    // When several members still hold the card, the refusal names only the first one returned.
    if (!holders.isEmpty())
        throw taken(holders.first());
}

QList<SharedCard> sharedCards(Store& store)
{
    QList<SharedCard> shared;
    // Only trimmed, non-empty cards held by more than one row are selected. Ordering by card and
    // then rowid keeps each card's holders together.
    const QList<QVariantMap> rows = store.rows(
        "select trim(m.会员卡号) as 卡号, m.姓名 as 姓名 from member m "
        "where trim(m.会员卡号) in (select trim(会员卡号) from member where trim(coalesce(会员卡号, '')) <> '' "
        "group by trim(会员卡号) having count(*) > 1) order by trim(m.会员卡号), m.rowid");
    for (const QVariantMap& r : rows) {
        const QString card = r.value("卡号").toString();
        // A new group starts whenever the card differs from the previous row's card; this relies
        // on the ordering above.
        if (shared.isEmpty() || shared.last().card != card)
            shared << SharedCard{card, {}};
        shared.last().holders << r.value("姓名").toString();
    }
    return shared;
}

QString sharedCardsMessage(const QList<SharedCard>& shared)
{
    // No shared cards gives an empty message.
    if (shared.isEmpty())
        return {};
    QStringList lines;
    for (const SharedCard& c : shared)
        lines << QString("卡号 %1：%2").arg(c.card, c.holders.join("、"));
    return QString("下列会员卡号有几位会员同时使用，收银时无法确定是哪位会员，请给其中的会员改用其它卡号后保存（在快速查找中输入卡号可找到他们）：\n%1")
        .arg(lines.join("\n"));
}

void search(MasterList& list, const QString& text) { searchList(list, definition(), text); }

double shopRate(Store& store)
{
    // With no rate row, or a null rate, the value converts to 0.
    return store.scalar(QString("select 换算金额 from %1").arg(schema::kPointRate)).toDouble();
}

QVariantMap newMember(Store& store)
{
    // addPoints then sets 累计积分 and 剩余积分 to 0, since nothing has been bought yet.
    QVariantMap m{{"累计金额", 0}, {"已用积分", 0}, {"折扣", 1}, {"换算金额", shopRate(store)}};
    addPoints(m);
    return m;
}

namespace {

WholeNumber readWhole(const QString& text, const QString& field)
{
    WholeNumber n;
    bool ok = false;
    // toLongLong fails on fractions such as "1.5" and on text that is not a number; either gives
    // the first message.
    n.value = text.trimmed().toLongLong(&ok);
    if (!ok)
        n.refusal = QString("%1不是有效的整数，请重新输入!").arg(quotedEntry(text));
    else if (!isWithin(double(n.value), Figure::Price))
        n.refusal = figureRefusal(field, text, Figure::Price);
    return n;
}

} // namespace

WholeNumber readPoints(const QString& text)
{
    WholeNumber n = readWhole(text, "兑换的积分");
    // Zero points is accepted here; only a negative amount is refused.
    if (n.refusal.isEmpty() && n.value < 0)
        n.refusal = "兑换的积分不能是负数!";
    return n;
}

WholeNumber readRate(const QString& text)
{
    WholeNumber n = readWhole(text, "换算金额");
    // Unlike points, a rate of 0 is refused.
    if (n.refusal.isEmpty() && n.value <= 0)
        n.refusal = "换算金额必须大于0元!";
    return n;
}

Redeem redeem(MasterList& list, int rowId, qint64 points)
{
    const QVariantMap member = list.row(rowId);
    // Asking for exactly the remaining points passes, because only a smaller remainder refuses.
    if (remainingPoints(member) < static_cast<double>(points))
        return Redeem::NotEnough;
    Money used;
    used += Money::fromDouble(member.value("已用积分").toDouble());
    used += Money::fromDouble(static_cast<double>(points));
    list.setValue(rowId, "已用积分", used.toDouble());
    try {
        // save writes every pending row of the list, not only this member.
        list.save();
    } catch (const StoreError&) {
        // After a Store failure the row's 已用积分 goes back to the value that was read, before the
        // error is passed on.
        list.setValue(rowId, "已用积分", member.value("已用积分"));
        throw;
    }
    return Redeem::Done;
}

void changeRate(Store& store, qint64 rate)
{
    Transaction tx(store);
    store.exec(QString("update %1 set 换算金额 = :hsje").arg(schema::kMembers), {{"hsje", rate}});
    // The rate table gets a row when it has none and is updated otherwise. The member update comes
    // first inside the same transaction.
    if (store.scalar(QString("select count(*) from %1").arg(schema::kPointRate)).toInt() == 0)
        store.insert(schema::kPointRate, {{"换算金额", rate}});
    else
        store.exec(QString("update %1 set 换算金额 = :hsje").arg(schema::kPointRate), {{"hsje", rate}});
    tx.commit();
}

void applyShopRate(Store& store)
{
    const QVariant rate = store.scalar(QString("select 换算金额 from %1").arg(schema::kPointRate));
    // With no shop rate stored, the members keep their own rates.
    if (rate.isNull())
        return;
    store.exec(QString("update %1 set 换算金额 = :hsje").arg(schema::kMembers), {{"hsje", rate}});
}

} // namespace xmpos::members
