#pragma once

#include "tests/e2e/Desktop.h"
#include "tests/e2e/WalkDriver.h"

#include <QProcess>

#include <array>

// The walk's driver for the program on an X server under a window manager:
// xdotool's clicks and keys, the X server's screenshots, xclip's clipboard.
class DesktopDriver : public WalkDriver
{
public:
    // How long the walk waits for what the platform does.
    struct Patience
    {
        int drawMs = 5000;
        // A copy may reach the clipboard a moment after its keys; 0 reads it once.
        int clipboardMs = 0;
        int endMs = 1000;
    };

    // `name` tells this walk's kept screenshots from others'.
    DesktopDriver(Desktop &desktop, QProcess &program, const QString &name, Patience patience);
    DesktopDriver(Desktop &desktop, QProcess &program, const QString &name)
        : DesktopDriver(desktop, program, name, Patience())
    {
    }

    double scale() const override { return 1; }
    QRect inFront(Screen screen) override;
    void click(QPoint at) override { m_desktop.click(at); }
    void key(const QString &key, bool control = false) override;
    void type(const QString &text) override { m_desktop.type(text); }
    bool waitFor(const Walk::Condition &holds, const QString &what) override;
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas) override;
    bool messageComesAndGoes(const QRect &over) override;
    bool clipboardHolds(const QString &text) override;
    bool endsCleanly() override { return Desktop::endsCleanly(m_program, m_patience.endMs); }

    // The screen's window as inFront() last found it; 0 before.
    qulonglong windowOf(Screen screen) const { return m_windows[int(screen)]; }

protected:
    // The window of this title that the walk may take for the one in front, once there; 0 if none came.
    virtual qulonglong frontWindow(const QString &title) { return m_desktop.window(title); }
    // Whether the window's inner area is where the window manager leaves it.
    virtual bool settled(Screen screen, const QRect &inner) const;

    Desktop &m_desktop;
    QProcess &m_program;
    const QString m_name;
    const Patience m_patience;

private:
    std::array<qulonglong, 4> m_windows{};
};
