#pragma once
// What the customer, supplier and employee windows have in common.

#include "masterdata/ui/jcmdform.h"

#include <QStringList>

#include <initializer_list>

namespace xmpos {

struct MasterDef;

struct PartyColumn {
    const char* field;
    int width;
};

QList<GridColumn> gridOf(std::initializer_list<PartyColumn> columns);

extern const QStringList kPartyEdits;

// The three party windows differ only in their table and texts.
class TPartyForm : public TJcMdForm {
    Q_OBJECT
public:
    TPartyForm(AppWindows& app, const MasterDef& def, QWidget* parent);

protected:
    void openList() override;
    void search() override;

private:
    const MasterDef& m_def;
};

} // namespace xmpos
