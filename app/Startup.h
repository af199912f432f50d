#pragma once

// Opens the intro screen and runs until the program ends; returns the exit status.
// Any command line is ignored: the program takes none, so Qt's options do not apply.
int runProgram(char *programName);
