#include "app/startup/StandardDescriptors.h"

// A Windows program of the GUI subsystem starts without standard handles, and
// no window-system connection can take their place: Qt sends its warnings to
// the debugger instead. There is nothing to reopen.
void openClosedStandardDescriptors()
{
}
