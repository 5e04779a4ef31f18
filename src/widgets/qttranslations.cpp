/*
 * Puts Qt's file dialogs and texts into Chinese. installQtTranslations loads one zh_CN catalogue
 * from Qt's translations folder. Each choose function builds a QFileDialog and passes it through
 * makeChinese, which forces Qt's own widget dialog with a Chinese locale and a ChineseFileList
 * proxy over its file list, then runs it modally. ChineseFileList rewrites only the display text
 * of the size, type and date columns and the four header titles; everything else passes through to
 * the dialog's QFileSystemModel.
 */
#include "widgets/qttranslations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xmpos {
namespace {

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString("%1 字节").arg(bytes);
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double v = double(bytes) / 1024;
    int unit = 0;
    // unit < 3 stops at TB so the index stays inside units; anything larger shows as thousands of
    // TB.
    while (v >= 1024 && unit < 3) {
        v /= 1024;
        ++unit;
    }
    return QString("%1 %2").arg(QString::number(v, 'f', v < 10 ? 1 : 0), QString::fromLatin1(units[unit]));
}

} // namespace

bool installQtTranslations(QCoreApplication& app)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application, so an installed translator lives as long as the app; when
    // neither catalogue takes, it is deleted below.
    auto* translator = new QTranslator(&app);
    // qtbase holds the dialogs and buttons; qt_ is the catalogue that pulls it in.
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        // The first catalogue that both loads and installs wins; the second name is tried only
        // when the first fails.
        if (translator->load(QString::fromLatin1(name), dir) && app.installTranslator(translator))
            return true;
    }
    delete translator;
    return false;
}

} // namespace xmpos

namespace xmpos {

QVariant ChineseFileList::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // The name column, every role but display text, and a source that is not a QFileSystemModel
    // pass through unchanged.
    if (role != Qt::DisplayRole || !files || index.column() == 0)
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case 1:
        // Folders show no size.
        return info.isDir() ? QString() : sizeText(info.size());
    case 2:
        if (info.isDir())
            return QString("文件夹");
        // The type comes from the upper-cased suffix, e.g. report.pdf gives "PDF 文件"; a file
        // without suffix gives "文件".
        return info.suffix().isEmpty() ? QString("文件") : info.suffix().toUpper() + QString(" 文件");
    case 3:
        // A fixed numeric pattern, so the date does not depend on the desktop's language.
        return info.lastModified().toString("yyyy-MM-dd HH:mm");
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QVariant ChineseFileList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case 0:
            return QString("名称");
        case 1:
            return QString("大小");
        case 2:
            return QString("类型");
        case 3:
            return QString("修改日期");
        default:
            break;
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

void makeChinese(QFileDialog& dialog)
{
    // The proxy model and locale only act on Qt's widget dialog, so the native one is turned off
    // first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // The proxy is parented to the dialog, which owns and deletes it.
    dialog.setProxyModel(new ChineseFileList(&dialog));
}

namespace {

QString run(QFileDialog& dialog)
{
    makeChinese(dialog);
    // selectedFiles is checked before first(), so an accepted dialog with nothing selected gives
    // an empty text instead of reading an empty list.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

} // namespace

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter)
{
    QFileDialog dialog(parent, caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return run(dialog);
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir)
{
    QFileDialog dialog(parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed, and the chosen folder is the result.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog);
}

} // namespace xmpos
