/*
 * Holds the name-filtered list base and its two lists: the recorded shift handovers and the login
 * log. The base wires a name edit and an employee picker so that any change to the edit's text
 * reruns query() with that text and refills the grid. The handover list sums its seven money
 * columns in the footer. The login list also runs once on its first showing.
 */
#include "reports/ui/shiftqueryforms.h"

#include "reports/shiftqueries.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace xmpos {

NameQueryWindow::NameQueryWindow(AppWindows& app, const QString& caption, const QString& label, QWidget* parent)
    : StatsWindow(app, caption, false, parent)
{
    m_syedit = new QLineEdit(this);
    m_syedit->setObjectName("syedit");
    m_syedit->setMaximumWidth(140);
    m_ssy = new QComboBox(this);
    m_ssy->setObjectName("ssy");
    m_ssy->setFocusPolicy(Qt::ClickFocus);
    m_ssy->setMinimumWidth(140);
    inputRow()->addWidget(new QLabel(label, this));
    inputRow()->addWidget(m_syedit);
    inputRow()->addWidget(m_ssy);
    addButtons();
    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    body()->addWidget(m_grid);

    // Only the picked item's data, its 姓名, is written; through textChanged this reruns the query.
    connect(m_ssy, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            m_syedit->setText(m_ssy->itemData(i).toString());
    });
    connect(m_syedit, &QLineEdit::textChanged, this, [this] { runQuery(); });
}

bool NameQueryWindow::runQuery()
{
    return guarded([&] { m_grid->setRows(query(m_syedit->text())); });
}

void NameQueryWindow::showEvent(QShowEvent* event)
{
    StatsWindow::showEvent(event);
    guarded([this] {
        // The picker is rebuilt with its signals blocked and ends with nothing picked, so the name
        // edit is left as typed.
        const QSignalBlocker block(m_ssy);
        m_ssy->clear();
        for (const QVariantMap& s : reports::staffChoices(store()))
            m_ssy->addItem(s.value("名称").toString(), s.value("姓名"));
        m_ssy->setCurrentIndex(-1);
    });
    m_syedit->setFocus();
}

TjbcxForm::TjbcxForm(AppWindows& app, QWidget* parent)
    : NameQueryWindow(app, QStringLiteral("交班情况查询"), QStringLiteral("收银员："), parent)
{
    QList<GridColumn> columns = {GridColumn::text("工号", 100), GridColumn::text("姓名", 100),
                                 GridColumn::text("日期", 100), GridColumn::text("上班时间", 80),
                                 GridColumn::text("下班时间", 80).withFooter(QStringLiteral("合计："))};
    // Each of the seven money columns is summed into the footer, beside the 合计： label under 下班时间.
    for (const char* f : {"销售金额", "来款现金", "销售找零", "客户欠款", "退货金额", "退货欠款", "交班现金"})
        columns << GridColumn::money(f, 80).withSum();
    m_grid->setColumns(columns);
}

QList<QVariantMap> TjbcxForm::query(const QString& name) { return reports::queryShifts(store(), name); }

TDlLocForm::TDlLocForm(AppWindows& app, QWidget* parent)
    : NameQueryWindow(app, QStringLiteral("员工登录系统查询"), QStringLiteral("员工："), parent)
{
    m_grid->setColumns(
        {GridColumn::text("工号", 100), GridColumn::text("姓名", 100), GridColumn::text("登录时间", 200)});
}

QList<QVariantMap> TDlLocForm::query(const QString& name) { return reports::queryLogins(store(), name); }

void TDlLocForm::showEvent(QShowEvent* event)
{
    NameQueryWindow::showEvent(event);
    // m_listed becomes true only after a run succeeds. A failed first run is therefore tried again
    // on the next showing, while later showings leave the list as it stands.
    if (!m_listed)
        m_listed = runQuery();
}

} // namespace xmpos
