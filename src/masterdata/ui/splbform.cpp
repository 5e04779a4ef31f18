/*
 * Sets up the shared master-data form for product categories, with one 分类 column, quick search
 * hidden and one edit; openList loads masterdefs::categories into the list.
 */
#include "masterdata/ui/splbform.h"

#include "masterdata/ui/masterlistof.h"

namespace xmpos {

TSplbForm::TSplbForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("TSplbForm");
    setup(masterListOf(masterdefs::categories()),
          {"商品类别", "类别浏览", "商品类别", "您是否确定要删除这笔商品类别记录吗?", "资料已保存!", "商品类别资料"},
          {GridColumn::text("分类", 150, "商品类别")}, QuickSearch::Hidden, false);
    addEdit("商品类别：", "分类");
}

void TSplbForm::openList() { xmpos::openList(list(), masterdefs::categories()); }

} // namespace xmpos
