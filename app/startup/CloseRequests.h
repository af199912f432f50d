#pragma once

class QCoreApplication;
class QWidget;

// A request from outside to close one of the program's windows, as a session's
// end sends every window at once. Qt drops one for a window that a message box
// blocks, so the box would close and the screens stay, with the program running
// on: such a screen closes as through its frame. Each platform's file says how
// its window system's requests are seen.
void watchCloseRequests(QCoreApplication &app);

// `window` was asked to close from outside.
void closeRequested(QWidget *window);
