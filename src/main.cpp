#include "app/shopfolder.h"
#include "app/ui/startup.h"
#include "widgets/appstyle.h"
#include "widgets/messages.h"
#include "widgets/qttranslations.h"

#include <QApplication>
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
    startup.start();
    return app.exec();
}
