#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// How a desktop's X11 window manager is started as a new user would find it,
// with only what stands in the way of a first start configured away: a
// first-run wizard, a panel whose programs are missing, settings kept on a
// D-Bus service. Each one runs in a home of its own, so nothing it writes
// lands in the user's.
namespace WindowManagers {

// A settings file the window manager reads, under its XDG_CONFIG_HOME.
struct Setting
{
    QString path;
    QByteArray text;
    bool executable = false;
};

struct WindowManager
{
    QString program;
    QStringList arguments;
    std::vector<Setting> settings;
    // It reads its settings through a D-Bus session of its own.
    bool sessionBus = false;
    // Variables it needs besides its home.
    QStringList environment;
    // A root window property its start-up sets once done, where that comes
    // after it has claimed the root window.
    QByteArray readyProperty;
    // Its screen may go on showing a window as it was before the window's
    // last frames, black for a new one, while the window's own picture is
    // right (mutter under Xvfb, now and then, whatever the pointer does).
    bool screenLagsWindows = false;
};

// By the name a desktop row gives it: the program's name ("openbox",
// "kwin_x11", "i3", …), or "openbox, no maximising", openbox with a user's
// rule that this program's windows are not maximised.
WindowManager named(const QString &name);

} // namespace WindowManagers
