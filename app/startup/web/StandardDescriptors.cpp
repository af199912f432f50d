#include "app/startup/StandardDescriptors.h"

// A page's standard output and error are the browser's console, always there.
void openClosedStandardDescriptors()
{
}
