#pragma once

class QCoreApplication;

// Another X client may destroy a screen's window (`xdotool windowclose`). Qt
// would go on counting such a screen as shown; watched from here, it is closed
// as through its frame instead, so that showing it again opens a new window.
void watchDestroyedWindows(QCoreApplication &app);
