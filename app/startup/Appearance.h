#pragma once

class QApplication;

// The program's own faces where the system offers none, the controls' default
// font, the style that keeps the designed colours, and Qt's own texts in Italian.
void setupAppearance(QApplication &app);
