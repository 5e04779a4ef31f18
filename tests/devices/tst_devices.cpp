// The bytes the cash drawer and the customer display receive.

#include "storesupport.h"

#include "devices/devices.h"

#include <QFile>

using namespace xmpos;

namespace {

// Checks the exact bytes the cash drawer and customer display functions write, using files in a
// temporary folder as ports, and that each reports an unusable port by a message naming the
// device; an empty message means success. readAll gives an empty array when the file cannot be
// opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDevices : public QObject {
    Q_OBJECT
private slots:
    void cashDrawerGetsItsFiveBytes()
    {
        QTemporaryDir dir;
        const QString port = dir.filePath("lp0");
        QVERIFY(devices::openCashDrawer(port).isEmpty());
        QCOMPARE(readAll(port), QByteArray::fromHex("1b70003cff"));
        QVERIFY(devices::openCashDrawer(port).isEmpty());
        // Writes are appended, so two openings leave twice five bytes.
        QCOMPARE(readAll(port).size(), 10); // each opening sends the pulse again
    }

    void displayShowsTheDueAmountAsShown()
    {
        QTemporaryDir dir;
        const QString port = dir.filePath("ttyS0");
        QVERIFY(devices::showOnCustomerDisplay(port, "12.50").isEmpty());
        QCOMPARE(readAll(port), QByteArray("\x0c\x1bQA12.50\r"));
    }

    void unusablePortIsReportedInChinese_data()
    {
        QTest::addColumn<QString>("path");
        // A folder that does not exist and an empty path both count as unusable.
        QTest::newRow("no such folder") << "/nonexistent-folder/ttyS9";
        QTest::newRow("not set") << "";
    }

    void unusablePortIsReportedInChinese()
    {
        QFETCH(QString, path);
        const QString drawer = devices::openCashDrawer(path);
        const QString display = devices::showOnCustomerDisplay(path, "1.00");
        QVERIFY(drawer.contains("钱箱"));
        QVERIFY(display.contains("客显"));
    }
};

QTEST_GUILESS_MAIN(TestDevices)
#include "tst_devices.moc"
