#pragma once

#include "app/shell/Program.h"

#include <cstdint>
#include <memory>

class Screen;

// What the shell knows of the screens: how to make each one, and the values
// that cross screens, read from their owners. The shell includes no screen;
// start-up hands it the program's table (app/startup/Screens.h), and so do the
// tests' fixtures.
struct ScreenTable
{
    std::unique_ptr<Screen> (*create)(ScreenId id);
    TaggedValue (*incr)();
    TaggedValue (*pq)();
    TaggedValue (*pm)();
    TaggedValue (*pp)();
    TaggedValue (*aa)();
    TaggedValue (*ab)();
    int16_t (*miocolor)();
    void (*setMiocolor)(int16_t value);
};

// Kept by reference: the table lives as long as the program.
void setScreenTable(const ScreenTable &table);
