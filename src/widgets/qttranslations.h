#pragma once
// Qt's own dialogs and buttons (file dialogs, standard buttons, the colour
// and print dialogs, the context menus of edits) in Chinese, like every
// other text of the program.

#include <QIdentityProxyModel>
#include <QString>

class QCoreApplication;
class QFileDialog;
class QWidget;

namespace xmpos {

// Loads Qt's Chinese (zh_CN) translations into the application. False when
// they are not installed (the dialogs then stay in English).
bool installQtTranslations(QCoreApplication& app);

// The file list of a file dialog in Chinese: Qt's catalogue leaves the
// type ("Folder"), the size ("bytes", "KiB") and the date ("13 Dec") to the
// desktop's language, which a shop's till may not have set.
class ChineseFileList : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// Qt's own file dialog (the desktop's may speak any language) with its list in Chinese.
void makeChinese(QFileDialog& dialog);
// The file dialogs of the program; each returns an empty text when cancelled.
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter = {});
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter = {});
QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir);

} // namespace xmpos
