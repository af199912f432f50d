#include "app/Startup.h"

#include "app/Appearance.h"
#include "app/DestroyedWindows.h"
#include "app/Registry.h"

#include <QApplication>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A program started with standard input, output or error closed would hand
// those numbers to the first files it opens, the display connection among
// them, and Qt's warnings would then be written into it. Taken first, on
// /dev/null, they stay what every library expects them to be.
void openClosedStandardDescriptors()
{
    // In this order open() takes the lowest free number: the one found closed.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

} // namespace

void startProgram(QApplication &app)
{
    setupAppearance(app);
    trackActivation(app);
    watchDestroyedWindows(app);
    ShowScreen(ScreenId::Form1);
}

int runProgram(char *programName)
{
    openClosedStandardDescriptors();
    static int argc = 1;
    static char *argv[] = {programName, nullptr};
    QApplication app(argc, argv);
    startProgram(app);
    const int status = QApplication::exec();
    resetScreens();
    return status;
}
