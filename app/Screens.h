#pragma once

#include "app/TaggedValue.h"

#include <qnamespace.h>

#include <cstdint>
#include <functional>

class QGuiApplication;
class QWindow;
class Screen;

// The registry of the four screens: one slot each, filled on first use.
enum class ScreenId { Form1, Form2, Form3, Form4 };

// Creates the screen if absent, opens its window if it is not open, brings it
// to the front and makes it the active screen.
void ShowScreen(ScreenId id);

// Ends the program at once: no question, no further handler of any screen.
void EndProgram();

// The values that cross screens, read from their owners at the moment of the
// call. An absent owner is created, without opening its window.
TaggedValue ReadIncr();
TaggedValue ReadPQ();
TaggedValue ReadPM();
TaggedValue ReadPP();
TaggedValue ReadAA();
TaggedValue ReadAB();
int16_t ReadMiocolor();
void WriteMiocolor(int16_t value);

// --- The registry's own machinery -------------------------------------------

bool isScreenCreated(ScreenId id);
Screen &screenOf(ScreenId id);

// The one place that decides when Form_Activate runs: only when the screen
// that became active differs from the last one. An activation of a window that
// has not been exposed yet waits for its first expose.
void screenBecameActive(Screen *screen);
// The window system's side: focus changes between windows and the program's
// coming back from another application, which raises no activation.
void focusWindowChanged(QWindow *window);
void applicationStateChanged(Qt::ApplicationState state);
void trackActivation(QGuiApplication &app);

// Called by a screen about its own window.
void screenExposed(Screen *screen);
void screenClosed(Screen *screen);

// How the program ends; tests record the call instead.
void setProgramExit(std::function<void()> exit);
bool programEnded();

// Destroys every screen and forgets the active one: a fresh program state.
void resetScreens();
