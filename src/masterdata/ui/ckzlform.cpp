/*
 * Sets up the warehouse window on the shared TJcMdForm frame. The list comes from
 * masterdefs::warehouses(), with four grid columns, no search before export, and one detail edit
 * per column.
 */
#include "masterdata/ui/ckzlform.h"

#include "masterdata/ui/masterlistof.h"
#include "widgets/entertab.h"

namespace xmpos {

TCkzlForm::TCkzlForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("TCkzlForm");
    // Shown is not Wired: the quick-search strip is visible, but typing in it runs no search,
    // because only Wired reacts to text changes.
    setup(masterListOf(masterdefs::warehouses()),
          {"仓库资料", "仓库浏览", "仓库资料", "您是否确定要删除这笔仓库资料记录吗?", "资料已保存", "仓库资料"},
          {GridColumn::text("仓库编号", 80), GridColumn::text("仓库名称", 160), GridColumn::text("负责人", 80),
           GridColumn::text("地点", 300)},
          QuickSearch::Shown, false);
    addEdit("仓库编号:", "仓库编号");
    addEdit("仓库名称:", "仓库名称");
    addEdit("负责人:", "负责人");
    addEdit("地点:", "地点");
    setEnterAsTab(this);
}

void TCkzlForm::openList() { xmpos::openList(list(), masterdefs::warehouses()); }

} // namespace xmpos
