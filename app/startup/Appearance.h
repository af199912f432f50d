#pragma once

class QApplication;

// The faces the screens are designed in, mapped to metric-compatible ones that
// Debian ships where the system lacks them, the controls' default font, the
// style that keeps the designed colours, and Qt's own texts in Italian.
void setupAppearance(QApplication &app);
