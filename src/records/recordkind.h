#pragma once
// The six kinds of committed documents the record windows look back at:
// their master and line tables, the party they are owed by or owe to, and
// the columns their searches read. One table of data, one entry per kind.

#include <QString>
#include <QStringList>

namespace xmpos::records {

enum class Kind { Sale, SaleReturn, Purchase, PurchaseReturn, Transfer, Scrap };

struct RecordKind {
    Kind kind;
    QString master;         // saleM
    QString detail;         // saleD
    QString party;          // 客户 / 供应商; empty for transfers and scraps
    QString repaymentTable; // salehk; empty where no money is owed
    // Master columns the keyword is matched against in a document search.
    QStringList keywordColumns;
    // The master column the keyword filters in a line search.
    QString lineKeywordColumn;
    // Master columns carried into each line of a line search (transfers: the warehouses).
    QStringList masterColumnsOnLines;
    // Master columns the footer sums (欠款余额 is derived).
    QStringList masterSums;
    // The first list, before any search, is ordered by number (oldest first).
    bool firstListByNumber = false;

    bool carriesDebt() const { return !repaymentTable.isEmpty(); }
};

const RecordKind& recordKind(Kind kind);

// The name of the derived balance column of the master lists.
inline const QString kBalance = QStringLiteral("欠款余额");

} // namespace xmpos::records
