/*
 * Sets up the staff window on the shared party form: the staff table as its list, its captions and
 * delete prompt, a ten-column grid with column widths, and one labelled edit per field.
 */
#include "masterdata/ui/ygzlform.h"

#include "masterdata/masterdefs.h"
#include "widgets/entertab.h"

namespace xmpos {

TygzlForm::TygzlForm(AppWindows& app, QWidget* parent) : TPartyForm(app, masterdefs::staff(), parent)
{
    setObjectName("TygzlForm");
    setup([](Store& s) { return MasterList(s, masterdefs::staff().table); },
          {"员工资料", "员工浏览", "员工资料", "您是否确定要删除这笔员工资料记录吗?", "资料已保存!", "员工资料"},
          gridOf({{"编号", 60}, {"姓名", 80}, {"性别", 40}, {"部门", 70}, {"职务", 70}, {"入职日期", 90},
                  {"身份证号", 160}, {"电话", 110}, {"住址", 180}, {"备注", 200}}),
          QuickSearch::Wired, true);
    // The edits follow their own order, which differs from the grid's: 入职日期 comes before 职务, and
    // 电话 before 身份证号.
    for (const char* f : {"编号", "姓名", "性别", "部门", "入职日期", "职务", "电话", "身份证号", "住址", "备注"})
        addEdit(QString(f) + ':', f);
    setEnterAsTab(this);
}

} // namespace xmpos
