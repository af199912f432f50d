#pragma once

#include "app/shell/Program.h"

#include <qnamespace.h>

#include <functional>

class QGuiApplication;
class QWindow;
class Screen;

// The registry of the four screens, one slot each, filled on first use from
// the screens' table (app/shell/ScreenTable.h), as start-up, the screens' base
// class and the tests see it. It knows no screen's type.

bool isScreenCreated(ScreenId id);
Screen &screenOf(ScreenId id);
// The same, typed: screenOf<Form3>().
template <typename Form>
Form &screenOf()
{
    return static_cast<Form &>(screenOf(Form::kId));
}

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
void screenSettled(Screen *screen);
void screenClosed(Screen *screen);

// How the program ends; tests record the call instead.
void setProgramExit(std::function<void()> exit);
bool programEnded();

// Destroys every screen and forgets the active one: a fresh program state.
void resetScreens();
