#pragma once

#include "app/shell/Program.h"

#include <QSize>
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

// When Form_Activate runs is decided in one place (app/shell/Activation.h),
// fed from here. The window system's side: focus changes between windows,
// the program's coming back from another application (no activation), and
// the key events, of which one that went down in another window is dropped.
void focusWindowChanged(QWindow *window);
void applicationStateChanged(Qt::ApplicationState state);
void trackActivation(QGuiApplication &app);
// Whether the user's move to a screen waits for the focus to stay there, and
// whether a focus change ShowScreen asked for is still expected back.
bool switchHeld();
bool focusExpected();
// How many times the screen's Form_Activate has run since the last resetScreens().
int activationsOf(ScreenId id);

// Called by a screen about its own window. `restored` is the size the window
// was given, within the screens; `awaitsMaximise` whether a window manager
// may maximise it after exposing it; `opened` whether it opened (or was
// brought back from minimised).
void screenShown(Screen *screen, QSize restored, bool awaitsMaximise, bool opened);
void screenExposed(Screen *screen, QSize size);
void screenResized(Screen *screen, QSize size);
void screenMaximiseWithdrawn(Screen *screen);
void screenMinimised(Screen *screen);
void screenClosed(Screen *screen);
// Whether the open window has been exposed at the size it keeps.
bool screenHasSettled(const Screen *screen);
// Whether the screen is the program's active one while the keyboard focus
// is still in another of its screens' windows: the window system has not
// brought it to the front.
bool screenLeftBehind(const Screen *screen);

// How the program ends; tests record the call instead.
void setProgramExit(std::function<void()> exit);
bool programEnded();

// Destroys every screen and forgets the active one: a fresh program state.
void resetScreens();
