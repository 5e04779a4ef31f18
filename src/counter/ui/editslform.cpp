/*
 * Dialog that sets the quantity of the sale screen's current line. prepare binds it to a sale
 * window and reparents it there, and open adds a modal run. Without a bound window, confirm does
 * nothing. On each showing the edit is emptied and focused. confirm parses the text and checks the
 * quantity range. It then checks that the resulting line amount is sane before writing through
 * setSaleLineQuantity and reloading the sale's lines. The dialog closes only after the write
 * succeeds.
 */
#include "counter/ui/editslform.h"

#include "counter/sale.h"
#include "counter/ui/spxsform.h"
#include "store/numbers.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

TeditslForm::TeditslForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TeditslForm");
    setWindowTitle("修改销售数量");
    auto* layout = new QVBoxLayout(this);
    sledit = new QLineEdit(this);
    sledit->setObjectName("sledit");
    layout->addWidget(new QLabel("销售数量：", this));
    layout->addWidget(sledit);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("确定Enter", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("关闭Esc", this);
    BitBtn2->setObjectName("BitBtn2");
    // The close button takes no focus, so Enter-as-Tab moves between the edit and 确定 only.
    BitBtn2->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_Escape, BitBtn2);
    setEnterAsTab(this);
}

void TeditslForm::prepare(Tspxsform& sale)
{
    m_sale = &sale;
    // Passing the current window flags keeps the dialog a separate window after reparenting,
    // instead of turning it into a child widget.
    if (parentWidget() != &sale)
        setParent(&sale, windowFlags());
}

void TeditslForm::open(Tspxsform& sale)
{
    prepare(sale);
    exec();
}

void TeditslForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    sledit->clear();
    sledit->setFocus();
}

void TeditslForm::confirm()
{
    // m_sale is a QPointer, so it reads null when prepare never ran or the sale window was
    // destroyed.
    if (!m_sale)
        return;
    bool ok = false;
    const double quantity = parseAmount(sledit->text(), &ok);
    // One of three messages is chosen. Text that is not a number at all gets the first. A parsed
    // amount outside the quantity range gets the second. A number that parseAmount rejected gets
    // the third.
    if (!ok || !isWithin(quantity, Figure::Quantity)) {
        bool number = false;
        parseNumber(sledit->text(), &number);
        messages::error(this, !number ? QString("%1不是有效的数值。").arg(quotedEntry(sledit->text()))
                              : ok    ? figureRefusal("数量", sledit->text(), Figure::Quantity)
                                      : amountRefusal(sledit->text()));
        sledit->setFocus();
        sledit->selectAll();
        return;
    }
    const qint64 line = m_sale->currentLineId();
    // With no current line in the sale, the dialog closes without any change.
    if (line < 0) {
        reject();
        return;
    }
    const QVariantMap current = m_sale->currentLine();
    // This is the amount the line will get, for example 3 × 2.5 × 0.9 = 6.75. It is refused before
    // anything is written.
    if (!isSaneAmount(quantity * current.value("售价").toDouble() * current.value("折扣").toDouble())) {
        messages::error(this, "这一行的金额超出范围，请检查数量！");
        sledit->setFocus();
        sledit->selectAll();
        return;
    }
    // If the write or the reload fails, the dialog stays open with the typed text.
    if (!guarded([&] {
            setSaleLineQuantity(store(), line, quantity);
            m_sale->reloadLines();
        }))
        return;
    accept();
}

} // namespace xmpos
