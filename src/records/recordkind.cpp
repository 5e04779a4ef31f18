#include "records/recordkind.h"

#include <QList>

namespace xmpos::records {
namespace {

const QStringList kDebtSums = {"单据金额", "折后金额", "欠款金额", "还款金额", "欠款余额", "合计数量"};

QList<RecordKind> buildKinds()
{
    QList<RecordKind> k;
    k << RecordKind{Kind::Sale,
                    "saleM",
                    "saleD",
                    "客户",
                    "salehk",
                    {"单据编号", "客户", "仓库名称", "工号"},
                    "客户",
                    {},
                    {"单据金额", "折后金额", "欠款金额", "还款金额", "欠款余额", "来款金额", "找回金额", "合计数量"}};
    k << RecordKind{Kind::SaleReturn, "salethM", "salethD", "客户", "salethhk",
                    {"单据编号", "客户", "仓库名称", "工号"}, "客户", {}, kDebtSums};
    k << RecordKind{Kind::Purchase, "purM", "purD", "供应商", "purhk",
                    {"单据编号", "供应商", "仓库名称", "工号"}, "供应商", {}, kDebtSums};
    k << RecordKind{Kind::PurchaseReturn, "purthM", "purthD", "供应商", "purthhk",
                    {"单据编号", "供应商", "仓库名称", "工号"}, "供应商", {}, kDebtSums};
    // Transfers and write-offs never carry a supplier; the keyword still
    // matches the column so that a document search finds what it always found.
    k << RecordKind{Kind::Transfer, "moveM", "moveD", {}, {},
                    {"单据编号", "供应商", "调入仓库", "调出仓库", "工号"}, {}, {"调出仓库", "调入仓库"},
                    {"单据金额", "合计数量"}, true};
    k << RecordKind{Kind::Scrap, "badM", "badD", {}, {}, {"单据编号", "供应商", "仓库名称", "工号"}, {}, {},
                    {"单据金额", "合计数量"}, true};
    return k;
}

} // namespace

const RecordKind& recordKind(Kind kind)
{
    static const QList<RecordKind> kinds = buildKinds();
    for (const RecordKind& k : kinds)
        if (k.kind == kind)
            return k;
    return kinds.first();
}

} // namespace xmpos::records
