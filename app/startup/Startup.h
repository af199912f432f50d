#pragma once

class QApplication;

// What any run of the screens needs before the first one opens: the
// program's screens handed to the shell, and the program's appearance.
void prepareScreens(QApplication &app);

// The program's start: the screens prepared, the activation tracking, the
// watch on windows destroyed or asked to close from outside, the announcement
// of each window where no screen reader reads them, and the intro screen.
void startProgram(QApplication &app);

// Opens the intro screen and runs until the program ends, unless it hands
// over to a copy already running; returns the exit status.
// Any command line is ignored: the program takes none, so Qt's options do not apply.
int runProgram(char *programName);
