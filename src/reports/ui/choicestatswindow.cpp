/*
 * A statistics window with a date period and two radio buttons. A click on either button, the run
 * action or printing reruns the subclass's query and keeps its rows for the grid and the printout.
 */
#include "reports/ui/choicestatswindow.h"

#include "widgets/sumgrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xmpos {

ChoiceStatsWindow::ChoiceStatsWindow(AppWindows& app, const QString& caption, const QString& choiceName,
                                     const QString& first, const QString& second, QWidget* parent)
    : StatsWindow(app, caption, true, parent)
{
    addPeriodInputs();
    m_box = new QGroupBox(this);
    m_box->setObjectName(choiceName);
    m_group = new QButtonGroup(this);
    auto* row = new QHBoxLayout(m_box);
    // Button ids 0 and 1 follow first and second, and each object name is choiceName followed by
    // its id.
    int id = 0;
    for (const QString& text : {first, second}) {
        auto* b = new QRadioButton(text, m_box);
        b->setObjectName(QString("%1%2").arg(choiceName).arg(id));
        m_group->addButton(b, id++);
        row->addWidget(b);
    }
    m_group->button(0)->setChecked(true);
    inputRow()->addWidget(m_box);
    addButtons();
    m_grid = new SumGrid(this);
    m_grid->setObjectName("DBGridEh1");
    body()->addWidget(m_grid);
    // Choosing reruns at once with the dates as they stand.
    connect(m_group, &QButtonGroup::idClicked, this, [this] { runQuery(); });
}

// With no button checked, checkedId is −1, which reads as 0 just like the first button.
int ChoiceStatsWindow::chosen() const { return m_group->checkedId() == 1 ? 1 : 0; }

bool ChoiceStatsWindow::runQuery()
{
    reports::Period period;
    if (!readPeriod(period))
        return false;
    // The choice is read here, on the window thread, so the query lambda never touches the
    // widgets.
    const int choice = chosen();
    auto rows = computeRows(m_grid, [&](Store& s) { return query(s, period, choice); });
    if (!rows)
        return false;
    // A failed run keeps the previous result.
    m_result = rows;
    return true;
}

QList<QVariantMap> ChoiceStatsWindow::rows() const { return m_result ? m_result->all() : QList<QVariantMap>(); }

void ChoiceStatsWindow::print()
{
    // Printing reruns first, so the printout follows the period and the choice as they now stand.
    if (runQuery())
        preview([this] { return report(); });
}

} // namespace xmpos
