#include "widgets/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace xmpos {

bool installQtTranslations(QCoreApplication& app)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    // qtbase holds the dialogs and buttons; qt_ is the catalogue that pulls it in.
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        if (translator->load(QString::fromLatin1(name), dir) && app.installTranslator(translator))
            return true;
    }
    delete translator;
    return false;
}

} // namespace xmpos
