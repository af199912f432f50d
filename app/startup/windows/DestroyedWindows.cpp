#include "app/startup/DestroyedWindows.h"

// Windows lets no other program destroy a window: it can only ask it to close
// (WM_CLOSE, as End task does), which reaches the screen as a close through its
// frame. Qt's own handling is therefore all there is to it.
void watchDestroyedWindows(QCoreApplication &)
{
}
