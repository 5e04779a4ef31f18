/*
 * Builds the lock-time dialog: one radio button per entry of locktime::choices, with the button id
 * equal to the list index. save passes locktime::value of the checked id, the everyone flag and
 * the session to locktime::save inside guarded, and reports success only when guarded returns
 * true.
 */
#include "app/ui/locktimeform.h"

#include "app/locktime.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace xmpos {

Tstm_form::Tstm_form(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("Tstm_form");
    setWindowTitle("锁定时间设置");
    auto* layout = new QVBoxLayout(this);

    m_tmgp = new QGroupBox("自动锁定时间", this);
    m_tmgp->setObjectName("tmgp");
    auto* grid = new QGridLayout(m_tmgp);
    m_choices = new QButtonGroup(this);
    m_choices->setObjectName("choices");
    // Three columns filled top to bottom, as the choices are listed.
    const QStringList texts = locktime::choices();
    // rows is the count divided by three, rounded up; e.g. 8 choices give 3 rows, so choice i
    // lands at row i % 3 and column i / 3, and the last column holds two.
    const int rows = (static_cast<int>(texts.size()) + 2) / 3;
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts.at(i), m_tmgp);
        m_choices->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    // The first choice starts checked, and in the exclusive group one button then stays checked,
    // so save finds a checked id whenever the list has entries.
    m_choices->button(0)->setChecked(true);
    layout->addWidget(m_tmgp);

    m_sztime = new QCheckBox("设置全部员工", this);
    m_sztime->setObjectName("sztime");
    layout->addWidget(m_sztime);

    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton("确定 F2", this);
    m_ok->setObjectName("BitBtn1");
    m_close = new QPushButton("关闭 Esc", this);
    m_close->setObjectName("BitBtn2");
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel("提示：", status));
    status->addWidget(new QLabel("不选设置全部员工，则设置当前登录员工的锁定系统时间。", status), 1);
    layout->addWidget(status);

    connect(m_ok, &QPushButton::clicked, this, &Tstm_form::save);
    // Close rejects without saving; Esc is tied to the same button.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, m_ok);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

void Tstm_form::save()
{
    const QString seconds = locktime::value(m_choices->checkedId());
    const bool everyone = m_sztime->isChecked();
    if (guarded([&] { locktime::save(store(), seconds, everyone, ctx().session()); }))
        messages::show(this, locktime::kSaved);
}

} // namespace xmpos
