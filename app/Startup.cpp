/*
 * Sets up the application, runs its event loop and destroys the screens while the QApplication
 * still exists.
 */
#include "app/Startup.h"

#include "app/Appearance.h"
#include "app/DestroyedWindows.h"
#include "app/Registry.h"
#include "app/StandardDescriptors.h"

#include <QApplication>

void startProgram(QApplication &app)
{
    setupAppearance(app);
    // Connected before the first screen opens, so that its focus changes are seen.
    trackActivation(app);
    watchDestroyedWindows(app);
    ShowScreen(ScreenId::Form1);
}

int runProgram(char *programName)
{
    openClosedStandardDescriptors();
    // Static, as QApplication keeps referring to both.
    static int argc = 1;
    static char *argv[] = {programName, nullptr};
    QApplication app(argc, argv);
    startProgram(app);
    const int status = QApplication::exec();
    resetScreens();
    return status;
}
