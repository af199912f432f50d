#pragma once

#include <QSize>

// When a window just opened has reached the size it keeps: a maximised
// screen's activation scales its drawing to the area it has at that moment.
// Some X11 window managers (kwin, fluxbox) map and expose a window at its
// restored size and maximise it a moment later, so where the window system
// may do that, a maximised window has settled only once it has been exposed
// and its size has left the restored one. Elsewhere the first expose is final:
// maximised before it is mapped (openbox, Wayland), or never (no window manager).
class WindowSettling
{
public:
    WindowSettling() = default;
    WindowSettling(QSize restored, bool waitsForMaximise) : m_restored(restored), m_waitsForMaximise(waitsForMaximise)
    {
    }

    // Each says whether the window settled at this very event.
    bool exposed(QSize size)
    {
        m_exposed = true;
        return settleAt(size);
    }
    bool resized(QSize size) { return m_exposed && settleAt(size); }
    bool isSettled() const { return m_settled; }

private:
    bool settleAt(QSize size)
    {
        if (m_settled || (m_waitsForMaximise && size == m_restored))
            return false;
        m_settled = true;
        return true;
    }

    QSize m_restored;
    bool m_waitsForMaximise = false;
    bool m_exposed = false;
    bool m_settled = false;
};
