/*
 * Sets up the shared master-data form for the product unit list, with one 单位 column, quick search
 * shown and one edit; openList loads masterdefs::units.
 */
#include "masterdata/ui/spdwform.h"

#include "masterdata/ui/masterlistof.h"

namespace xmpos {

TSpdwForm::TSpdwForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("TSpdwForm");
    setup(masterListOf(masterdefs::units()),
          {"商品单位", "单位浏览", "商品单位", "您是否确定要删除这笔商品单位记录吗?", "资料已保存!", "商品单位资料"},
          {GridColumn::text("单位", 150, "商品单位")}, QuickSearch::Shown, false);
    addEdit("商品单位:", "单位");
}

void TSpdwForm::openList() { xmpos::openList(list(), masterdefs::units()); }

} // namespace xmpos
