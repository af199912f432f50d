#pragma once

#include "app/shell/Program.h"

#include <QSize>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <vector>

// When a screen's Form_Activate runs, decided from what the window system says
// of the screens' windows and from ShowScreen, and from nothing else: it keeps
// no static state and reads no clock (each event comes with the time it was
// seen), so its test can play back the orders of events each desktop gives.
//
// The rules:
//  - A screen activates when it becomes the active screen and differs from the
//    last one: by ShowScreen, at once; by the user's switch once the focus has
//    stayed on it kSwitchHold (a window manager's bounce away and straight
//    back is no switch). Returning from another application is no switch.
//  - A screen activates only once its window has settled, since its drawing is
//    scaled to the window's size then: exposed, and, where a live window
//    manager may still maximise it (its own state says maximised), no longer
//    at its restored size; in any case kSettleBound after its first expose,
//    at whatever size it has. A window brought back from minimised settles
//    anew by the same rule.
//  - The focus changes ShowScreen asked for come back as echoes, not switches;
//    one the window system never answers expires after kEchoLifetime, and the
//    focus is then where the window system last put it.
//  - A key that went down in another window presses nothing in this one: its
//    repeats and its release are dropped there. A repeat is known by its flag,
//    or, where the window system's repeat came too late for Qt to flag it (an
//    X server's release and press of one time), by a press at the time of the
//    same key's release; a flagged one long after the key's last event is a
//    new press.
class Activation
{
public:
    using Time = qint64; // milliseconds, from any origin
    // The screen whose Form_Activate runs now, if any.
    using Decision = std::optional<ScreenId>;
    // A window of the program, screen or not, as the key events name it.
    using Window = quintptr;

    // The longest a window manager is waited for to maximise a window after its
    // first expose: kwin_x11 and fluxbox take up to 120 ms on a loaded machine.
    static constexpr Time kSettleBound = 600;
    // How long a focus change the program asked for may take to come back.
    static constexpr Time kEchoLifetime = 1500;
    // How long the focus must stay on a screen for the user's move to count.
    static constexpr Time kSwitchHold = 150;
    // A press this close to the same key's release is the keyboard's repeat:
    // no hand lifts and presses a key again within it.
    static constexpr quint64 kRepeatGap = 5;
    // A repeat comes within this of the key's last event (a keyboard repeats
    // after at most about 700 ms, then every few tens); one flagged later is a
    // new press whose release the window system lost (Wine, when the release
    // went to a window that closed on the press).
    static constexpr quint64 kRepeatSpan = 1000;

    // switcherTakesTheFocus: the compositor's task switcher takes the focus
    // as another application would (weston), so landing on another screen
    // than the one left is a switch, not a return.
    explicit Activation(bool switcherTakesTheFocus = false) : m_switcherTakesTheFocus(switcherTakesTheFocus) {}

    // The screen's window was shown: opened, or shown again after being
    // minimised. `restored` is the size the program gave it, within the
    // screens; `awaitsMaximise` whether a live window manager may maximise it
    // after exposing it.
    enum class Showing { Opened, Again };
    void shown(ScreenId screen, QSize restored, bool awaitsMaximise, Showing showing = Showing::Opened);
    Decision exposed(ScreenId screen, QSize size, Time now);
    Decision resized(ScreenId screen, QSize size, Time now);
    // The window's own state no longer says maximised: no maximise is coming,
    // where it says so as the window opens (shown again, a window may show
    // normal a moment before the window manager takes up the maximise asked
    // for again: openbox).
    Decision maximiseWithdrawn(ScreenId screen, Time now);
    void minimised(ScreenId screen);
    void closed(ScreenId screen);

    // ShowScreen asks the window system to focus the screen's window, then
    // makes it the active screen.
    void focusRequested(ScreenId screen, Time now);
    Decision showRequested(ScreenId screen, Time now);
    // The window system moved the keyboard focus to a screen, or to none of
    // them (a message box, another application).
    Decision focusChanged(std::optional<ScreenId> screen, Time now);
    // The program became the active application again; the focus change
    // that follows lands where the user returned.
    void returnedFromOutside();
    // EndProgram: nothing activates any more.
    void ended() { m_ended = true; }

    // Time passed: a bound ran out, an echo expired, a switch held long enough.
    Decision elapsed(Time now);
    // When elapsed() is to be called next, if anything is waiting.
    std::optional<Time> nextDeadline() const;

    // Whether a key event that reached `window` is to be delivered; `time` is
    // the window system's own for the event.
    bool keyPasses(Window window, int key, bool press, bool autoRepeat, quint64 time);

    bool hasSettled(ScreenId screen) const { return at(screen).settled; }
    // Whether the screen is the active one: the last one activated or waiting to be.
    bool isActive(ScreenId screen) const { return m_lastActive == screen; }
    // Whether a focus change ShowScreen asked for is still expected back.
    bool expectsFocus() const { return !m_echoes.empty(); }
    // Whether a move of the user's waits for the focus to stay.
    bool holdsASwitch() const { return m_hold.has_value(); }

private:
    struct WindowState
    {
        bool open = false;
        bool exposed = false;
        bool settled = false;
        bool awaitsMaximise = false;
        bool opened = true;
        QSize restored;
        QSize size;
        Time firstExpose = 0;
    };
    struct Echo
    {
        ScreenId screen;
        Time asked;
    };
    struct Hold
    {
        ScreenId screen;
        Time since;
    };

    WindowState &at(ScreenId screen) { return m_windows[static_cast<size_t>(screen)]; }
    const WindowState &at(ScreenId screen) const { return m_windows[static_cast<size_t>(screen)]; }
    // The screen becomes the active one: its activation runs now if its window
    // has settled, or once it settles.
    Decision become(ScreenId screen, Time now);
    // Whether the screen's window has just settled, and its activation is due.
    Decision settle(ScreenId screen, bool boundRanOut);

    bool m_switcherTakesTheFocus;
    std::array<WindowState, 4> m_windows;
    std::optional<ScreenId> m_lastActive;
    // The active screen whose window has not settled yet.
    std::optional<ScreenId> m_waiting;
    std::optional<ScreenId> m_focus;
    std::vector<Echo> m_echoes;
    std::optional<Hold> m_hold;
    bool m_returning = false;
    bool m_ended = false;
    struct Key
    {
        Window wentDownIn;
        quint64 lastSeen;
        bool released;
    };
    // Each key pressed: the window it last went down in, when it was last seen,
    // whether its last event released it.
    std::map<int, Key> m_keys;
};
