#include "records/recordkind.h"

#include <QList>

namespace xmpos::records {
namespace {

const QStringList kDebtSums = {"单据金额", "折后金额", "欠款金额", "还款金额", "欠款余额", "合计数量"};

// The searches of one kind; the storage comes from the kinds' table.
RecordKind make(DocKind kind, const QStringList& keywordColumns, const QString& lineKeywordColumn,
                const QStringList& masterColumnsOnLines, const QStringList& masterSums, bool firstListByNumber = false)
{
    const DocumentKind& d = documentKind(kind);
    return RecordKind{kind,           d.master,           d.detail,    d.owingParty,     d.repaymentTable,
                      keywordColumns, lineKeywordColumn, masterColumnsOnLines, masterSums, firstListByNumber};
}

QList<RecordKind> buildKinds()
{
    QList<RecordKind> k;
    k << make(DocKind::Sale, {"单据编号", "客户", "仓库名称", "工号"}, "客户", {},
              {"单据金额", "折后金额", "欠款金额", "还款金额", "欠款余额", "来款金额", "找回金额", "合计数量"});
    k << make(DocKind::SaleReturn, {"单据编号", "客户", "仓库名称", "工号"}, "客户", {}, kDebtSums);
    k << make(DocKind::Purchase, {"单据编号", "供应商", "仓库名称", "工号"}, "供应商", {}, kDebtSums);
    k << make(DocKind::PurchaseReturn, {"单据编号", "供应商", "仓库名称", "工号"}, "供应商", {}, kDebtSums);
    // Transfers and write-offs never carry a supplier; the keyword still
    // matches the column so that a document search finds what it always found.
    k << make(DocKind::Transfer, {"单据编号", "供应商", "调入仓库", "调出仓库", "工号"}, {}, {"调出仓库", "调入仓库"},
              {"单据金额", "合计数量"}, true);
    k << make(DocKind::WriteOff, {"单据编号", "供应商", "仓库名称", "工号"}, {}, {}, {"单据金额", "合计数量"}, true);
    return k;
}

} // namespace

const RecordKind& recordKind(DocKind kind)
{
    static const QList<RecordKind> kinds = buildKinds();
    for (const RecordKind& k : kinds)
        if (k.kind == kind)
            return k;
    return kinds.first();
}

} // namespace xmpos::records
