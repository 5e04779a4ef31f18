#pragma once
// Repayments of what a party owes on documents (or is owed): an amount is
// spread over the party's unpaid documents, oldest first, raising each one's
// 还款金额 and writing one repayment row per document touched.

#include "records/recordkind.h"
#include "store/store.h"

#include <QList>
#include <QString>
#include <optional>

namespace xmpos {
class Clock;
}

namespace xmpos::records {

struct Debtor {
    QString party;
    double total = 0; // negative: what the party's documents still carry
};

// Every party whose documents together still carry a debt, by name.
QList<Debtor> debtors(Store& store, const RecordKind& k);
// The party's repayment rows.
QList<QVariantMap> repaymentRows(Store& store, const RecordKind& k, const QString& party);

struct Booking {
    QString number;
    double amount = 0;
};

struct RepaymentResult {
    enum class Status { Booked, Empty, NotANumber, NotPositive, NotWholeFen, MoreThanOwed };
    Status status = Status::Booked;
    QString message;       // why nothing was written
    double openTotal = 0;  // what the party owed before the run (positive)
    QList<Booking> booked; // one per document touched, oldest first

    bool ok() const { return status == Status::Booked; }
};

// Books amountText for the party, oldest document first, as one change: a
// failure of the Store part-way leaves nothing booked. An empty or
// non-numeric amount, one beyond a price's ceiling, one of zero or less (a
// repayment never raises a debt), one with a fraction of a fen, or one
// larger than all the party owes, writes nothing.
RepaymentResult applyRepayment(Store& store, const RecordKind& k, const QString& party, const QString& amountText,
                               const QString& operatorId, const Clock& clock);

} // namespace xmpos::records
