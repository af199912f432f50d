// The registry behind both app/shell/Program.h, what the screens ask of it,
// and app/shell/Registry.h, its machinery.
#include "app/shell/Registry.h"

#include "app/shell/ProgramEnd.h"
#include "app/shell/Screen.h"
#include "app/shell/ScreenTable.h"
#include "app/shell/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// Activation: when Form_Activate runs. Three pieces of state decide it:
// lastActive, the screen last activated; awaitingExpose, one activated before
// its window settled; focusRequested, the focus changes ShowScreen asked for
// that have not come back yet. Coming back from another application sets
// returningFromOutside for the one focus change that follows.
//
//            ShowScreen(S), or the user's focus change to S
//                                |
//                 S == lastActive, or S not open? --yes--> nothing
//                                | no
//                         lastActive = S
//                                |
//                     S's window settled? --no--> awaitingExpose = S
//                                | yes                     |
//                                |              S settles (screenSettled)
//                                v                         |
//                         S.Form_Activate() <--------------+
//
// A focus change that is not the user's goes nowhere near this:
//   - an echo of a request in focusRequested drops it and those before it;
//     the last echo of the list leaves lastActive at its screen;
//   - the first change after returning from another application sets
//     lastActive without activating (unless a compositor's switcher took
//     the focus and the change lands on another screen: that is a switch);
//   - a message box's window, or none of the program's, is no screen.
// A screen that closes leaves all three; after EndProgram nothing activates;
// resetScreens() empties them all.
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
    const ScreenTable *table = nullptr;
};

Registry &registry()
{
    static Registry r;
    return r;
}

const ScreenTable &table()
{
    const ScreenTable *table = registry().table;
    if (!table)
        qFatal("The screens' table was not handed to the registry");
    return *table;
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
        slot = table().create(id);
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

void setScreenTable(const ScreenTable &screens)
{
    registry().table = &screens;
}

TaggedValue readIncr() { return table().incr(); }
TaggedValue readPQ() { return table().pq(); }
TaggedValue readPM() { return table().pm(); }
TaggedValue readPP() { return table().pp(); }
TaggedValue readAA() { return table().aa(); }
TaggedValue readAB() { return table().ab(); }
int16_t readMiocolor() { return table().miocolor(); }
void writeMiocolor(int16_t value) { table().setMiocolor(value); }
