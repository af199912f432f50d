#include "app/Startup.h"

#include "app/Appearance.h"
#include "app/Screens.h"

#include <QApplication>

int runProgram(char *programName)
{
    static int argc = 1;
    static char *argv[] = {programName, nullptr};
    QApplication app(argc, argv);
    setupAppearance(app);
    trackActivation(app);
    ShowScreen(ScreenId::Form1);
    const int status = QApplication::exec();
    resetScreens();
    return status;
}
