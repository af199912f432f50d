#pragma once

// How many event loops run now, one inside another: 1 for the program's own,
// one more for each message box or context menu shown from inside a handler.
int eventLoopLevel();
