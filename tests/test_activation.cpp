// When a screen activates, played back from the orders of window events that
// each desktop gives a screen's window (as measured in Xvfb), with the times
// they arrived: the activation must come once, at the size the window keeps,
// and never later than its bound after the first expose.

#include "app/shell/Activation.h"

#include <QTest>

#include <optional>
#include <vector>


namespace {

using Time = Activation::Time;

enum class Kind {
    Shown,     // the window shown maximised, awaiting a maximise
    ShownNow,  // the same where nothing will maximise it later
    ShownAgain, // brought back from minimised, maximised again
    Show,      // ShowScreen
    Expose,
    Resize,
    Withdraw,  // the window's own state no longer says maximised
    Minimise,
    Focus,     // to the screen
    FocusNone, // to a message box, or out of the program
    Return,    // the program became the active application again
    Close,
    Tick,      // the timer at the activation's next deadline, if it is due by then
};

// One step of a played-back history. Shown kinds, exposes and resizes carry a size; a time of 0
// means the step has none of its own and follows the one before at once.
struct Event
{
    Kind kind;
    ScreenId screen = ScreenId::Form2;
    QSize size;
    Time at = 0;
};

// What a row expects and what Playback records: the screen, its window's size at that moment, and
// the time.
struct Activated
{
    ScreenId screen;
    QSize size;
    Time at;
    bool operator==(const Activated &) const = default;
};

using Events = std::vector<Event>;
using Activations = std::vector<Activated>;
} // namespace
// The macro has to stand in the global namespace, so the unnamed one closes before it and opens
// again after. Qt Test needs the metatypes to carry these vectors in data columns.
Q_DECLARE_METATYPE(Events)
Q_DECLARE_METATYPE(Activations)
namespace {

// Form2's and Form4's restored sizes at 96 DPI.
constexpr QSize kRestored(657, 456), kRestored4(707, 452);

// The size given here is the restored one, which the window has until an expose or a resize
// reports another.
Event shown(ScreenId s, QSize restored = kRestored) { return {Kind::Shown, s, restored}; }
Event shownNow(ScreenId s, QSize restored = kRestored) { return {Kind::ShownNow, s, restored}; }
Event shownAgain(ScreenId s, QSize restored) { return {Kind::ShownAgain, s, restored}; }
Event show(ScreenId s, Time at) { return {Kind::Show, s, {}, at}; }
Event expose(ScreenId s, QSize size, Time at) { return {Kind::Expose, s, size, at}; }
Event resize(ScreenId s, QSize size, Time at) { return {Kind::Resize, s, size, at}; }
Event withdraw(ScreenId s, Time at) { return {Kind::Withdraw, s, {}, at}; }
Event minimise(ScreenId s) { return {Kind::Minimise, s, {}, 0}; }
Event focus(ScreenId s, Time at) { return {Kind::Focus, s, {}, at}; }
// Form1 only fills the field: play() passes std::nullopt for this kind, meaning that no screen has
// the focus.
Event focusNone(Time at) { return {Kind::FocusNone, ScreenId::Form1, {}, at}; }
Event comeBack() { return {Kind::Return, ScreenId::Form1, {}, 0}; }
Event close(ScreenId s) { return {Kind::Close, s, {}, 0}; }
Event tick(Time upTo) { return {Kind::Tick, ScreenId::Form1, {}, upTo}; }

// The program's side: what each screen's window measures, and the activations
// that ran, with the size the window had and the time.
struct Playback
{
    explicit Playback(bool switcherTakesTheFocus) : activation(switcherTakesTheFocus) {}

    // Each call that may activate a screen comes through here. An empty decision records nothing;
    // otherwise the size is the one last stored for that screen, so play() must store a new size
    // before it asks.
    void take(Activation::Decision decision, Time at)
    {
        if (decision)
            activations.push_back({*decision, sizes[size_t(*decision)], at});
    }

    // The timer fires at each deadline due by then, as the program's does.
    void runTimerUpTo(Time t)
    {
        // The deadline is asked for again after every firing, since elapsed() may set another or
        // clear it. Firing at *next rather than at t records an activation at its exact due time,
        // even when a tick jumps to 20000.
        for (auto next = activation.nextDeadline(); next && *next <= t; next = activation.nextDeadline())
            take(activation.elapsed(*next), *next);
    }

    void play(const Event &e)
    {
        // Events without a time of their own come at once after the one before.
        if (e.at > 0)
            runTimerUpTo(e.at - 1);
        // Deadlines before this event have fired by now, but one due at the same millisecond has
        // not: the event goes first. For an event at 3010 the timer has run up to 3009.
        const auto s = size_t(e.screen);
        switch (e.kind) {
        case Kind::Shown:
        case Kind::ShownNow:
        case Kind::ShownAgain:
            sizes[s] = e.size;
            // Only ShownNow says that no maximise is to be awaited; ShownAgain differs from Shown
            // in its last argument alone.
            activation.shown(e.screen, e.size, e.kind != Kind::ShownNow,
                             e.kind == Kind::ShownAgain ? Activation::Showing::Again : Activation::Showing::Opened);
            break;
        case Kind::Show:
            // A show also asks for the focus, and this is noted first, so that the focus change
            // that comes back later can be known as the program's own and not the user's switch.
            activation.focusRequested(e.screen, e.at);
            take(activation.showRequested(e.screen, e.at), e.at);
            break;
        case Kind::Expose:
            sizes[s] = e.size;
            take(activation.exposed(e.screen, e.size, e.at), e.at);
            break;
        case Kind::Resize:
            sizes[s] = e.size;
            take(activation.resized(e.screen, e.size, e.at), e.at);
            break;
        case Kind::Withdraw:
            // A withdrawal brings no size, so an activation it causes is recorded at the size
            // already stored.
            take(activation.maximiseWithdrawn(e.screen, e.at), e.at);
            break;
        case Kind::Minimise:
            activation.minimised(e.screen);
            break;
        case Kind::Focus:
            take(activation.focusChanged(e.screen, e.at), e.at);
            break;
        case Kind::FocusNone:
            take(activation.focusChanged(std::nullopt, e.at), e.at);
            break;
        case Kind::Return:
            activation.returnedFromOutside();
            break;
        case Kind::Close:
            activation.closed(e.screen);
            break;
        case Kind::Tick:
            // Unlike the other events, a tick includes its own time: a deadline due exactly then
            // fires.
            runTimerUpTo(e.at);
            break;
        }
    }

    Activation activation;
    // Indexed by the screen's enumerator value, so it needs one place for each of the four
    // screens.
    std::array<QSize, 4> sizes;
    Activations activations;
};

constexpr ScreenId F1 = ScreenId::Form1, F2 = ScreenId::Form2, F3 = ScreenId::Form3, F4 = ScreenId::Form4;
const QSize kMaximised(1280, 1003);

// Form1 open and active, as at start-up.
Events startUp()
{
    // Form1 is shown with nothing to maximise it, and then takes the focus.
    return {shownNow(F1, {778, 571}), show(F1, 0), expose(F1, {778, 571}, 0), focus(F1, 1)};
}

// Form3 active with Form4 open behind it, as after RIPRENDI: Form4 was shown at
// t=1000, settled maximised and drew; RIPRENDI at t=2000 brought Form3 back.
Events form3OverForm4()
{
    // The last tick lets deadlines up to 2500 run within the setup, so that the rows' own events,
    // from 3000 on, start from a settled state.
    return {shownNow(F1, {778, 571}), show(F1, 0), expose(F1, {778, 571}, 0), focus(F1, 1),
            shown(F3), show(F3, 100), expose(F3, kMaximised, 110), focus(F3, 120),
            shown(F4, kRestored4), show(F4, 1000), expose(F4, kMaximised, 1010), focus(F4, 1020),
            show(F3, 2000), focus(F3, 2010), tick(2500)};
}

// Form2 opened by Form1's AVANTI at t=100, then these window events; the
// timer runs to the end.
Events form2Opened(const Events &windowEvents, bool awaitsMaximise = true, QSize restored = kRestored)
{
    Events events{awaitsMaximise ? shown(F2, restored) : shownNow(F2, restored), show(F2, 100)};
    events.insert(events.end(), windowEvents.begin(), windowEvents.end());
    // Running on to 20000 also brings out a second activation that comes late, which would fail
    // the row.
    events.push_back(tick(20000));
    return events;
}

// The activations that `events` raise after `setup`.
Activations playBack(const Events &setup, const Events &events, bool switcherTakesTheFocus = false)
{
    // Setup and events go through the same Playback, so the second part meets the state the first
    // one left. Only the record is cleared in between, and the result holds just what the events
    // under test raised.
    Playback playback(switcherTakesTheFocus);
    for (const Event &e : setup)
        playback.play(e);
    playback.activations.clear();
    for (const Event &e : events)
        playback.play(e);
    return playback.activations;
}

} // namespace

// Each activation as a line, so that a failure shows what ran.
QStringList described(const Activations &activations)
{
    // The enumerators start at 0, so one is added: F2 at 1280 by 1003 and 110 reads "Form2 at
    // 1280x1003, t=110".
    QStringList lines;
    for (const Activated &a : activations)
        lines << QStringLiteral("Form%1 at %2x%3, t=%4")
                     .arg(int(a.screen) + 1)
                     .arg(a.size.width())
                     .arg(a.size.height())
                     .arg(a.at);
    return lines;
}

class ActivationTest : public QObject
{
    Q_OBJECT
private slots:
    void settlesOnceAtTheSizeItKeeps_data();
    // Qt Test calls the function once for each row of its _data twin. The first two tests share
    // one body and differ only in their rows.
    void settlesOnceAtTheSizeItKeeps() { activatesAsPlayed(); }
    void switchesCountOnce_data();
    void switchesCountOnce() { activatesAsPlayed(); }
    void keysPressOnlyWhereTheyWentDown_data();
    void keysPressOnlyWhereTheyWentDown();

private:
    void columns();
    void activatesAsPlayed();
};

void ActivationTest::columns()
{
    QTest::addColumn<Events>("setup");
    QTest::addColumn<Events>("events");
    QTest::addColumn<bool>("switcherTakesTheFocus");
    QTest::addColumn<Activations>("activations");
}

void ActivationTest::settlesOnceAtTheSizeItKeeps_data()
{
    columns();
    const Time bound = Activation::kSettleBound;
    QTest::newRow("openbox: maximised before the first expose")
        << startUp() << form2Opened({resize(F2, kMaximised, 105), expose(F2, kMaximised, 110), expose(F2, kMaximised, 111)})
        << false << Activations{{F2, kMaximised, 110}};
    // The exposes at 120 and 121 show the restored size while a maximise is awaited, so neither
    // activates the screen; the resize at 190 does.
    QTest::newRow("kwin_x11: exposed at the restored size, maximised later")
        << startUp() << form2Opened({expose(F2, kRestored, 120), expose(F2, kRestored, 121), resize(F2, {1280, 987}, 190)})
        << false << Activations{{F2, {1280, 987}, 190}};
    QTest::newRow("fluxbox: moved and exposed, then maximised")
        << startUp() << form2Opened({expose(F2, kRestored, 115), resize(F2, {1280, 982}, 140), expose(F2, {1280, 982}, 141)})
        << false << Activations{{F2, {1280, 982}, 140}};
    // The final size is known at 105, but the window has not been exposed yet, so the activation
    // waits for 130.
    QTest::newRow("kwin_x11: resized before any expose")
        << startUp() << form2Opened({resize(F2, {1280, 987}, 105), expose(F2, {1280, 987}, 130)})
        << false << Activations{{F2, {1280, 987}, 130}};
    // The bound runs from the expose at 130; the one at 150 does not start it again.
    QTest::newRow("ctwm, evilwm: never maximised, the bound after the first expose")
        << startUp() << form2Opened({expose(F2, kRestored, 130), expose(F2, kRestored, 150)})
        << false << Activations{{F2, kRestored, 130 + bound}};
    QTest::newRow("openbox told never to maximise it: the state withdrawn")
        << startUp() << form2Opened({expose(F2, kRestored, 120), withdraw(F2, 122)})
        << false << Activations{{F2, kRestored, 122}};
    QTest::newRow("no window manager, or only its stale properties: the first expose")
        << startUp() << form2Opened({expose(F2, kRestored, 110)}, false)
        << false << Activations{{F2, kRestored, 110}};
    // The maximised height, 438, is less than the restored 456: a change of size ends the wait
    // even when the window shrinks.
    QTest::newRow("640x480, fluxbox: the restored size within the screen, then maximised")
        << startUp() << form2Opened({expose(F2, {640, 456}, 120), resize(F2, {640, 438}, 160)}, true, {640, 456})
        << false << Activations{{F2, {640, 438}, 160}};
    // The resize comes 50 after the bound has activated the screen, and must not activate it a
    // second time.
    QTest::newRow("a maximise later than the bound: the size at the bound")
        << startUp() << form2Opened({expose(F2, kRestored, 120), resize(F2, kMaximised, 120 + bound + 50)})
        << false << Activations{{F2, kRestored, 120 + bound}};
    QTest::newRow("herbstluftwm: Form4 brought back from minimised, then put in its tile")
        << form3OverForm4()
        << Events{minimise(F4), shownAgain(F4, kRestored4), show(F4, 3000), expose(F4, kRestored4, 3020),
                  resize(F4, {1274, 1002}, 3040), focus(F4, 3050), tick(9000)}
        << false << Activations{{F4, {1274, 1002}, 3040}};
    // Here the withdrawal at 3001 does not end the wait, as it does for a window just opened and
    // already exposed: the resize one millisecond later gives the size that counts.
    QTest::newRow("openbox told never to maximise it: brought back, normal a moment, then maximised")
        << form3OverForm4()
        << Events{minimise(F4), shownAgain(F4, kRestored4), show(F4, 3000), withdraw(F4, 3001),
                  expose(F4, kRestored4, 3001), resize(F4, {1280, 1007}, 3002), focus(F4, 3010), tick(9000)}
        << false << Activations{{F4, {1280, 1007}, 3002}};
    QTest::newRow("Form4 brought back from minimised at its old size: the bound")
        << form3OverForm4()
        << Events{minimise(F4), shownAgain(F4, kRestored4), show(F4, 3000), expose(F4, kRestored4, 3020),
                  focus(F4, 3050), tick(9000)}
        << false << Activations{{F4, kRestored4, 3020 + bound}};
    // The expose and the focus still arrive after the close, and must not bring the closed screen
    // to life.
    QTest::newRow("closed before its expose arrived: nothing")
        << startUp() << Events{shown(F3), show(F3, 100), close(F3), expose(F3, kMaximised, 120), focus(F3, 125), tick(5000)}
        << false << Activations{};
}

void ActivationTest::switchesCountOnce_data()
{
    columns();
    const Time hold = Activation::kSwitchHold, lifetime = Activation::kEchoLifetime;
    QTest::newRow("the user's switch, once the focus stays")
        << form3OverForm4() << Events{focus(F4, 3000), tick(9000)} << false << Activations{{F4, kMaximised, 3000 + hold}};
    // Form4 activates at its expose, at 3010. Form3 then has the focus for only 7 ms, from 3013 to
    // 3020, and neither the bounce nor the return adds an activation.
    QTest::newRow("jwm: Form4 minimised, AVANTI; the focus bounces to Form3 and back")
        << form3OverForm4()
        << Events{minimise(F4), shownAgain(F4, kRestored4), show(F4, 3000), expose(F4, kMaximised, 3010),
                  focus(F4, 3012), focus(F3, 3013),
                  focus(F4, 3020), tick(9000)}
        << false << Activations{{F4, kMaximised, 3010}};
    // Both windows are already open, so each show activates its screen at once. The three focus
    // changes from 3100 on are echoes of those shows, in the same order, and add nothing.
    QTest::newRow("RIPRENDI and AVANTI before their focus changes come back")
        << form3OverForm4() << Events{show(F4, 3000), show(F3, 3005), show(F4, 3010), focus(F4, 3100), focus(F3, 3101),
                                      focus(F4, 3102), tick(9000)}
        << false << Activations{{F4, kMaximised, 3000}, {F3, kMaximised, 3005}, {F4, kMaximised, 3010}};
    // The focus at 3100 answers the show at 3000. The one at 3500 answers no show, so it is the
    // user's and counts after the hold.
    QTest::newRow("a user's switch among late echoes")
        << form3OverForm4() << Events{show(F4, 3000), focus(F4, 3100), focus(F3, 3500), tick(9000)}
        << false << Activations{{F4, kMaximised, 3000}, {F3, kMaximised, 3500 + hold}};
    // No echo of the show at 3000 ever comes. Once its lifetime has passed, the focus at 6000 is
    // taken as a real switch.
    QTest::newRow("a focus the window system never gave does not swallow the user's later switch")
        << form3OverForm4() << Events{show(F4, 3000), tick(3000 + lifetime + 1000), focus(F4, 6000), tick(9000)}
        << false << Activations{{F4, kMaximised, 3000}, {F4, kMaximised, 6000 + hold}};
    QTest::newRow("coming back from another application, to another screen: no activation")
        << form3OverForm4() << Events{focusNone(3000), comeBack(), focus(F4, 4000), tick(9000)}
        << false << Activations{};
    QTest::newRow("weston: its task switcher to another screen is a switch")
        << form3OverForm4() << Events{focusNone(3000), comeBack(), focus(F4, 3100), tick(9000)}
        << true << Activations{{F4, kMaximised, 3100 + hold}};
    // With the same flag as the row above, the screen decides: Form3 was the active one when the
    // focus left, so nothing has changed.
    QTest::newRow("weston: its task switcher back to the screen left is a return")
        << form3OverForm4() << Events{focusNone(3000), comeBack(), focus(F3, 3100), tick(9000)} << true
        << Activations{};
    QTest::newRow("a message box's window is no screen")
        << form3OverForm4() << Events{focusNone(3000), focus(F3, 3500), tick(9000)} << false << Activations{};
    // The focus leaves after 10 ms, within the hold, which cancels the pending switch.
    QTest::newRow("a switch left before it counted: none")
        << form3OverForm4() << Events{focus(F4, 3000), focusNone(3010), tick(9000)} << false << Activations{};
    QTest::newRow("the active screen shown again: no second activation")
        << form3OverForm4() << Events{show(F3, 3000), focus(F3, 3010), tick(9000)} << false << Activations{};
}

void ActivationTest::activatesAsPlayed()
{
    QFETCH(Events, setup);
    QFETCH(Events, events);
    QFETCH(bool, switcherTakesTheFocus);
    QFETCH(Activations, activations);
    // Comparing the described lines checks number, order, screen, size and time at once, and a
    // mismatch prints readable text.
    QCOMPARE(described(playBack(setup, events, switcherTakesTheFocus)), described(activations));
}

void ActivationTest::keysPressOnlyWhereTheyWentDown_data()
{
    // Each key event: the window it reaches (w3, w4: two screens' windows; b: a
    // message box), press, release or the keyboard's flagged repeat, and the
    // window system's time; and whether it is delivered. repeat-up is a
    // release flagged as the keyboard's repeat.
    QTest::addColumn<QString>("events");
    // One "yes" or "no" for each key event, in the same order.
    QTest::addColumn<QString>("delivered");
    QTest::newRow("Return held on Form3's AVANTI, Form4 in front: its repeats press nothing")
        << "w3 down 1000, w4 repeat 1500, w4 repeat 1530, w4 up 1600" << "yes no no no";
    // No event is flagged here. What gives the repeats away is that release and press carry the
    // same time, 1500 and then 1530.
    QTest::newRow("the same, each repeat a release and a press of one time, as a busy X server's reach Qt")
        << "w3 down 1000, w4 up 1500, w4 down 1500, w4 up 1530, w4 down 1530, w4 up 1580"
        << "yes no no no no no";
    // The press at 2000 comes well after the release at 1100, so it is a new one; the release
    // itself is still held back, since its press went to the other window.
    QTest::newRow("a new press on Form4 presses")
        << "w3 down 1000, w4 up 1100, w4 down 2000, w4 up 2100" << "yes no yes yes";
    QTest::newRow("a key held where it went down repeats")
        << "w3 down 1000, w3 repeat 1500, w3 up 1530, w3 down 1530, w3 up 1600" << "yes yes yes yes yes";
    QTest::newRow("Return held on the message box: nothing reaches the screen behind")
        << "b down 1000, w3 repeat 1500, w3 up 1600" << "yes no no";
    // The first event is already a repeat, with no press seen before it. The release at 1100 ends
    // that hold, and the press at 2000 passes.
    QTest::newRow("a key that went down in another application")
        << "w3 repeat 1000, w3 up 1100, w3 down 2000" << "no no yes";
    // It starts like the message box row above, but the repeat comes 6000 after the press instead
    // of 500: too long a silence for a key still held, so it passes as a new press.
    QTest::newRow("Wine: the release lost with the box it closed, the next press flagged a repeat")
        << "b down 1000, w3 repeat 7000, w3 up 7010" << "yes yes yes";
    QTest::newRow("Wayland: no release for the window the press took the focus from")
        << "w3 down 1000, b down 1500, b up 1510" << "yes yes yes";
    // The flagged release at 1500 does not end the hold; the plain one at 1600 does, so the press
    // at 9000 passes.
    QTest::newRow("Windows: a repeat is a flagged release and press")
        << "w3 down 1000, w4 repeat-up 1500, w4 repeat 1500, w4 up 1600, w4 down 9000" << "yes no no no yes";
}

void ActivationTest::keysPressOnlyWhereTheyWentDown()
{
    QFETCH(QString, events);
    QFETCH(QString, delivered);
    // One object takes the whole row, since each answer depends on the key events before it.
    Activation activation;
    const QStringList expected = delivered.split(QLatin1Char(' '));
    const QStringList keyEvents = events.split(QStringLiteral(", "));
    // The loop below indexes both lists with the same number, so they must be equally long.
    QCOMPARE(keyEvents.size(), expected.size());
    for (qsizetype i = 0; i < keyEvents.size(); ++i) {
        const QStringList parts = keyEvents[i].split(QLatin1Char(' '));
        // "w3" becomes window 3; the message box gets 9, a number that no screen's window has in
        // these rows.
        const Activation::Window window = parts[0] == QLatin1String("b") ? 9 : parts[0].mid(1).toUInt();
        // "repeat-up" matches neither word, so it is a release, while its beginning still flags it
        // as a repeat.
        const bool press = parts[1] == QLatin1String("down") || parts[1] == QLatin1String("repeat");
        const bool repeat = parts[1].startsWith(QLatin1String("repeat"));
        const bool passes = activation.keyPasses(window, Qt::Key_Return, press, repeat, parts[2].toULongLong());
        QVERIFY2(passes == (expected[i] == QLatin1String("yes")), qPrintable(keyEvents[i]));
    }
}

// No application object is needed: the times come from the rows and no window is opened.
QTEST_APPLESS_MAIN(ActivationTest)
#include "test_activation.moc"
