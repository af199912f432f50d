#pragma once

#include "app/Screens.h"

#include <QString>
#include <QStringList>

class Screen;

// A fresh program state for every test: no screens, messages collected instead
// of shown, and EndProgram recorded instead of quitting the test.
class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    QStringList messages;
    int exits = 0;

    // ShowScreen, then wait until the window is exposed and its activation has run.
    Screen &show(ScreenId id);
};

class QWidget;
// The widgets that hold the keyboard focus after each of `presses` Tab keys.
QList<QWidget *> tabWalk(int presses);

// Installs the program's fonts and translations once per test program.
void setupTestAppearance();
