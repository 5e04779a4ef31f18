#pragma once
// Qt's own dialogs and buttons (file dialogs, standard buttons, the colour
// and print dialogs, the context menus of edits) in Chinese, like every
// other text of the program.

class QCoreApplication;

namespace xmpos {

// Loads Qt's Chinese (zh_CN) translations into the application. False when
// they are not installed (the dialogs then stay in English).
bool installQtTranslations(QCoreApplication& app);

} // namespace xmpos
