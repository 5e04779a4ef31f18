/*
 * Provides the shared base for name-filtered lists: a name edit, an employee picker and a grid.
 * Picking an employee writes that item's stored 姓名 into the edit. Every change to the edit's text
 * reruns the subclass's query with that text, so typing reruns it on each keystroke. Showing the
 * window reloads the picker from the store.
 */
#include "reports/ui/namequerywindow.h"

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

    // A negative index is ignored. The item's data, not its displayed 名称, becomes the edit's text.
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
        // Signals stay blocked while the picker is cleared and refilled. Index -1 leaves no
        // employee picked, and the edit keeps its text.
        const QSignalBlocker block(m_ssy);
        m_ssy->clear();
        for (const QVariantMap& s : reports::staffChoices(store()))
            m_ssy->addItem(s.value("名称").toString(), s.value("姓名"));
        m_ssy->setCurrentIndex(-1);
    });
    m_syedit->setFocus();
}

} // namespace xmpos
