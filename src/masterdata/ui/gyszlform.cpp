/*
 * Sets up the supplier window on TPartyForm: a plain MasterList over masterdefs::suppliers().table
 * and ten grid columns. The quick search is wired to typing, a search runs before export, and
 * there is one detail edit per name in kPartyEdits.
 */
#include "masterdata/ui/gyszlform.h"

#include "masterdata/masterdefs.h"
#include "widgets/entertab.h"

namespace xmpos {

TGyszlForm::TGyszlForm(AppWindows& app, QWidget* parent) : TPartyForm(app, masterdefs::suppliers(), parent)
{
    setObjectName("TGyszlForm");
    setup([](Store& s) { return MasterList(s, masterdefs::suppliers().table); },
          {"供应商资料", "供应商浏览", "供应商资料", "您是否确定要删除这笔供应商资料记录吗?", "资料已保存!",
           "供应商资料"},
          gridOf({{"编号", 80}, {"名称", 150}, {"电话", 100}, {"传真", 100}, {"地址", 200}, {"邮编", 60},
                  {"联系人", 100}, {"开户银行", 150}, {"帐号", 150}, {"备注", 200}}),
          QuickSearch::Wired, true);
    for (const QString& f : kPartyEdits)
        addEdit(f + ':', f);
    setEnterAsTab(this);
}

} // namespace xmpos
