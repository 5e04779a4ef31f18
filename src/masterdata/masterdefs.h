#pragma once
// The small master-data tables and the parties: which columns each window
// writes, how a row is named, the list each window opens and its quick search.

#include "masterdata/masterlist.h"

#include <QList>
#include <QPair>

namespace xmpos {

struct MasterDef {
    MasterTable table;
    QString listSql;   // the list a window opens
    QString select;    // the searched list: select ... where (1=1) <condition> <searchOrder>
    QList<QPair<QString, QString>> searchColumns; // (column, parameter); empty: no search
    QString searchOrder;
};

namespace masterdefs {
const MasterDef& categories(); // goodslb
const MasterDef& units();      // goodsdw
const MasterDef& warehouses(); // whouse
const MasterDef& customers();  // cust
const MasterDef& suppliers();  // gys
const MasterDef& staff();      // staff
} // namespace masterdefs

void openList(MasterList& list, const MasterDef& def);
// An empty text lists every row, in the Store's natural order.
void searchList(MasterList& list, const MasterDef& def, const QString& text);

} // namespace xmpos
