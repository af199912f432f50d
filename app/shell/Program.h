#pragma once

#include "app/values/TaggedValue.h"

#include <cstdint>

// What a screen asks of the rest of the program. Screens reach one another
// only through these calls, never through a pointer they keep.
enum class ScreenId { Form1, Form2, Form3, Form4 };

// Creates the screen if absent, opens its window if it is not open, brings it
// to the front and makes it the active screen.
void ShowScreen(ScreenId id);

// Ends the program at once: no question, no further handler of any screen.
void EndProgram();

// The values that cross screens, read from their owners at the moment of the
// call. An absent owner is created, without opening its window.
TaggedValue readIncr();
TaggedValue readPQ();
TaggedValue readPM();
TaggedValue readPP();
TaggedValue readAA();
TaggedValue readAB();
int16_t readMiocolor();
void writeMiocolor(int16_t value);
