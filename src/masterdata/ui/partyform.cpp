/*
 * The party windows' shared base. gridOf turns field/width pairs into text columns, kPartyEdits
 * names the ten detail fields, and TPartyForm opens and searches through the definition it keeps.
 */
#include "masterdata/ui/partyform.h"

#include "masterdata/masterdefs.h"

#include <QLineEdit>

namespace xmpos {

QList<GridColumn> gridOf(std::initializer_list<PartyColumn> columns)
{
    QList<GridColumn> grid;
    for (const PartyColumn& c : columns)
        grid << GridColumn::text(c.field, c.width);
    return grid;
}

const QStringList kPartyEdits = {"编号", "名称", "电话", "传真", "地址", "邮编", "联系人", "开户银行", "帐号", "备注"};

// m_def is a reference, so the definition must outlive the window.
TPartyForm::TPartyForm(AppWindows& app, const MasterDef& def, QWidget* parent) : TJcMdForm(app, parent), m_def(def) {}

void TPartyForm::openList() { xmpos::openList(list(), m_def); }

// The quick-search text goes to searchList as typed.
void TPartyForm::search() { searchList(list(), m_def, qkedit->text()); }

} // namespace xmpos
