#pragma once

#include "app/startup/Startup.h"

#include <QApplication>

#include <cstdlib>

// A property every input must keep: a broken one aborts, so that libFuzzer
// keeps the input that broke it.
inline void check(bool holds)
{
    if (!holds)
        std::abort();
}

// The offscreen application a target drives the program's screens in, with their look.
inline QApplication *startOffscreenApplication(char *name)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char *argv[] = {name, nullptr};
    auto *app = new QApplication(argc, argv);
    prepareScreens(*app);
    return app;
}
