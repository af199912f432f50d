#pragma once

class QWindow;

// What the window system does with the program's windows, where it differs
// from one system to another.

// Whether a window asked to be maximised may be mapped and exposed at its
// restored size first, and maximised only afterwards: a live window manager
// that maximises at all is there.
bool maximisesAfterMapping();

// Whether the window system raises and focuses a window only when it maps
// it, not on the program's request (Wayland compositors): a window shown
// behind another must be mapped anew to come to the front.
bool raisesOnlyWhenMapping();

// Whether the window manager brings a window to the front only when a task
// bar or pager asks for it, never when the program does (herbstluftwm's
// focus-stealing prevention); and the request as a task bar makes it, for a
// screen the user's own press brings to the front.
bool activatesForPagersOnly();
void activateAsAPager(QWindow *window);

// Whether the compositor's own task switcher takes the focus away from the
// program as another application would, so that a switch between the
// program's windows looks like leaving the program and coming back.
bool switcherTakesTheFocus();

// Whether the window manager tiles the program's windows side by side rather
// than stacking them, floating only a window of one fixed size (sway, i3,
// bspwm, herbstluftwm).
bool tilesItsWindows();
