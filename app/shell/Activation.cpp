#include "app/shell/Activation.h"

#include <algorithm>

void Activation::shown(ScreenId screen, QSize restored, bool awaitsMaximise, Showing showing)
{
    WindowState &window = at(screen);
    window = WindowState{};
    window.open = true;
    window.opened = showing == Showing::Opened;
    window.awaitsMaximise = awaitsMaximise;
    window.restored = restored;
    window.size = restored;
}

Activation::Decision Activation::exposed(ScreenId screen, QSize size, Time now)
{
    WindowState &window = at(screen);
    if (!window.open)
        return {};
    if (!window.exposed) {
        window.exposed = true;
        window.firstExpose = now;
    }
    window.size = size;
    return settle(screen, false);
}

Activation::Decision Activation::resized(ScreenId screen, QSize size, Time)
{
    WindowState &window = at(screen);
    window.size = size;
    return settle(screen, false);
}

Activation::Decision Activation::maximiseWithdrawn(ScreenId screen, Time)
{
    WindowState &window = at(screen);
    if (!window.opened)
        return {};
    window.awaitsMaximise = false;
    return settle(screen, false);
}

void Activation::minimised(ScreenId screen)
{
    WindowState &window = at(screen);
    window.exposed = false;
    window.settled = false;
}

void Activation::closed(ScreenId screen)
{
    at(screen) = WindowState{};
    if (m_lastActive == screen)
        m_lastActive.reset();
    if (m_waiting == screen)
        m_waiting.reset();
    if (m_focus == screen)
        m_focus.reset();
    if (m_hold && m_hold->screen == screen)
        m_hold.reset();
    std::erase_if(m_echoes, [screen](const Echo &echo) { return echo.screen == screen; });
}

void Activation::focusRequested(ScreenId screen, Time now)
{
    // Only a request that changes the focus comes back as a focus change: one
    // that lands where the last request still on its way, or the present
    // focus, already is brings none.
    const std::optional<ScreenId> coming = m_echoes.empty() ? m_focus : m_echoes.back().screen;
    if (coming != screen)
        m_echoes.push_back({screen, now});
}

Activation::Decision Activation::showRequested(ScreenId screen, Time now)
{
    return become(screen, now);
}

Activation::Decision Activation::focusChanged(std::optional<ScreenId> screen, Time now)
{
    m_focus = screen;
    // The focus went elsewhere before a move of the user's counted: it was none.
    if (m_hold && m_hold->screen != screen)
        m_hold.reset();
    if (!screen || !at(*screen).open)
        return {}; // a message box, none of the program's windows, or one that went
    // The focus a ShowScreen asked for, arriving late: its switch, and those of
    // the requests before it, have been made already. Once the last one has
    // come back, the focus is where the program put it.
    const auto echo = std::find_if(m_echoes.begin(), m_echoes.end(),
                                   [screen](const Echo &e) { return e.screen == *screen; });
    if (echo != m_echoes.end()) {
        m_echoes.erase(m_echoes.begin(), echo + 1);
        m_returning = false;
        if (m_echoes.empty() && !m_ended)
            m_lastActive = screen;
        return {};
    }
    // Any other change is the user's, and the requests still on their way
    // stay expected: they may come back after it.
    if (m_returning) {
        m_returning = false;
        // Where the compositor's task switcher takes the focus as another
        // application would, landing on another of the program's screens is
        // that switch; only a return to the screen left is a return.
        const bool switched = m_switcherTakesTheFocus && m_lastActive && screen != m_lastActive;
        if (!switched) {
            if (!m_ended)
                m_lastActive = screen;
            return {};
        }
    }
    if (screen == m_lastActive)
        return {}; // back where it was: a bounce, or no move at all
    if (!m_hold)
        m_hold = Hold{*screen, now};
    return {};
}

void Activation::returnedFromOutside()
{
    if (m_lastActive)
        m_returning = true;
}

Activation::Decision Activation::elapsed(Time now)
{
    // A focus the window system never gave: it is where it last put it.
    const auto expired = std::erase_if(m_echoes, [now](const Echo &e) { return now >= e.asked + kEchoLifetime; });
    if (expired && m_echoes.empty() && m_focus && !m_ended)
        m_lastActive = m_focus;
    if (m_hold && now >= m_hold->since + kSwitchHold) {
        const ScreenId screen = m_hold->screen;
        m_hold.reset();
        if (const Decision decision = become(screen, now))
            return decision;
    }
    Decision due;
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const WindowState &window = m_windows[i];
        if (window.open && window.exposed && !window.settled && now >= window.firstExpose + kSettleBound)
            if (const Decision decision = settle(static_cast<ScreenId>(i), true))
                due = decision;
    }
    return due;
}

std::optional<Activation::Time> Activation::nextDeadline() const
{
    std::optional<Time> next;
    const auto consider = [&next](Time t) { next = next ? std::min(*next, t) : t; };
    for (const Echo &echo : m_echoes)
        consider(echo.asked + kEchoLifetime);
    if (m_hold)
        consider(m_hold->since + kSwitchHold);
    for (const WindowState &window : m_windows)
        if (window.open && window.exposed && !window.settled)
            consider(window.firstExpose + kSettleBound);
    return next;
}

bool Activation::keyPasses(Window window, int key, bool press, bool autoRepeat, quint64 time)
{
    const auto known = m_keys.find(key);
    if (known == m_keys.end()) {
        if (!press || autoRepeat)
            return false; // it went down outside the program
        m_keys[key] = Key{window, time, false};
        return true;
    }
    Key &seen = known->second;
    // A window system that gives its key events no time (0) is taken at its word.
    const bool timed = time != 0 && seen.lastSeen != 0 && time >= seen.lastSeen;
    // A release goes with the press before it; a flagged repeat (on Windows a
    // release and a press) goes with the key's last event unless it comes long
    // after; an unflagged press is a new one but at the time of a release. A
    // press while the key seems still down is a new one too: a window system
    // sends no release to a window that lost the focus on the press (Wayland).
    const quint64 gap = timed ? time - seen.lastSeen : 0;
    const bool continues = autoRepeat ? !timed || gap <= kRepeatSpan
                           : press    ? seen.released && timed && gap <= kRepeatGap
                                      : true;
    if (!continues) {
        seen = Key{window, time, false};
        return true;
    }
    seen.lastSeen = time;
    seen.released = !press && !autoRepeat;
    // Kept after the release: a key event passed on from a widget to its
    // parent asks again, and only a new press moves the key elsewhere.
    return seen.wentDownIn == window;
}

Activation::Decision Activation::become(ScreenId screen, Time now)
{
    if (m_ended || m_lastActive == screen || !at(screen).open)
        return {};
    m_lastActive = screen;
    m_hold.reset();
    m_waiting = screen;
    const WindowState &window = at(screen);
    if (window.settled) {
        m_waiting.reset();
        return screen;
    }
    return window.exposed && now >= window.firstExpose + kSettleBound ? settle(screen, true) : Decision{};
}

Activation::Decision Activation::settle(ScreenId screen, bool boundRanOut)
{
    WindowState &window = at(screen);
    if (!window.open || !window.exposed || window.settled)
        return {};
    if (!boundRanOut && window.awaitsMaximise && window.size == window.restored)
        return {};
    window.settled = true;
    if (m_waiting != screen || m_lastActive != screen || m_ended)
        return {};
    m_waiting.reset();
    return screen;
}
