// A program that opens its screens and ends without resetting the registry must
// still end cleanly: screens are never destroyed after Qt's own globals are gone.
// (Found by fuzzing: the registry's static destructor used to delete the widgets late.)

#include "app/shell/Registry.h"
#include "app/shell/Screen.h"
#include "app/startup/Startup.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareScreens(app);
    ShowScreen(ScreenId::Form1);
    ShowScreen(ScreenId::Form2);
    const bool exposed = QTest::qWaitForWindowExposed(&screenOf(ScreenId::Form2));
    QCoreApplication::processEvents();
    std::printf(exposed ? "1 passed, 0 failed\n" : "0 passed, 1 failed\n");
    return exposed ? 0 : 1;
}
