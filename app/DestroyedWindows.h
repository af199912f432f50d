#pragma once

class QCoreApplication;

// A screen's window ended by another program. Under X11 another client may
// destroy it (`xdotool windowclose`): Qt would go on counting such a screen as
// shown; watched from here, it is closed as through its frame instead, so that
// showing it again opens a new window. Each platform's file says what it does.
void watchDestroyedWindows(QCoreApplication &app);
