/*
 * Three one-table lookup windows (categories, units, warehouses) set up on TJcMdForm with their
 * texts, columns and detail edits. Each opens its list through the free openList helper with its
 * own definition.
 */
#include "masterdata/ui/lookupforms.h"

#include "masterdata/masterdefs.h"
#include "widgets/entertab.h"

namespace xmpos {
namespace {

// The lambda keeps def by reference, so the definition must outlive every later call that makes
// the list.
std::function<MasterList(Store&)> listOf(const MasterDef& def)
{
    return [&def](Store& store) { return MasterList(store, def.table); };
}

} // namespace

TSplbForm::TSplbForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("TSplbForm");
    // Categories hide the quick search; units and warehouses show it but do not override search.
    setup(listOf(masterdefs::categories()),
          {"商品类别", "类别浏览", "商品类别", "您是否确定要删除这笔商品类别记录吗?", "资料已保存!", "商品类别资料"},
          {GridColumn::text("分类", 150, "商品类别")}, QuickSearch::Hidden, false);
    addEdit("商品类别：", "分类");
}

// The xmpos:: qualifier reaches the free helper; unqualified, the name would find this member.
void TSplbForm::openList() { xmpos::openList(list(), masterdefs::categories()); }

TSpdwForm::TSpdwForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("TSpdwForm");
    setup(listOf(masterdefs::units()),
          {"商品单位", "单位浏览", "商品单位", "您是否确定要删除这笔商品单位记录吗?", "资料已保存!", "商品单位资料"},
          {GridColumn::text("单位", 150, "商品单位")}, QuickSearch::Shown, false);
    addEdit("商品单位:", "单位");
}

void TSpdwForm::openList() { xmpos::openList(list(), masterdefs::units()); }

TCkzlForm::TCkzlForm(AppWindows& app, QWidget* parent) : TJcMdForm(app, parent)
{
    setObjectName("TCkzlForm");
    setup(listOf(masterdefs::warehouses()),
          {"仓库资料", "仓库浏览", "仓库资料", "您是否确定要删除这笔仓库资料记录吗?", "资料已保存", "仓库资料"},
          {GridColumn::text("仓库编号", 80), GridColumn::text("仓库名称", 160), GridColumn::text("负责人", 80),
           GridColumn::text("地点", 300)},
          QuickSearch::Shown, false);
    addEdit("仓库编号:", "仓库编号");
    addEdit("仓库名称:", "仓库名称");
    addEdit("负责人:", "负责人");
    addEdit("地点:", "地点");
    // Only the warehouse window turns Enter into Tab, after all four edits exist.
    setEnterAsTab(this);
}

void TCkzlForm::openList() { xmpos::openList(list(), masterdefs::warehouses()); }

} // namespace xmpos
