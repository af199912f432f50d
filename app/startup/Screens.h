#pragma once

struct ScreenTable;

// The program's four screens, for the shell.
const ScreenTable &programScreens();
