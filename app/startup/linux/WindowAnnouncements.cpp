#include "app/startup/WindowAnnouncements.h"

// A screen reader reads each window itself as it becomes active, through Qt's
// accessibility bridge.
void announceActiveWindows(QApplication &)
{
}
