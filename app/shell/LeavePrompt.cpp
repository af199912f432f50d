#include "app/shell/LeavePrompt.h"

// ESCI ends the program at once and a screen closed through its frame opens
// again with its values: nothing is left to ask about.
void askBeforeLeaving()
{
}
