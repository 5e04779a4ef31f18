#pragma once
// The parties the shop deals with: customers, suppliers and employees.

#include "masterdata/ui/jcmdform.h"

namespace xmpos {

struct MasterDef;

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

class TKhzlForm : public TPartyForm {
    Q_OBJECT
public:
    explicit TKhzlForm(AppWindows& app, QWidget* parent = nullptr);
};

class TGyszlForm : public TPartyForm {
    Q_OBJECT
public:
    explicit TGyszlForm(AppWindows& app, QWidget* parent = nullptr);
};

class TygzlForm : public TPartyForm {
    Q_OBJECT
public:
    explicit TygzlForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
