#include "app/ui/startup.h"
#include "widgets/appstyle.h"
#include "widgets/qttranslations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    xmpos::installQtTranslations(app);
    xmpos::applyAppLook(app);
    // The Store is found beside the program, whatever the working directory.
    xmpos::Startup startup(QCoreApplication::applicationDirPath());
    startup.start();
    return app.exec();
}
