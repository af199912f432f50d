#include "app/startup/CloseRequests.h"

// Nothing outside the page can ask one of its windows to close.
void watchCloseRequests(QCoreApplication &)
{
}
