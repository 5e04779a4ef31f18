/*
 * A window that books a party's repayment and lists that party's repayment rows. Typing or picking
 * a party in the kh box refreshes the owed figure through partyTotal and the grid through
 * repaymentRows. The drop-down menu is rebuilt from the debtors each time it opens. hkbtnClick
 * passes the party and the typed amount to applyRepayment; on success it reloads the grid, runs
 * the afterRun callback set by handOver, reports completion and shows the new total. Each Store
 * call here runs inside guarded.
 */
#include "records/ui/hkform.h"

#include "store/numbers.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace xmpos {

Thkform::Thkform(AppWindows& app, const HkSetup& setup, QWidget* parent)
    : PosWindow(app, parent), m_setup(setup), m_kind(records::recordKind(setup.kind))
{
    setWindowTitle(setup.caption);
    setFixedSize(560, 440);

    m_partyLabel = new QLabel(setup.partyLabel, this);
    m_partyLabel->setObjectName("partyLabel");
    m_kh = new QLineEdit(this);
    m_kh->setObjectName("kh");
    m_skh = new QToolButton(this);
    m_skh->setObjectName("skh");
    m_skh->setText("▼");
    m_skh->setPopupMode(QToolButton::InstantPopup);
    m_skh->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(m_skh);
    m_skh->setMenu(menu);
    // The menu is cleared and refilled on each opening, so it lists only the parties whose
    // documents still carry a debt at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const QString& p : debtorNames())
            menu->addAction(p, this, [this, p] { skhClick(p); });
    });
    m_qkje = new QLineEdit(this);
    m_qkje->setObjectName("qkje");
    m_qkje->setReadOnly(true);
    m_qkje->setFocusPolicy(Qt::NoFocus);
    m_hkje = new QLineEdit(this);
    m_hkje->setObjectName("hkje");
    m_hkbtn = new QPushButton("还款 PageDown", this);
    m_hkbtn->setObjectName("hkbtn");
    m_close = new QPushButton("关闭 Esc", this);
    m_close->setObjectName("BitBtn2");
    m_gridLabel = new QLabel(setup.gridLabel, this);
    m_gridLabel->setObjectName("gridLabel");
    m_grid = new SumGrid(this);
    m_grid->setObjectName("hkgrid");
    // Narrow enough that 时间 is in view in the fixed window.
    m_grid->setColumns({GridColumn::text("单据编号", 110).withFooter("合计："), GridColumn::money("还款金额", 72).withSum(),
                        GridColumn::text("工号", 40), GridColumn::text("日期", 78), GridColumn::text("时间", 62)});
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* form = new QGridLayout;
    form->addWidget(m_partyLabel, 0, 0);
    form->addWidget(m_kh, 0, 1);
    form->addWidget(m_skh, 0, 2);
    form->addWidget(new QLabel("欠款金额：", this), 1, 0);
    form->addWidget(m_qkje, 1, 1);
    form->addWidget(new QLabel("还款金额：", this), 2, 0);
    form->addWidget(m_hkje, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_hkbtn);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_gridLabel);
    layout->addWidget(m_grid, 1);

    connect(m_kh, &QLineEdit::textChanged, this, [this] { RefreshDebtor(); });
    connect(m_hkbtn, &QPushButton::clicked, this, [this] { hkbtnClick(); });
    connect(m_close, &QPushButton::clicked, this, &Thkform::reject);
    // With pageDownAnywhere the key goes through bindKey; otherwise the event filter reacts only
    // to PageDown presses delivered to the repay button itself.
    if (setup.pageDownAnywhere)
        bindKey(Qt::Key_PageDown, m_hkbtn);
    else
        m_hkbtn->installEventFilter(this);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

bool Thkform::eventFilter(QObject* watched, QEvent* event)
{
    // PageDown on the button is consumed and turned into a click, so it books the repayment; every
    // other event goes on to PosWindow.
    if (watched == m_hkbtn && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_PageDown) {
        m_hkbtn->click();
        return true;
    }
    return PosWindow::eventFilter(watched, event);
}

// Setting the party first lets its textChanged refresh run, and the handed total is written
// afterwards, so the caller's figure is the one shown.
void Thkform::handOver(const QString& party, double total, std::function<void()> afterRun)
{
    m_afterRun = std::move(afterRun);
    m_kh->setText(party);
    m_qkje->setText(formatPlain(total));
}

void Thkform::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The rows are reloaded and the amount box emptied on every showing, so a reopened window
    // keeps no old amount.
    loadRows();
    m_hkje->clear();
    m_hkje->setFocus();
}

QStringList Thkform::debtorNames()
{
    QStringList names;
    guarded([&] {
        for (const records::Debtor& d : records::debtors(store(), m_kind))
            names << d.party;
    });
    return names;
}

void Thkform::skhClick(const QString& party)
{
    // Picking the name already in the box changes no text: refresh anyway.
    if (m_kh->text() == party)
        RefreshDebtor();
    else
        m_kh->setText(party);
}

void Thkform::RefreshDebtor()
{
    showTotal();
    loadRows();
}

// A party with no document keeps the text that was there.
void Thkform::showTotal()
{
    guarded([&] {
        if (const std::optional<double> total = records::partyTotal(store(), m_kind, m_kh->text()))
            m_qkje->setText(formatPlain(*total));
    });
}

void Thkform::loadRows()
{
    guarded([&] { m_grid->setRows(records::repaymentRows(store(), m_kind, m_kh->text())); });
}

bool Thkform::hkbtnClick()
{
    records::RepaymentResult result;
    // When guarded reports failure, the method returns false at once and leaves the boxes as they
    // are.
    if (!guarded([&] {
            result = records::applyRepayment(store(), m_kind, m_kh->text(), m_hkje->text(), ctx().session().operatorId,
                                             ctx().clock());
        }))
        return false;
    // A refused amount is reported and then selected so the operator can retype it; for these
    // statuses applyRepayment returns before opening its transaction.
    if (!result.ok()) {
        messages::show(this, result.message);
        m_hkje->setFocus();
        m_hkje->selectAll();
        return false;
    }
    // After a booking the grid is reloaded before the callback runs and the message shows. The
    // owed total is refreshed afterwards, and the amount box is cleared for the next entry.
    loadRows();
    if (m_afterRun)
        m_afterRun();
    messages::show(this, "还款操作完成!");
    showTotal();
    m_hkje->clear();
    return true;
}

} // namespace xmpos
