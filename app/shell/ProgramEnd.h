#pragma once

// The program's end once ESCI has hidden its screens: its event loop ends, and
// with it the process. A page has no process to end: there the page also says
// that the program has ended, in place of its screens.
void endProgramLoop();
