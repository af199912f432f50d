// The registry behind both app/shell/Program.h, what the screens ask of it,
// and app/shell/Registry.h, its machinery.
#include "app/shell/Registry.h"

#include "app/shell/Activation.h"
#include "app/shell/ProgramEnd.h"
#include "app/shell/Screen.h"
#include "app/shell/ScreenTable.h"
#include "app/shell/WindowSystem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// Activation: when Form_Activate runs is decided by one Activation
// (app/shell/Activation.h, whose head gives the rules), fed here with what
// the window system and ShowScreen do, each with the time it was seen; its
// deadlines come back through one timer.
//
//      ShowScreen(S)          focus change to S         S's window exposed,
//           |                       |                   resized, minimised,
//           |             an echo of a request? -> no    maximise withdrawn
//           |             a return from outside?   switch      |
//           |                       | no                       |
//           |             held kSwitchHold on S                |
//           v                       v                          |
//     S == last active, or S not open? --yes--> nothing        |
//           | no                                               |
//     last active = S                                          |
//           |                                                  |
//     S's window settled? --no--> S waits ---------------------+
//           | yes                        settles, or kSettleBound
//           v                            after its first expose
//     S.Form_Activate() <------------------------+
//
// A message box's window, or none of the program's, is no screen: the focus
// there only cancels a move still held. A key that went down in another
// window is dropped. After EndProgram nothing activates; resetScreens()
// starts afresh.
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
    std::array<int, 4> activations{};
    Activation activation;
    QElapsedTimer clock;
    // Made with the application, which it must not outlive.
    QPointer<QTimer> deadline;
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

Activation::Time now()
{
    QElapsedTimer &clock = registry().clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

std::optional<ScreenId> screenOfWindow(const QWindow *window)
{
    // No window is no screen: one created but never opened has none either.
    if (!window)
        return {};
    const auto &screens = registry().screens;
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i] && screens[i]->windowHandle() == window)
            return static_cast<ScreenId>(i);
    return {};
}

ScreenId idOf(const Screen *screen)
{
    const auto &screens = registry().screens;
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].get() == screen)
            return static_cast<ScreenId>(i);
    qFatal("A screen the registry does not hold");
}

void elapsed();

// Calls elapsed() at the activation's next deadline, if it has one.
void armDeadline()
{
    Registry &r = registry();
    const std::optional<Activation::Time> next = r.activation.nextDeadline();
    if (!next) {
        if (r.deadline)
            r.deadline->stop();
        return;
    }
    if (!r.deadline) {
        if (!QCoreApplication::instance())
            return;
        r.deadline = new QTimer(QCoreApplication::instance());
        r.deadline->setSingleShot(true);
        r.deadline->setTimerType(Qt::PreciseTimer);
        QObject::connect(r.deadline, &QTimer::timeout, &elapsed);
    }
    r.deadline->start(int(std::max<Activation::Time>(0, *next - now())));
}

// Runs the activation decided, if any, and waits for the next deadline.
void apply(Activation::Decision decision)
{
    if (decision && !registry().ended) {
        Screen &screen = screenOf(*decision);
        if (screen.isOpen()) {
            ++registry().activations[static_cast<size_t>(*decision)];
            screen.Form_Activate();
        }
    }
    armDeadline();
}

void elapsed()
{
    apply(registry().activation.elapsed(now()));
}

// A key that went down in another window presses nothing in this one.
class KeyGate : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return !registry().activation.keyPasses(quintptr(widget->window()), key->key(),
                                                event->type() == QEvent::KeyPress, key->isAutoRepeat(),
                                                key->timestamp());
    }
};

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
    // Asked before the window is brought to the front, since on some
    // platforms the focus change comes back at once.
    registry().activation.focusRequested(id, now());
    screen.bringToFront();
    apply(registry().activation.showRequested(id, now()));
}

void screenShown(Screen *screen, QSize restored, bool awaitsMaximise, bool opened)
{
    registry().activation.shown(idOf(screen), restored, awaitsMaximise,
                                opened ? Activation::Showing::Opened : Activation::Showing::Again);
}

void screenExposed(Screen *screen, QSize size)
{
    apply(registry().activation.exposed(idOf(screen), size, now()));
}

void screenResized(Screen *screen, QSize size)
{
    apply(registry().activation.resized(idOf(screen), size, now()));
}

void screenMaximiseWithdrawn(Screen *screen)
{
    apply(registry().activation.maximiseWithdrawn(idOf(screen), now()));
}

void screenMinimised(Screen *screen)
{
    registry().activation.minimised(idOf(screen));
}

void screenClosed(Screen *screen)
{
    registry().activation.closed(idOf(screen));
    armDeadline();
}

bool screenHasSettled(const Screen *screen)
{
    return registry().activation.hasSettled(idOf(screen));
}

bool screenLeftBehind(const Screen *screen)
{
    const std::optional<ScreenId> focused = screenOfWindow(QGuiApplication::focusWindow());
    return registry().activation.isActive(idOf(screen)) && focused && *focused != idOf(screen);
}

void focusWindowChanged(QWindow *window)
{
    apply(registry().activation.focusChanged(screenOfWindow(window), now()));
}

void applicationStateChanged(Qt::ApplicationState state)
{
    // Qt announces the return just before the focus change it causes.
    if (state == Qt::ApplicationActive)
        registry().activation.returnedFromOutside();
}

bool switchHeld()
{
    return registry().activation.holdsASwitch();
}

int activationsOf(ScreenId id)
{
    return registry().activations[static_cast<size_t>(id)];
}

bool focusExpected()
{
    return registry().activation.expectsFocus();
}

void trackActivation(QGuiApplication &app)
{
    registry().activation = Activation(switcherTakesTheFocus());
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, &focusWindowChanged);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, &applicationStateChanged);
    app.installEventFilter(new KeyGate(&app));
}

void EndProgram()
{
    Registry &r = registry();
    r.ended = true;
    r.activation.ended();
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
    for (auto &slot : r.screens)
        slot.reset();
    r.activations = {};
    r.activation = Activation(QGuiApplication::instance() && switcherTakesTheFocus());
    if (r.deadline)
        r.deadline->stop();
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
