#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// A real X server with a window manager, for driving the built program as a
// person would; or, inside that X server, a Wayland compositor on its x11
// backend, whose window takes xdotool's keys and shows in screenshots: weston
// (with XWayland), sway (run as an ordinary user, since it refuses root) or
// kwin_wayland. Every process it starts is ended by its id when it goes,
// whether the test passed or not.
class Desktop
{
public:
    enum class Session { X11, Weston, Sway, KWin };
    // Under X11, with the window manager named as WindowManagers::named()
    // knows it (openbox, kwin_x11, fluxbox…), or none where the name is empty.
    explicit Desktop(Session session = Session::X11, const QString &windowManager = QStringLiteral("openbox"),
                     QSize screen = QSize(1280, 1024));
    ~Desktop();

    // Ends the X11 window manager the way a crashed or quit one goes: what it
    // wrote on the root window stays there, since the X server does not reset.
    void endWindowManager();

    // What a program needs to reach the session: empty under X11; under a
    // compositor its socket, its runtime directory and the session type, and
    // XWayland's display (weston) or the control socket (sway).
    QStringList clientEnvironment() const { return m_client; }

    bool isReady() const { return !m_display.isEmpty(); }
    // The X server's display name, for programs started from elsewhere.
    QString display() const { return m_display; }

    // Starts a program on this display; the Desktop ends it too.
    QProcess &launch(const QString &program, const QStringList &arguments, const QStringList &environment = {});
    // Runs a short command (xdotool, import, xclip) and returns what it printed.
    QByteArray run(const QString &program, const QStringList &arguments, int timeoutMs = 10000);

    QImage screenshot();
    // Takes screenshots until `holds` is true of one, for at most `timeoutMs`;
    // if none comes, keeps the last as `failedFile` in the working folder and
    // says what was not seen. lastScreenshot() is the last one taken. Like
    // window(), it gives up at once when a process it started has exited.
    bool waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                 int timeoutMs);
    const QImage &lastScreenshot() const { return m_last; }
    // The same loop over screenshots that `take` takes, `pollMs` apart, which
    // also stops when `gaveUp` says so: for screens shown elsewhere (a browser).
    static bool waitForScreenshot(const std::function<QImage()> &take,
                                  const std::function<bool(const QImage &)> &holds, const QString &what,
                                  const QString &failedFile, int timeoutMs, int pollMs,
                                  const std::function<bool()> &gaveUp = {});
    // The first visible window whose title is exactly `title`, waited for; 0 if
    // none came. A first start on a new, busy machine may take half a minute.
    qulonglong window(const QString &title, int timeoutMs = 60000);
    // The window manager's client windows, bottom first (_NET_CLIENT_LIST_STACKING); none where it lists none.
    QList<qulonglong> stackingOrder();
    // The window the window manager names active (_NET_ACTIVE_WINDOW); 0 for none.
    qulonglong activeWindow();
    bool windowExists(const QString &title);
    // The window's inner area, in root coordinates.
    QRect geometry(qulonglong window);
    // The window's inner area once `final` holds of it on two reads in a row: a
    // window manager may map a window and move or maximise it a moment later.
    // An empty rectangle if that does not come within `timeoutMs`.
    QRect settledGeometry(qulonglong window, const std::function<bool(const QRect &)> &final, int timeoutMs = 5000);
    // Whether the window is no longer shown, unmapped or destroyed, within `timeoutMs`.
    bool windowGone(qulonglong window, int timeoutMs = 5000);
    // Asks the window manager to minimise the window, as a task bar does, and
    // whether it says it did (the window's ICCCM state iconic) within
    // `timeoutMs`: a compositing one may keep the window mapped.
    bool minimise(qulonglong window, int timeoutMs = 5000);

    // Whether `holds` comes true, asked every tenth of a second for at most
    // `timeoutMs`; if not, says what was awaited. Like window(), it gives up at
    // once when a process it started has exited.
    bool waitUntil(const std::function<bool()> &holds, const QString &what, int timeoutMs);

    // Whether a process started here has ended while `what` was awaited (and says so).
    bool exitedBefore(const QString &what);

    // Whether the program ends within `timeoutMs`, normally and with status 0;
    // if its status is another, says what it printed.
    static bool endsCleanly(QProcess &program, int timeoutMs);
    // Ends a process by its id: SIGTERM, and SIGKILL if it has not gone after `graceMs`.
    static void end(QProcess &process, int graceMs = 2000);

    void click(QPoint at);
    void key(const QString &keys);
    void type(const QString &text);

private:
    QProcessEnvironment environment() const;
    // What `import` takes of a window ("root" for the screen), in RGB32.
    QImage picture(const QString &window);
    // Every client window, as it drew itself, in the stacking order.
    void paintWindowsOver(QImage &shot);
    // Whether `window` holds another of `windows`: a window manager may title
    // a frame as the window it frames (mutter's frames, since mutter 44 a
    // client of their own, do).
    bool framesAnotherOf(const QByteArray &window, const QList<QByteArray> &windows);
    // The inner area that xwininfo's answer gives, in root coordinates.
    static QRect innerArea(const QByteArray &info);
    bool startWindowManager(const QString &name);
    bool startWeston(QSize screen);
    bool startSway(QSize screen);
    bool startKWin(QSize screen);
    // A D-Bus session bus of its own, for a window manager or compositor that
    // needs one: its address, or an empty one if none started.
    QString startSessionBus();

    QString m_display;
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
    QProcess *m_windowManager = nullptr;
    QStringList m_client;
    QImage m_last;
    // The window manager's screen may keep showing a window as it was before
    // its last frames: screenshots then show each window's own picture over it.
    bool m_screenLagsWindows = false;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
