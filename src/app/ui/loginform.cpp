#include "app/ui/loginform.h"

#include "widgets/appstyle.h"
#include "widgets/appwindows.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmpos {

TLoginForm::TLoginForm(AppWindows& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName("TLoginForm");
    setWindowTitle("登录系统");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(kAppTitle, this);
    layout->addWidget(title);
    auto* exit = new QPushButton("ESC 退出", this);
    exit->setObjectName("BitBtn2");
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto* esc = new QAction(this);
    esc->setShortcut(Qt::Key_Escape);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    addAction(esc);
}

} // namespace xmpos
