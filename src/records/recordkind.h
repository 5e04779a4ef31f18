#pragma once
// How the record windows search the committed documents of each kind: the
// columns their searches read and sum. The tables, the party and the
// repayment table come from the one table of document kinds.

#include "store/documentkind.h"

#include <QString>
#include <QStringList>

namespace xmpos::records {

struct RecordKind {
    DocKind kind;
    QString master;         // saleM
    QString detail;         // saleD
    QString party;          // 客户 / 供应商; empty for transfers and write-offs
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

const RecordKind& recordKind(DocKind kind);

// The name of the derived balance column of the master lists.
inline const QString kBalance = QStringLiteral("欠款余额");

} // namespace xmpos::records
