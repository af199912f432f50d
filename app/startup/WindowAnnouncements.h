#pragma once

class QApplication;

// Each window as it becomes active, told to assistive technology: a screen by
// its title and description, a message box by its title and text, as a screen
// reader reads them on the desktop through Qt's accessibility. Each
// platform's file says what it does.
void announceActiveWindows(QApplication &app);
