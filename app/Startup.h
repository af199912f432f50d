#pragma once

class QApplication;

// The program's start: its look, the activation tracking and the intro screen.
void startProgram(QApplication &app);

// Opens the intro screen and runs until the program ends; returns the exit status.
// Any command line is ignored: the program takes none, so Qt's options do not apply.
int runProgram(char *programName);
