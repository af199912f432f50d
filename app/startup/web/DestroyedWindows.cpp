#include "app/startup/DestroyedWindows.h"

// In a page the program's windows are Qt's own, drawn on its canvas: no other
// program can reach them, so there is nothing to watch.
void watchDestroyedWindows(QCoreApplication &)
{
}
