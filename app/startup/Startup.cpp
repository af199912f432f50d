/*
 * Brings the program up in a fixed order and returns the event loop's exit status. The check for a
 * running copy can end the run before a QApplication exists, and the design scale is set before
 * setupAppearance() sizes the default font by it.
 */
#include "app/startup/Startup.h"

#include "app/shell/Registry.h"
#include "app/shell/ScreenTable.h"
#include "app/startup/Appearance.h"
#include "app/startup/CloseRequests.h"
#include "app/startup/DestroyedWindows.h"
#include "app/startup/FirstCopy.h"
#include "app/startup/ScreenFit.h"
#include "app/startup/Screens.h"
#include "app/startup/StandardDescriptors.h"
#include "app/startup/WindowAnnouncements.h"

#include <QApplication>

void prepareScreens(QApplication &app)
{
    setScreenTable(programScreens());
    setupAppearance(app);
}

void startProgram(QApplication &app)
{
    prepareScreens(app);
    trackActivation(app);
    watchDestroyedWindows(app);
    watchCloseRequests(app);
    announceActiveWindows(app);
    ShowScreen(ScreenId::Form1);
}

int runProgram(char *programName)
{
    openClosedStandardDescriptors();
    if (handedToFirstCopy())
        return 0;
    // QApplication keeps references to both, so they must outlive it.
    static int argc = 1;
    static char *argv[] = {programName, nullptr};
    QApplication app(argc, argv);
    fitTheDesignToTheDisplay();
    startProgram(app);
    const int status = QApplication::exec();
    resetScreens();
    return status;
}
