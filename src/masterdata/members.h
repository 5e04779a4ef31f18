#pragma once
// Member cards and their points. Points are never stored: a member's earned
// points are the accumulated purchase amount divided by the amount that
// earns one point, brought to a whole number with a half going to the even
// neighbour; the remaining points are those less the points already redeemed.

#include "masterdata/masterdefs.h"

namespace xmpos::members {

// Earned points of an accumulated amount at a rate (amount per point). Both
// are amounts in cents, so the rounding is exact: 95 / 10 gives 10, 85 / 10
// gives 8. A rate of 0 or less earns nothing.
qint64 earnedPoints(double amount, double rate);
// Adds 累计积分 and 剩余积分 to a member row.
void addPoints(QVariantMap& member);
double remainingPoints(const QVariantMap& member);

const MasterDef& definition();
// A list of member with its points, ordered by card number, that refuses a
// card number another member holds (see check).
MasterList makeList(Store& store);

// Refuses a member row without 会员卡号, or whose card number (blanks around
// it aside) is new to the row and already held by another member, naming
// that member. A row that keeps the card number it had is not judged, so a
// Store that already holds duplicates can be mended one card at a time.
// Throws SaveRefused.
void check(const MasterList& list, int rowId);

// Card numbers held by more than one member, each with its holders' names
// in list order: the counter cannot tell those members apart.
struct SharedCard {
    QString card;
    QStringList holders;
};
QList<SharedCard> sharedCards(Store& store);
QString sharedCardsMessage(const QList<SharedCard>& shared);
// Members whose card number, name, telephone, birthday, address or identity
// card number contain the text; ordered by card number.
void search(MasterList& list, const QString& text);

// The shop-wide amount per point (mbcount), 0 when none is set.
double shopRate(Store& store);
// The values a new card starts with: the shop's rate, no discount, nothing bought or redeemed.
QVariantMap newMember(Store& store);

// Reads the points typed for a gift or the amount per point typed for the
// rate: a whole number, or a Chinese message saying why not.
struct WholeNumber {
    qint64 value = 0;
    QString refusal;
};
WholeNumber readPoints(const QString& text);
WholeNumber readRate(const QString& text);

enum class Redeem { Done, NotEnough };
// Redeems points for a gift: 已用积分 rises by the points, written to the
// Store at once. Redeeming exactly the remaining points is allowed.
Redeem redeem(MasterList& list, int rowId, qint64 points);

// Sets the amount per point of the shop and of every member, both or neither.
void changeRate(Store& store, qint64 rate);
// Gives every member (new ones too) the shop-wide amount per point.
void applyShopRate(Store& store);

} // namespace xmpos::members
