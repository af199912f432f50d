#include "app/startup/FirstCopy.h"

// Each start is a copy of its own: X11 and Wayland desktops place a new
// window themselves, away from the ones they already show.
bool handedToFirstCopy()
{
    return false;
}
