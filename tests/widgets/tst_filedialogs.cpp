// The file dialogs speak Chinese down to their file list, whatever language
// the desktop of the till is set to.

#include "widgets/qttranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace xmpos;

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    // Installs the translations once; every later check depends on them.
    void initTestCase() { QVERIFY(installQtTranslations(*qApp)); }

    void fileListIsInChinese_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("type");
        QTest::newRow("small file") << "价目表.csv" << qint64(500) << "500 字节" << "CSV 文件";
        QTest::newRow("workbook") << "商品.xlsx" << qint64(3 * 1024) << "3.0 KB" << "XLSX 文件";
        QTest::newRow("no suffix") << "readme" << qint64(0) << "0 字节" << "文件";
        // A size of -1 makes a folder instead of a file, and a folder's size cell is expected to
        // be empty.
        QTest::newRow("folder") << "备份" << qint64(-1) << "" << "文件夹";
    }
    void fileListIsInChinese()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, sizeText);
        QFETCH(QString, type);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        if (size < 0) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(size, 'x'));
        }
        QFileSystemModel files;
        files.setRootPath(dir.path());
        ChineseFileList list;
        list.setSourceModel(&files);
        // The file model's index is mapped through the Chinese list; the result is invalid if the
        // list has no row for it.
        const QModelIndex row = list.mapFromSource(files.index(path));
        QVERIFY(row.isValid());
        // Column 1 holds the size; for example, 3 * 1024 bytes is shown as "3.0 KB".
        QCOMPARE(list.index(row.row(), 1, row.parent()).data().toString(), sizeText);
        QCOMPARE(list.index(row.row(), 2, row.parent()).data().toString(), type);
        const QString date = list.index(row.row(), 3, row.parent()).data().toString();
        // The date column uses the file's own modification time in the yyyy-MM-dd HH:mm form.
        QCOMPARE(date, QFileInfo(path).lastModified().toString("yyyy-MM-dd HH:mm"));
        QCOMPARE(list.index(row.row(), 0, row.parent()).data().toString(), name);
        QCOMPARE(list.headerData(1, Qt::Horizontal).toString(), QString("大小"));
        QCOMPARE(list.headerData(3, Qt::Horizontal).toString(), QString("修改日期"));
    }

    // The program's file dialog is Qt's own, with the Chinese list, and no
    // caption of it is left in English.
    void dialogIsQtsOwnInChinese()
    {
        QFileDialog dialog(nullptr, "导出Excel", QDir::homePath(), "Excel 工作簿 (*.xlsx)");
        makeChinese(dialog);
        // makeChinese must choose Qt's own dialog, because the proxy model and the locale only
        // apply to it.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(qobject_cast<ChineseFileList*>(dialog.proxyModel()));
        QCOMPARE(dialog.locale().language(), QLocale::Chinese);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Any run of three or more Latin letters counts as English left in the dialog; shorter
        // runs do not.
        static const QRegularExpression english("[A-Za-z]{3,}");
        QStringList left;
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            if (l->isVisible() && english.match(l->text()).hasMatch())
                left << l->text();
        // Only visible buttons are checked, both their text and their tooltip.
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
            if (b->isVisible() && english.match(b->text()).hasMatch())
                left << b->text();
            if (b->isVisible() && english.match(b->toolTip()).hasMatch())
                left << b->toolTip();
        }
        // On failure, the message lists every English text found.
        QVERIFY2(left.isEmpty(), qPrintable(left.join(" | ")));
        dialog.close();
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
