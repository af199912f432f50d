#pragma once

class QApplication;
class QStyle;

// The program's own faces where the system offers none, the controls' default
// font, the style that keeps the designed colours, and Qt's own texts in Italian.
void setupAppearance(QApplication &app);

// The program's style, which setupAppearance() installs: Fusion, which keeps the
// designed colours, with a mark on the control that has the keyboard focus.
QStyle *programStyle();
