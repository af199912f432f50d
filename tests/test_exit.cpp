// A program that opens its screens and ends without resetting the registry must
// still end cleanly: screens are never destroyed after Qt's own globals are gone.
// (Found by fuzzing: the registry's static destructor used to delete the widgets late.)
// So this test, unlike the others, has no fixture that resets the registry: the
// process's own end, exit code 0 with no sanitizer report, is half of its result.

#include "app/shell/Registry.h"
#include "app/shell/Screen.h"
#include "app/startup/Startup.h"

#include <QApplication>
#include <QTest>

class ExitTest : public QObject
{
    Q_OBJECT
private slots:
    void screensLeftOpenAtTheEnd();
};

void ExitTest::screensLeftOpenAtTheEnd()
{
    ShowScreen(ScreenId::Form1);
    ShowScreen(ScreenId::Form2);
    QVERIFY(QTest::qWaitForWindowExposed(&screenOf(ScreenId::Form1)));
    QVERIFY(QTest::qWaitForWindowExposed(&screenOf(ScreenId::Form2)));
    QCoreApplication::processEvents();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareScreens(app);
    ExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_exit.moc"
