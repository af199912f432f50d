#include "tests/e2e/WindowManagers.h"

#include <QFile>

namespace WindowManagers {

WindowManager named(const QString &name)
{
    WindowManager manager;
    manager.program = name;
    if (name == QLatin1String("openbox, no maximising")) {
        manager.program = QStringLiteral("openbox");
        manager.settings = {{QStringLiteral("openbox/rc.xml"),
                             "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                             "  <applications>\n"
                             "    <application class=\"toro\"><maximized>no</maximized></application>\n"
                             "  </applications>\n</openbox_config>\n"}};
    } else if (name == QLatin1String("i3")) {
        // Debian's own settings run the first-run wizard, which takes the
        // keyboard, and a bar; and focus follows the mouse, so that each of
        // xdotool's moves to a control would be a switch of its own. A user's
        // first settings instead.
        manager.settings = {{QStringLiteral("i3/config"), "font pango:monospace 8\nfocus_follows_mouse no\n"}};
    } else if (name == QLatin1String("herbstluftwm")) {
        // Debian's own start-up, with its rules (a window of one fixed size
        // floats), but for the panel at its end, made of programs Debian does
        // not install with it; it says when it is done, since until then a
        // window is placed without its rules.
        QFile debians(QStringLiteral("/etc/xdg/herbstluftwm/autostart"));
        QByteArray autostart = debians.open(QIODevice::ReadOnly) ? debians.readAll() : QByteArray("#!/bin/sh\n");
        const qsizetype panel = autostart.indexOf("# find the panel");
        if (panel >= 0)
            autostart.truncate(panel);
        autostart += "xprop -root -f TORO_WINDOW_MANAGER_READY 8s -set TORO_WINDOW_MANAGER_READY yes\n";
        manager.settings = {{QStringLiteral("herbstluftwm/autostart"), autostart, true}};
        manager.readyProperty = "TORO_WINDOW_MANAGER_READY";
    } else if (name == QLatin1String("xfwm4")) {
        // Its settings live in xfconfd, which D-Bus starts for it.
        manager.sessionBus = true;
    } else if (name == QLatin1String("mutter")) {
        // A Wayland compositor unless told to manage an X server's windows.
        // Its own GL compositing: through GLES2 it copies each window's
        // picture with the MIT-SHM extension, which mutter 48 takes a window's
        // resize during for a fatal X error.
        manager.arguments = {QStringLiteral("--x11")};
        manager.screenLagsWindows = true;
    }
    return manager;
}

} // namespace WindowManagers
