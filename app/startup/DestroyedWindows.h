#pragma once

class QCoreApplication;

// A window of the program ended by another program. Under X11 another client
// may destroy it (`xdotool windowclose`): Qt would go on counting it as shown,
// so a screen would never open again and a message box would wait for good
// for an OK nobody can press. Watched from here, a screen closes as through its
// frame, so that showing it again opens a new window, and a message box closes
// as through its OK. Each platform's file says what it does.
void watchDestroyedWindows(QCoreApplication &app);
