#include "app/shell/WindowSystem.h"

// Windows, and Qt's page in a browser, stack windows: a window is maximised
// before it is first shown, raised on the program's request, and a task
// switcher leaves the focus where it is until it is done.
bool maximisesAfterMapping()
{
    return false;
}

bool raisesOnlyWhenMapping()
{
    return false;
}

bool activatesForPagersOnly()
{
    return false;
}

void activateAsAPager(QWindow *)
{
}

bool switcherTakesTheFocus()
{
    return false;
}

bool tilesItsWindows()
{
    return false;
}
