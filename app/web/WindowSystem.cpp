#include "app/WindowSystem.h"

// Qt draws the page's windows itself, one over another: a window is maximised
// to the page before it is first drawn, raised and activated on the program's
// request, and there is no task switcher.
bool maximisesAfterMapping()
{
    return false;
}

bool raisesOnlyWhenMapping()
{
    return false;
}

bool switcherTakesTheFocus()
{
    return false;
}

bool tilesItsWindows()
{
    return false;
}
