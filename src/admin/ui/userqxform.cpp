/*
 * Shows every operator's permissions as check boxes and saves only the rows that were edited. Each
 * edit in the grid model adds its row index to m_changed. BitBtn1Click collects those rows, saves
 * them through admin::savePermissions and reloads, and the reload empties m_changed. reject offers
 * to save pending edits before the window closes.
 */
#include "admin/ui/userqxform.h"

#include "admin/permissions.h"
#include "admin/ui/adminguard.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QHBoxLayout>
#include <tuple>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// Longer headings get wider columns; any other permission column is 80 wide.
int permissionWidth(const QString& column)
{
    if (column == "销售退货记录" || column == "采购退货记录")
        return 100;
    if (column == "商品采购" || column == "采购记录" || column == "采购退货")
        return 75;
    return 80;
}

} // namespace

TuserqxForm::TuserqxForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setWindowTitle("用户权限设置");
    resize(1000, 600);

    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    QList<GridColumn> columns = {GridColumn::text("工号", 70), GridColumn::text("姓名", 80),
                                 GridColumn::text("职务", 80)};
    // One editable check column for each permission that admin::permissionColumns lists, in its
    // order, after the three fixed text columns; the member permission column comes last.
    for (const QString& p : admin::permissionColumns())
        columns << GridColumn::check(p, permissionWidth(p)).makeEditable();
    columns << GridColumn::check(admin::kMemberPermission, 80).makeEditable();
    m_grid->setColumns(columns);
    // Indices go into a set, so a row edited twice is saved once; the indices hold only until the
    // next reload replaces the rows.
    connect(m_grid->model(), &RowsModel::edited, this, [this](int row, const QString&, const QVariant&) {
        m_changed.insert(row);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    std::tie(m_ok, m_close) = addOkClose(buttons, [this] { BitBtn1Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    setEnterAsTab(this);
}

void TuserqxForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Each showing reads the permissions from the Store again and empties m_changed.
    reload();
    m_grid->view()->setFocus();
}

void TuserqxForm::reload()
{
    guarded([&] { m_grid->setRows(admin::permissionRows(store())); });
    m_changed.clear();
}

bool TuserqxForm::BitBtn1Click()
{
    if (!admin::mayAdminister(ctx(), this))
        return false;
    QList<QVariantMap> rows;
    for (int row : std::as_const(m_changed))
        rows << m_grid->model()->row(row);
    admin::Outcome outcome;
    // When guarded returns false nothing is reported as saved and m_changed keeps its rows, so the
    // same save can be tried again.
    if (!guarded([&] { outcome = admin::savePermissions(store(), rows); }))
        return false;
    if (!outcome.ok()) {
        for (const QString& m : outcome.messages)
            messages::warn(this, m);
        return false;
    }
    messages::show(this, "资料已经保存!");
    // reload clears m_changed and replaces the rows, so the cursor row is noted first and put back
    // afterwards.
    const int current = m_grid->currentRow();
    reload();
    m_grid->setCurrentRow(current);
    return true;
}

// Ticks are not lost by closing the window: the operator decides.
void TuserqxForm::reject()
{
    // Closing goes ahead when nothing changed, when the operator declines to save, or when the
    // save succeeds; only a failed save keeps the window open.
    if (hasPendingChanges() && messages::ask(this, "权限已修改但还没有保存，是否保存?") && !BitBtn1Click())
        return;
    m_changed.clear();
    PosWindow::reject();
}

} // namespace xmpos
