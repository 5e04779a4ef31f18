// The main window's picture buttons: one icon set (Adwaita) when it is
// installed, the style's own pictures where it is not; never an empty button.

#include "testsupport.h"

#include "app/ui/mainwindow.h"

#include <QDir>
#include <QToolButton>

using namespace xmpos;

class TestMainIcons : public QObject {
    Q_OBJECT
private slots:
    // Every tool button must have a picture whether or not the icon theme is installed; thirteen
    // is the number of function buttons on the main window.
    void everyPictureButtonHasAPicture()
    {
        test::TestApp app;
        auto& main = app.windows().get<Tmain>();
        const QList<QToolButton*> buttons = main.findChildren<QToolButton*>();
        QVERIFY(buttons.size() >= 13);
        for (QToolButton* b : buttons)
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));

        // The theme is detected by its directory; if it is missing, the test stops here, but the
        // checks above have already run.
        const bool adwaita = QDir("/usr/share/icons/Adwaita").exists();
        if (!adwaita)
            QSKIP("adwaita-icon-theme is not installed: the style's pictures serve");
        // Theme icon names each button carries when Adwaita is installed; QIcon::name() is only
        // non-empty for icons taken from a theme.
        const QMap<QString, QString> expected{{"f2btn", "accessories-calculator"},
                                              {"f7btn", "edit-delete"},
                                              {"f8btn", "x-office-spreadsheet"},
                                              {"f9btn", "system-lock-screen"},
                                              {"f1btn", "help-browser"},
                                              {"escbtn", "application-exit"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            auto* b = main.findChild<QToolButton*>(it.key());
            QVERIFY2(b, qPrintable(it.key()));
            QCOMPARE(b->icon().name(), it.value());
        }
    }
};

XMPOS_TEST_MAIN(TestMainIcons)
#include "tst_mainicons.moc"
