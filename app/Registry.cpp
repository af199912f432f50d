// The registry behind both app/Program.h, what the screens ask of it, and
// app/Registry.h, its machinery.
#include "app/Registry.h"

#include "app/Form1.h"
#include "app/ProgramEnd.h"
#include "app/WindowSystem.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

struct Registry
{
    // Widgets cannot outlive Qt's own globals, which go before this one at exit:
    // whoever owns the application calls resetScreens() before it ends. Screens
    // still here at exit are left to the process's end rather than destroyed late.
    ~Registry()
    {
        for (auto &screen : screens)
            (void)screen.release();
    }

    std::array<std::unique_ptr<Screen>, 4> screens;
    Screen *lastActive = nullptr;
    Screen *awaitingExpose = nullptr;
    bool returningFromOutside = false;
    // The screens ShowScreen asked the window system to focus, oldest first,
    // whose focus change has not come back yet.
    std::vector<Screen *> focusRequested;
    bool ended = false;
    std::function<void()> exit;
};

Registry &registry()
{
    static Registry r;
    return r;
}

std::unique_ptr<Screen> create(ScreenId id)
{
    switch (id) {
    case ScreenId::Form1: return std::make_unique<Form1>();
    case ScreenId::Form2: return std::make_unique<Form2>();
    case ScreenId::Form3: return std::make_unique<Form3>();
    case ScreenId::Form4: return std::make_unique<Form4>();
    }
    Q_UNREACHABLE();
}

Screen *screenOfWindow(QWindow *window)
{
    // No window is no screen: one created but never opened has none either.
    if (!window)
        return nullptr;
    for (auto &slot : registry().screens)
        if (slot && slot->windowHandle() == window)
            return slot.get();
    return nullptr;
}

void runActivation(Screen *screen)
{
    if (registry().awaitingExpose == screen)
        registry().awaitingExpose = nullptr;
    screen->Form_Activate();
}

} // namespace

Screen &screenOf(ScreenId id)
{
    auto &slot = registry().screens[static_cast<size_t>(id)];
    if (!slot)
        slot = create(id);
    return *slot;
}

bool isScreenCreated(ScreenId id)
{
    return registry().screens[static_cast<size_t>(id)] != nullptr;
}

void ShowScreen(ScreenId id)
{
    Screen &screen = screenOf(id);
    screen.open();
    // The focus a focus change will bring: that of the last request still on
    // its way, or, with none, the present one. Only a request that changes it
    // comes back as a focus change of its own.
    const std::vector<Screen *> &requested = registry().focusRequested;
    const QWindow *coming = requested.empty() ? QGuiApplication::focusWindow() : requested.back()->windowHandle();
    if (coming != screen.windowHandle())
        registry().focusRequested.push_back(&screen);
    screen.bringToFront();
    screenBecameActive(&screen);
}

void screenBecameActive(Screen *screen)
{
    Registry &r = registry();
    // A focus change queued before the window closed: its controls are gone.
    if (r.ended || screen == r.lastActive || !screen->isOpen())
        return;
    r.lastActive = screen;
    if (screen->hasSettled())
        runActivation(screen);
    else
        r.awaitingExpose = screen;
}

void screenSettled(Screen *screen)
{
    Registry &r = registry();
    if (!r.ended && r.awaitingExpose == screen && screen->isOpen())
        runActivation(screen);
}

void screenClosed(Screen *screen)
{
    Registry &r = registry();
    if (r.lastActive == screen)
        r.lastActive = nullptr;
    if (r.awaitingExpose == screen)
        r.awaitingExpose = nullptr;
    std::erase(r.focusRequested, screen);
}

void focusWindowChanged(QWindow *window)
{
    Screen *screen = screenOfWindow(window);
    if (!screen)
        return; // a message box, or no window of the program at all
    Registry &r = registry();
    // The focus a ShowScreen asked for, arriving late: its switch, and those
    // of the requests before it, have been made already. Once the last one
    // has come back, the focus is where the program put it.
    const auto requested = std::find(r.focusRequested.begin(), r.focusRequested.end(), screen);
    if (requested != r.focusRequested.end()) {
        r.focusRequested.erase(r.focusRequested.begin(), requested + 1);
        r.returningFromOutside = false;
        if (r.focusRequested.empty() && !r.ended)
            r.lastActive = screen;
        return;
    }
    // Any other change is the user's, and the requests still on their way
    // stay expected: they may come back after it, in the same delivery.
    if (r.returningFromOutside) {
        r.returningFromOutside = false;
        // Where the compositor's task switcher takes the focus as another
        // application would, landing on another of the program's screens is
        // that switch; only a return to the screen left is a return.
        const bool switched = switcherTakesTheFocus() && r.lastActive && screen != r.lastActive;
        if (!switched) {
            if (!r.ended)
                r.lastActive = screen;
            return;
        }
    }
    screenBecameActive(screen);
}

void applicationStateChanged(Qt::ApplicationState state)
{
    // Qt announces the return just before the focus change it causes.
    if (state == Qt::ApplicationActive && registry().lastActive)
        registry().returningFromOutside = true;
}

void trackActivation(QGuiApplication &app)
{
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, &focusWindowChanged);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, &applicationStateChanged);
}

void EndProgram()
{
    Registry &r = registry();
    r.ended = true;
    for (auto &slot : r.screens)
        if (slot)
            slot->hide();
    if (r.exit)
        r.exit();
    else
        endProgramLoop();
}

void setProgramExit(std::function<void()> exit)
{
    registry().exit = std::move(exit);
}

bool programEnded()
{
    return registry().ended;
}

void resetScreens()
{
    Registry &r = registry();
    r.lastActive = nullptr;
    r.awaitingExpose = nullptr;
    r.returningFromOutside = false;
    r.focusRequested.clear();
    for (auto &slot : r.screens)
        slot.reset();
    r.ended = false;
}

TaggedValue ReadIncr() { return screenOf<Form2>().Incr; }
TaggedValue ReadPQ() { return screenOf<Form3>().PQ; }
TaggedValue ReadPM() { return screenOf<Form3>().PM; }
TaggedValue ReadPP() { return screenOf<Form3>().PP; }
TaggedValue ReadAA() { return screenOf<Form3>().AA; }
TaggedValue ReadAB() { return screenOf<Form3>().AB; }
int16_t ReadMiocolor() { return screenOf<Form3>().Miocolor; }
void WriteMiocolor(int16_t value) { screenOf<Form3>().Miocolor = value; }
