#pragma once
// The six kinds of document, as one table of data: every rule that differs
// by kind (tables, number prefix, counters, held list, repayments) reads it
// here instead of keeping its own copy. The schema, the commit, the entry
// windows and the record windows all read this one table; the texts the
// windows show for each kind sit beside the windows.

#include <QList>
#include <QString>
#include <QStringList>

namespace xmpos {

enum class DocKind { Sale, SaleReturn, Purchase, PurchaseReturn, Transfer, WriteOff };

struct DocumentKind {
    DocKind kind = DocKind::Sale;
    QString name;          // 销售, 销售退货, … for messages
    QString prefix;        // XS, XT, JH, JT, DB, BF
    QString working;       // the station's working lines
    QString held;          // held documents
    QString master;
    QString detail;
    QString repaymentTable; // salehk, …; empty where no money is owed
    QString owingParty;     // the master's 客户 / 供应商 column that owes or is owed; empty: none
    QString counterDate;   // djno column with the counter's day, yyyymmdd
    QString counter;       // djno column with the day's running number
    QString checkoutTag;   // spxs, saleth, sprk, rkth; empty: committed by its own window
    QString heldTag;       // tag of the held-document list
    QString pickerTag;     // tag of the product picker
    QString priceColumn;   // 售价 on the sale side, 进价 on the purchase side
    bool hasCost = false;  // lines carry 成本 (sale and sales return)

    // Held documents: the columns listed (number first), the column shown
    // beside the number, and the columns a recall copies back.
    QStringList heldListColumns;
    QString heldSecondColumn;
    QStringList recallColumns;
    // Header boxes a recall sets from the chosen list row.
    QString warehouseColumn; // into ck
    QString partyColumn;     // into gys; empty: none
    QString salespersonColumn; // into ywy; empty: none
    bool recallKeepsBoxWhenEmpty = false; // an empty value leaves the box as it was

    bool emptiesOnClose = false; // working lines are dropped when the window closes

    // Line entry and the printed note of the windows that type quantity and price.
    QString partyRequired; // a line needs the party box: 客户不能为空, …; empty: the kind has no party
    QString noteLayout;    // xsthd.fr3, rcd.fr3, …
    QString noteDataset;   // the layout's data band

    bool carriesDebt() const { return !repaymentTable.isEmpty(); }
};

const QList<DocumentKind>& documentKinds();
const DocumentKind& documentKind(DocKind kind);
// By the tag of the held-document list ("salegd", "rkthgd", …); nullptr when unknown.
const DocumentKind* documentKindByHeldTag(const QString& tag);
const DocumentKind* documentKindByPickerTag(const QString& tag);

} // namespace xmpos
