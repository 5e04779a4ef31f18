#include "widgets/appstyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace xmpos {

void applyAppLook(QApplication& app)
{
    app.setApplicationName("xmpos");
    app.setApplicationDisplayName(kAppTitle);
    app.setStyle(QStyleFactory::create("Fusion"));
    // Named explicitly: left to itself the font matcher may pick the Japanese variant.
    QFont font(kUiFontFamily);
    font.setPointSize(11);
    app.setFont(font);
}

} // namespace xmpos
