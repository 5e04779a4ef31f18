/*
 * The customer, supplier and employee windows on one TPartyForm base. Each constructor hands its
 * masterdefs definition to the base, which uses it to open and search the list. It also gives
 * setup a list maker, the texts, a ten-column grid and a wired quick search that runs before
 * export. One edit per field follows.
 */
#include "masterdata/ui/partyforms.h"

#include "masterdata/masterdefs.h"
#include "widgets/entertab.h"

#include <QLineEdit>

namespace xmpos {
namespace {

struct PartyColumn {
    const char* field;
    int width;
};

// Every column is plain text, titled by its field, at the given width.
QList<GridColumn> gridOf(std::initializer_list<PartyColumn> columns)
{
    QList<GridColumn> grid;
    for (const PartyColumn& c : columns)
        grid << GridColumn::text(c.field, c.width);
    return grid;
}

const QStringList kPartyEdits = {"编号", "名称", "电话", "传真", "地址", "邮编", "联系人", "开户银行", "帐号", "备注"};

} // namespace

TPartyForm::TPartyForm(AppWindows& app, const MasterDef& def, QWidget* parent) : TJcMdForm(app, parent), m_def(def) {}

// Qualified so the free helper is called, not this override.
void TPartyForm::openList() { xmpos::openList(list(), m_def); }

void TPartyForm::search() { searchList(list(), m_def, qkedit->text()); }

TKhzlForm::TKhzlForm(AppWindows& app, QWidget* parent) : TPartyForm(app, masterdefs::customers(), parent)
{
    setObjectName("TKhzlForm");
    // The lambda names customers() again because m_def is private to TPartyForm.
    setup([](Store& s) { return MasterList(s, masterdefs::customers().table); },
          {"客户资料", "客户浏览", "客户资料", "您是否确定要删除这笔客户资料记录吗?", "资料已保存!", "客户资料"},
          gridOf({{"编号", 70}, {"名称", 160}, {"电话", 100}, {"传真", 100}, {"地址", 160}, {"邮编", 60},
                  {"联系人", 70}, {"开户银行", 160}, {"帐号", 200}, {"备注", 160}}),
          QuickSearch::Wired, true);
    for (const QString& f : kPartyEdits)
        addEdit(f + ':', f);
}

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
    // Suppliers and employees turn Enter into Tab; customers do not.
    setEnterAsTab(this);
}

TygzlForm::TygzlForm(AppWindows& app, QWidget* parent) : TPartyForm(app, masterdefs::staff(), parent)
{
    setObjectName("TygzlForm");
    // The employee table has its own fields (姓名, 性别, 部门, 职务, 入职日期, 身份证号, 住址), so kPartyEdits does
    // not fit it.
    setup([](Store& s) { return MasterList(s, masterdefs::staff().table); },
          {"员工资料", "员工浏览", "员工资料", "您是否确定要删除这笔员工资料记录吗?", "资料已保存!", "员工资料"},
          gridOf({{"编号", 60}, {"姓名", 80}, {"性别", 40}, {"部门", 70}, {"职务", 70}, {"入职日期", 90},
                  {"身份证号", 160}, {"电话", 110}, {"住址", 180}, {"备注", 200}}),
          QuickSearch::Wired, true);
    // The edit order differs from the grid: 入职日期 comes before 职务 here, after it in the columns.
    for (const char* f : {"编号", "姓名", "性别", "部门", "入职日期", "职务", "电话", "身份证号", "住址", "备注"})
        addEdit(QString(f) + ':', f);
    setEnterAsTab(this);
}

} // namespace xmpos
