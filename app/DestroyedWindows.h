#pragma once

class QCoreApplication;

// Another X client may destroy a window of the program (`xdotool windowclose`).
// Qt would go on counting such a window as shown: a screen would never open
// again, a message box would wait for good for an OK nobody can press.
// Watched from here, a screen closes as through its frame, so that showing it
// again opens a new window, and a message box closes as through its OK.
void watchDestroyedWindows(QCoreApplication &app);
