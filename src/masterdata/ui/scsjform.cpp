/*
 * Builds a dialog that takes three multipliers of the purchase price, plus optional category and
 * maker filters, and hands them to pricegen. On each show, the two pick lists are refilled from
 * the Store, and clicking an item copies its text into the matching filter edit. The confirm
 * button gathers the five edits into a pricegen::Request and lets pricegen::check refuse it with a
 * message and the box to correct. Only after that does it run pricegen::generate, keeping its
 * count for lastPriced.
 */
#include "masterdata/ui/scsjform.h"

#include "masterdata/pricegen.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

TScsjForm::TScsjForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TScsjForm");
    setWindowTitle("自动生成商品销售价格");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("自动生成商品 售价、会员价、批发价：", this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);

    auto* prices = new QGridLayout;
    // Each row puts the caption, the edit and the fixed "X 进价" label in grid columns 0, 1 and 2;
    // rows 0, 1 and 2 hold the retail, member and wholesale multipliers.
    auto multiplier = [&](int row, const char* name, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        prices->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
        prices->addWidget(edit, row, 1);
        prices->addWidget(new QLabel("X 进价", this), row, 2);
        return edit;
    };
    sjedit = multiplier(0, "sjedit", "售  价 =");
    hyedit = multiplier(1, "hyedit", "会员价 =");
    pfedit = multiplier(2, "pfedit", "批发价 =");
    layout->addLayout(prices);

    layout->addWidget(new QLabel("按条件生成：", this));
    auto* conditions = new QGridLayout;
    lbedit = new QLineEdit(this);
    lbedit->setObjectName("lbedit");
    slb = new QListWidget(this);
    slb->setObjectName("slb");
    cjEdit = new QLineEdit(this);
    cjEdit->setObjectName("cjEdit");
    scj = new QListWidget(this);
    scj->setObjectName("scj");
    // ClickFocus keeps both lists out of the Tab order, so keyboard movement goes from edit to
    // edit and skips the lists.
    for (QListWidget* list : {slb, scj}) {
        list->setMaximumHeight(120);
        list->setFocusPolicy(Qt::ClickFocus);
    }
    conditions->addWidget(new QLabel("商品类别：", this), 0, 0, Qt::AlignRight);
    conditions->addWidget(lbedit, 0, 1);
    conditions->addWidget(slb, 1, 1);
    conditions->addWidget(new QLabel("生产厂家：", this), 2, 0, Qt::AlignRight);
    conditions->addWidget(cjEdit, 2, 1);
    conditions->addWidget(scj, 3, 1);
    layout->addLayout(conditions);

    Label11 = new QLabel("说明：如不选择条件，则自动更新全部商品的价格。", this);
    Label11->setObjectName("Label11");
    layout->addWidget(Label11);

    auto* bar = new QHBoxLayout;
    BitBtn1 = new QPushButton("确定 F2", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("关闭 Esc", this);
    BitBtn2->setObjectName("BitBtn2");
    bar->addWidget(BitBtn1);
    bar->addWidget(BitBtn2);
    layout->addLayout(bar);

    // A click only copies text into the edit; the Request reads the edits, so a hand-typed name
    // works the same as a picked one.
    connect(slb, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { lbedit->setText(item->text()); });
    connect(scj, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { cjEdit->setText(item->text()); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Closing rejects the dialog and leaves m_priced as it was.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, BitBtn1);
    bindKey(Qt::Key_Escape, BitBtn2);
    setEnterAsTab(this);
}

void TScsjForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // The lists are rebuilt on every show, so categories and makers added since the last opening
    // appear; clearing first keeps entries from piling up.
    guarded([this] {
        slb->clear();
        slb->addItems(pricegen::categories(store()));
        scj->clear();
        scj->addItems(pricegen::makers(store()));
    });
    sjedit->setFocus();
}

bool TScsjForm::BitBtn1Click()
{
    // The first three fields are the retail, member and wholesale multipliers, then the category
    // and maker filters; empty filters mean every product, as Label11 tells the user.
    const pricegen::Request request{sjedit->text(), hyedit->text(), pfedit->text(), lbedit->text(), cjEdit->text()};
    if (const auto refusal = pricegen::check(request)) {
        messages::warn(this, refusal->message);
        // The refusal names the box to fix; any box other than Retail or Member falls to the
        // wholesale edit.
        QLineEdit* box = refusal->box == pricegen::Box::Retail   ? sjedit
                         : refusal->box == pricegen::Box::Member ? hyedit
                                                                 : pfedit;
        box->setFocus();
        return false;
    }
    // m_priced changes only when generate returns, and the method's result is whatever guarded
    // reports.
    return guarded([&] { m_priced = pricegen::generate(store(), request); });
}

} // namespace xmpos
