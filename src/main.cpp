#include "app/shopfolder.h"
#include "app/ui/startup.h"
#include "widgets/appstyle.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    xmpos::installQtTranslations(app);
    xmpos::applyAppLook(app);
    // The Store is found beside the program, whatever the working directory;
    // an installed program without one there works in the shop's data folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString folder =
        xmpos::shopFolder(programDir, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (folder != programDir) {
        const QString failure = xmpos::prepareShopFolder(folder, xmpos::installedShareFolder(programDir));
        if (!failure.isEmpty())
            xmpos::messages::error(nullptr, failure);
    }
    xmpos::Startup startup(folder);
    // Reaching a server can take seconds (up to the connect timeout when it
    // does not answer): the shop sees that the program is connecting rather
    // than nothing at all.
    QLabel notice;
    notice.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notice.setFrameStyle(QFrame::Box | QFrame::Plain);
    notice.setMargin(24);
    startup.ctx().setConnectingNotice([&notice](const QString& text) {
        if (text.isEmpty()) {
            notice.hide();
            return;
        }
        notice.setText(text);
        notice.adjustSize();
        notice.move(notice.screen()->availableGeometry().center() - notice.rect().center());
        notice.show();
        notice.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    startup.start();
    return app.exec();
}
