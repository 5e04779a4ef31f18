// The system parameters: the one sysset row, read and written by the domain
// and edited in its window.

#include "testsupport.h"

#include "app/ui/sysform.h"
#include "session/sysparams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace xmpos;

namespace {

// Sends one key click per character, carrying the character as the event's text with
// Qt::Key_unknown, so Chinese characters with no key code of their own still arrive in the box as
// typed input.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A parameter set that differs from a new Store's defaults in name, price and port, so a round
// trip through save and load shows it was really written.
sysparams::SysParams sample()
{
    sysparams::SysParams p;
    p.companyName = "溪茗超市二店";
    p.address = "溪茗路1号";
    p.phone = "0571-1234";
    p.posNote = "多谢惠顾";
    p.fax = "0571-5678";
    p.docNote = "单据一式两联";
    // The apostrophe shows that a value with a quote is saved and read back whole instead of
    // breaking the SQL text.
    p.remark = "备注's";
    p.printReceipt = true;
    p.price = sysparams::kWholesalePrice;
    p.cashDrawer = false;
    p.customerDisplay = true;
    p.comPort = "COM2";
    return p;
}

// Compares field by field so that a failure names the one field that did not come back as saved.
void compareParams(const sysparams::SysParams& a, const sysparams::SysParams& b)
{
    QCOMPARE(a.companyName, b.companyName);
    QCOMPARE(a.address, b.address);
    QCOMPARE(a.phone, b.phone);
    QCOMPARE(a.posNote, b.posNote);
    QCOMPARE(a.fax, b.fax);
    QCOMPARE(a.docNote, b.docNote);
    QCOMPARE(a.remark, b.remark);
    QCOMPARE(a.printReceipt, b.printReceipt);
    QCOMPARE(a.price, b.price);
    QCOMPARE(a.cashDrawer, b.cashDrawer);
    QCOMPARE(a.customerDisplay, b.customerDisplay);
    QCOMPARE(a.comPort, b.comPort);
}

} // namespace

class TestSysParams : public QObject {
    Q_OBJECT
private slots:
    // A fresh Store already holds its single sysset row; wholesale() is false while the price text
    // is the retail one, 零售价.
    void newStoreHasItsParameters()
    {
        test::TestStore store;
        const sysparams::SysParams p = sysparams::load(*store);
        QCOMPARE(p.companyName, QString("溪茗超市"));
        QCOMPARE(p.price, QString("零售价"));
        QVERIFY(!p.wholesale());
        QCOMPARE(p.comPort, QString("COM1"));
        QCOMPARE(store->scalar("select count(*) from sysset").toInt(), 1);
    }

    void savedAndReadAgain()
    {
        test::TestStore store;
        sysparams::save(*store, sample());
        // Saving updates the existing row instead of adding a second one.
        QCOMPARE(store->scalar("select count(*) from sysset").toInt(), 1);
        // A second station reads what the first wrote.
        auto other = store.openAnother();
        // Read through a second connection, so the values must come from the table itself and not
        // from anything the first connection holds.
        const sysparams::SysParams read = sysparams::load(*other);
        compareParams(read, sample());
        QVERIFY(read.wholesale());
        // Switches are independent of each other.
        sysparams::SysParams p = read;
        // Two switches flipped in opposite directions show that each one is stored in its own
        // place.
        p.printReceipt = false;
        p.cashDrawer = true;
        sysparams::save(*store, p);
        const sysparams::SysParams again = sysparams::load(*store);
        QVERIFY(!again.printReceipt);
        QVERIFY(again.cashDrawer);
    }

    // With sysset emptied, load still returns the defaults and writes one row for them, and save
    // writes exactly one row instead of updating nothing.
    void emptyTableGetsOneRow()
    {
        test::TestStore store;
        store->exec("delete from sysset");
        const sysparams::SysParams p = sysparams::load(*store);
        QCOMPARE(p.price, QString("零售价"));
        QCOMPARE(p.comPort, QString("COM1"));
        // A second load must find the row written by the first and add none.
        sysparams::load(*store);
        QCOMPARE(store->scalar("select count(*) from sysset").toInt(), 1);

        store->exec("delete from sysset");
        sysparams::save(*store, sample());
        QCOMPARE(store->scalar("select count(*) from sysset").toInt(), 1);
        compareParams(sysparams::load(*store), sample());
    }

    void windowSavesWithF2()
    {
        test::TestApp app;
        messages::Script script;
        TSysForm& form = app.windows().get<TSysForm>();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The window title carries the warning that receipt printing needs a printer installed.
        QCOMPARE(form.windowTitle(),
                 QString("系统参数设置了结账并打印小票，必须先安装好打印机或虚拟打印机，否则，可能会出现由于无法打印引起的异常"));
        auto* company = form.findChild<QLineEdit*>("DBEdit1");
        QCOMPARE(company->text(), QString("溪茗超市"));
        // The address comes from the test app's Store, which differs from the address in sample().
        QCOMPARE(form.findChild<QLineEdit*>("DBEdit2")->text(), QString("溪茗路88号"));
        company->setFocus();
        company->selectAll();
        typeText(company, "溪茗便利店");
        // Return moves focus to the next field, the way Enter steps through the form.
        QTest::keyClick(company, Qt::Key_Return); // on to the address
        QCOMPARE(QApplication::focusWidget(), form.findChild<QLineEdit*>("DBEdit2"));
        // DBCheckBox2 is the cash drawer switch; printReceipt stays off, as the loaded values at
        // the end show.
        QTest::mouseClick(form.findChild<QCheckBox*>("DBCheckBox2"), Qt::LeftButton);
        // The price choice is found by its caption, because the radio buttons are not looked up by
        // name.
        for (QRadioButton* r : form.findChildren<QRadioButton*>())
            if (r->text() == "批发价")
                r->click();
        // Index 1 of kxedit is saved as COM2.
        form.findChild<QComboBox*>("kxedit")->setCurrentIndex(1);
        QTest::keyClick(&form, Qt::Key_F2);

        // F2 saves and shows exactly one information message.
        QCOMPARE(script.texts(), QStringList{"参数已保存!"});
        QCOMPARE(script.shown().first().caption, QString("信息"));
        const sysparams::SysParams p = sysparams::load(app.store());
        QCOMPARE(p.companyName, QString("溪茗便利店"));
        QCOMPARE(p.address, QString("溪茗路88号"));
        QVERIFY(p.cashDrawer);
        QVERIFY(!p.printReceipt);
        QVERIFY(p.wholesale());
        QCOMPARE(p.comPort, QString("COM2"));
    }

    void escLeavesTheStoredParameters()
    {
        test::TestApp app;
        messages::Script script;
        TSysForm& form = app.windows().get<TSysForm>();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* company = form.findChild<QLineEdit*>("DBEdit1");
        company->setText("改了没存");
        // DBCheckBox1 is the receipt switch, so the check below shows its change was dropped.
        form.findChild<QCheckBox*>("DBCheckBox1")->setChecked(true);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(sysparams::load(app.store()).companyName, QString("溪茗超市"));
        QVERIFY(!sysparams::load(app.store()).printReceipt);
        // Showing again reads the row afresh.
        form.show();
        QCOMPARE(company->text(), QString("溪茗超市"));
        QVERIFY(!form.findChild<QCheckBox*>("DBCheckBox1")->isChecked());
    }
};

XMPOS_TEST_MAIN(TestSysParams)
#include "tst_sysparams.moc"
