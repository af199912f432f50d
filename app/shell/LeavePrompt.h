#pragma once

// From now on, leaving the program in a way that would silently drop what it
// shows asks first: a page reloaded, closed or left through Back loses its
// figures. A desktop program is left only through ESCI or its windows, which
// it answers itself, so there it does nothing.
void askBeforeLeaving();
