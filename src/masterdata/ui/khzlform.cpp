/*
 * Builds the customer window on TPartyForm with the customers definition: ten text columns, a
 * wired quick search that also runs before export, and one labelled edit per party field.
 */
#include "masterdata/ui/khzlform.h"

#include "masterdata/masterdefs.h"

namespace xmpos {

TKhzlForm::TKhzlForm(AppWindows& app, QWidget* parent) : TPartyForm(app, masterdefs::customers(), parent)
{
    setObjectName("TKhzlForm");
    setup([](Store& s) { return MasterList(s, masterdefs::customers().table); },
          {"客户资料", "客户浏览", "客户资料", "您是否确定要删除这笔客户资料记录吗?", "资料已保存!", "客户资料"},
          gridOf({{"编号", 70}, {"名称", 160}, {"电话", 100}, {"传真", 100}, {"地址", 160}, {"邮编", 60},
                  {"联系人", 70}, {"开户银行", 160}, {"帐号", 200}, {"备注", 160}}),
          QuickSearch::Wired, true);
    // Each label is the field name plus a colon, in the same order as the grid columns.
    for (const QString& f : kPartyEdits)
        addEdit(f + ':', f);
}

} // namespace xmpos
