/*
 * Brings up an Xvfb server and, on it, a window manager or a nested Wayland compositor, then
 * drives and observes programs there through command-line tools such as xdotool, xprop, xwininfo
 * and import. The constructor has to learn the display number first, because environment() hands
 * it to the processes started later; m_display left empty means the session did not come up.
 * launch() keeps long-lived processes in m_processes in starting order, while run() waits for a
 * short one and returns its output. Waiting is done by polling, and the loops that consult
 * exitedBefore() stop early once a kept process has ended.
 */
#include "tests/e2e/Desktop.h"

#include "tests/e2e/WindowManagers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

// Reports failure only by leaving m_display empty, which isReady() reads; a caller has to ask
// before using the rest.
Desktop::Desktop(Session session, const QString &windowManager, QSize screen)
{
    // Xvfb picks a free display and writes its number on the given descriptor.
    // It keeps the root window's properties when its last client goes, as a
    // real session's X server does while the session's other programs run.
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // The reference outlives later launches: m_processes holds pointers, so the QProcess stays put
    // when the vector grows.
    QProcess &server = launch(QStringLiteral("Xvfb"),
                              {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), size, QStringLiteral("-dpi"), QStringLiteral("96"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // The number may arrive in pieces, so output is gathered up to the newline that ends it; a
    // server that dies ends the loop before the ten seconds are over.
    while (!number.contains('\n') && clock.elapsed() < 10000 && server.state() == QProcess::Running) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    // "97\n" becomes ":97". This must be set before any session starts, since every later child
    // takes its DISPLAY from here.
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    bool started = false;
    switch (session) {
    case Session::X11: started = startWindowManager(windowManager); break;
    case Session::Weston: started = startWeston(screen); break;
    case Session::Sway: started = startSway(screen); break;
    case Session::KWin: started = startKWin(screen); break;
    }
    // What did start stays in m_processes, for the destructor to end.
    if (!started)
        m_display.clear();
}

// The condition is asked before the clock and before exitedBefore(), so it gets one try even with
// a timeout of 0, and a condition already true wins over a process that has just ended.
bool Desktop::waitUntil(const std::function<bool()> &holds, const QString &what, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (clock.elapsed() >= timeoutMs) {
            qWarning("%s: not within %d ms", qPrintable(what), timeoutMs);
            return false;
        }
        if (exitedBefore(what))
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString Desktop::startSessionBus()
{
    // With --nofork the daemon remains the process launched here, so that end() reaches it and
    // exitedBefore() notices if it dies.
    QProcess &bus = launch(QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QByteArray address;
    // The condition also does the reading: each round adds what has arrived, and the address is
    // complete only at its newline.
    waitUntil([&] {
        bus.waitForReadyRead(100);
        address += bus.readAllStandardOutput();
        return address.contains('\n');
    }, QStringLiteral("the D-Bus session's address"), 10000);
    return QString::fromLatin1(address.trimmed());
}

// An empty name leaves the X server bare and counts as success. Otherwise the manager's settings
// are written under m_home, and HOME and the XDG folders point there, so that the configuration of
// whoever runs the test plays no part.
bool Desktop::startWindowManager(const QString &name)
{
    if (name.isEmpty())
        return true;
    const WindowManagers::WindowManager manager = WindowManagers::named(name);
    const QString config = m_home.filePath(QStringLiteral("config"));
    for (const WindowManagers::Setting &setting : manager.settings) {
        QFile file(QDir(config).filePath(setting.path));
        // Opening a file does not create its folders, hence mkpath() first. A short write fails
        // the start too, rather than let the manager run on half a configuration.
        if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(setting.text) != setting.text.size())
            return false;
        file.close();
        if (setting.executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    QStringList environment{QStringLiteral("HOME=") + m_home.path(), QStringLiteral("XDG_CONFIG_HOME=") + config,
                            QStringLiteral("XDG_CACHE_HOME=") + m_home.filePath(QStringLiteral("cache")),
                            QStringLiteral("XDG_DATA_HOME=") + m_home.filePath(QStringLiteral("data")),
                            // GNOME's and MATE's managers keep settings in memory, not in a dconf of the user's.
                            QStringLiteral("GSETTINGS_BACKEND=memory")};
    if (manager.sessionBus)
        environment << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + startSessionBus();
    // Added last on purpose: launch() inserts the pairs in order, so a manager's own value
    // replaces one of the same name above.
    environment << manager.environment;
    m_screenLagsWindows = manager.screenLagsWindows;
    // Only a borrowed pointer; m_processes owns the process, and endWindowManager() has to clear
    // this when it removes it.
    m_windowManager = &launch(manager.program, manager.arguments, environment);
    // The window manager is up once it has claimed the root window. A first
    // start on a busy two-core machine may take kwin_x11 over twenty seconds.
    const QString property = manager.readyProperty.isEmpty() ? QStringLiteral("_NET_SUPPORTING_WM_CHECK")
                                                             : QString::fromLatin1(manager.readyProperty);
    return waitUntil([this, &property] {
        // Set, it comes with its type: "NAME(WINDOW): window id # …"; unset, "NAME:  not found."
        return run(QStringLiteral("xprop"), {QStringLiteral("-root"), property}).startsWith((property + u'(').toLatin1());
    }, name + QStringLiteral(" on the root window"), 60000);
}

// Does nothing where no manager was started or it has already been ended, so a second call is
// harmless.
void Desktop::endWindowManager()
{
    if (!m_windowManager)
        return;
    end(*m_windowManager);
    // Gone on purpose: no longer a process whose end means the test cannot go on.
    std::erase_if(m_processes, [this](const std::unique_ptr<QProcess> &p) { return p.get() == m_windowManager; });
    // The erase destroyed the QProcess, so the pointer must not be kept.
    m_windowManager = nullptr;
}

bool Desktop::startWeston(QSize screen)
{
    // No panel, no animations and no on-screen keyboard (weston shows one
    // while a text field has the keyboard): screenshots show the screens alone, at once.
    QFile config(m_runtime.filePath(QStringLiteral("weston.ini")));
    // The runtime folder is invalid if it could not be created; nothing has been launched yet at
    // this point.
    if (!m_runtime.isValid() || !config.open(QIODevice::WriteOnly))
        return false;
    config.write("[core]\nxwayland=true\n\n[shell]\npanel-position=none\nlocking=false\nanimation=none\n"
                 "startup-animation=none\nclose-animation=none\nfocus-animation=none\n\n[input-method]\npath=\n");
    config.close();
    // A Wayland runtime directory is meant to be open to its owner alone.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Weston is itself a client of the Xvfb server: its x11 backend opens its window on the
    // DISPLAY that environment() supplies.
    QProcess &weston = launch(QStringLiteral("weston"),
                              {QStringLiteral("--config=") + config.fileName(), QStringLiteral("--backend=x11-backend.so"),
                               QStringLiteral("--socket=toro-test"), QStringLiteral("--width=%1").arg(screen.width()),
                               QStringLiteral("--height=%1").arg(screen.height())},
                              {QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path()});
    // Up once it says where XWayland listens; the socket is there by then.
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && weston.state() == QProcess::Running) {
        weston.waitForReadyRead(200);
        // Both streams are searched, whichever the log goes to. What is read here has left the
        // process's buffers, so exitedBefore() can later print only what came after.
        log += weston.readAllStandardOutput() + weston.readAllStandardError();
        static constexpr QByteArrayView kMarker = "xserver listening on display ";
        // The marker has 29 characters. Where it is missing, indexOf() gives -1 and `from` is 28,
        // below 29, so the test fails; found at 100, `from` is 129, where the display's name
        // begins. `end > from` also waits for the newline, lest a half-arrived name be taken.
        const qsizetype from = log.indexOf(kMarker) + kMarker.size(), end = log.indexOf('\n', from);
        if (from >= kMarker.size() && end > from) {
            const QByteArray display = log.mid(from, end - from).trimmed();
            // This DISPLAY is XWayland's. Passed to launch() as extra environment, it replaces the
            // Xvfb display there, so that an X11 program opens inside weston.
            m_client = {QStringLiteral("WAYLAND_DISPLAY=toro-test"), QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(),
                        QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DISPLAY=") + QString::fromLatin1(display)};
            return true;
        }
    }
    return false;
}

bool Desktop::startSway(QSize screen)
{
    // No bar and no key bindings: screenshots show the program's windows alone.
    QFile config(m_runtime.filePath(QStringLiteral("sway.config")));
    if (!m_runtime.isValid() || !config.open(QIODevice::WriteOnly))
        return false;
    config.write(QStringLiteral("output * bg #404040 solid_color\noutput * mode %1x%2\n")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toLatin1());
    config.close();
    QString program = QStringLiteral("sway");
    QStringList arguments{QStringLiteral("-c"), config.fileName()};
    // As root, sway is started as nobody through setpriv. The runtime folder must change hands
    // first, or sway could not create its sockets in it.
    if (geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || chown(qPrintable(m_runtime.path()), nobody->pw_uid, nobody->pw_gid) != 0)
            return false;
        // setpriv takes its own options first, then the program and that program's arguments. It
        // then executes sway in its place, so the process id that end() signals is sway's.
        arguments = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                QStringLiteral("--clear-groups"), program} + arguments;
        program = QStringLiteral("setpriv");
    }
    launch(program, arguments,
           {QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(), QStringLiteral("WLR_BACKENDS=x11"),
            QStringLiteral("WLR_RENDERER=pixman"), QStringLiteral("WLR_X11_OUTPUTS=1")});
    // Up once its Wayland socket and its control socket are there.
    const QDir runtime(m_runtime.path());
    return waitUntil([&] {
        // The single ? matches "wayland-1" but not its lock file "wayland-1.lock". QDir::System is
        // what makes the listing include sockets.
        const QStringList wayland = runtime.entryList({QStringLiteral("wayland-?")}, QDir::System);
        const QStringList control = runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (wayland.isEmpty() || control.isEmpty())
            return false;
        // Filled in only when both sockets exist, since their names are chosen by sway and have to
        // be read from the folder.
        m_client = {QStringLiteral("WAYLAND_DISPLAY=") + wayland.first(),
                    QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(), QStringLiteral("XDG_SESSION_TYPE=wayland"),
                    QStringLiteral("SWAYSOCK=") + runtime.filePath(control.first())};
        return true;
    }, QStringLiteral("sway's sockets"), 20000);
}

// Unlike weston, kwin_wayland is given the X display as an argument, and it needs a session bus,
// which is started on the way.
bool Desktop::startKWin(QSize screen)
{
    // kwin_wayland carries a file capability (raising its own resource
    // limits) that a container without that capability refuses to execute;
    // through the dynamic loader it runs without it. Its own platform plugin
    // then needs telling that it is kwin, since the loader is the program's name.
    static const QString kLoader = QStringLiteral("/lib64/ld-linux-x86-64.so.2");
    const QString kwin = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    if (!m_runtime.isValid() || kwin.isEmpty())
        return false;
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The arguments are evaluated before launch() runs, so the bus is up and stands before kwin in
    // m_processes; the destructor therefore ends kwin first and its bus afterwards.
    launch(kLoader,
           {kwin, QStringLiteral("--x11-display"), m_display,
            QStringLiteral("--socket"), QStringLiteral("toro-test"), QStringLiteral("--width"),
            QString::number(screen.width()), QStringLiteral("--height"), QString::number(screen.height()),
            QStringLiteral("--no-lockscreen")},
           {QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(), QStringLiteral("HOME=") + m_home.path(),
            QStringLiteral("XDG_CONFIG_HOME=") + m_home.filePath(QStringLiteral("config")),
            QStringLiteral("KWIN_FORCE_OWN_QPA=1"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + startSessionBus()});
    // Up once its Wayland socket is there.
    const QString socket = m_runtime.filePath(QStringLiteral("toro-test"));
    // Set before the wait, because the socket's name is fixed by the argument above; whether kwin
    // came up is for isReady() to tell, not for this list.
    m_client = {QStringLiteral("WAYLAND_DISPLAY=toro-test"), QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(),
                QStringLiteral("XDG_SESSION_TYPE=wayland")};
    return waitUntil([&] { return QFileInfo::exists(socket); }, QStringLiteral("kwin_wayland's socket"), 30000);
}

// The temporary folders are members, so they are removed only after this body has ended the
// processes that use them.
Desktop::~Desktop()
{
    // The program first, the server last.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
        end(**it);
}

// Returns at once for a process that is not running. Otherwise it blocks, with the default grace
// for up to about four seconds: two for SIGTERM to work and two for SIGKILL.
void Desktop::end(QProcess &process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate(); // SIGTERM to the process id
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// The two Qt variables are dropped so that a setting in the tester's shell neither picks the
// platform plugin nor scales the windows whose pixels are measured. Before m_display is known, the
// inherited DISPLAY passes through unchanged.
QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!m_display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

// The Desktop owns the process; the caller gets a reference that holds until the Desktop goes, or
// until endWindowManager() for the window manager. A program that could not be started is kept as
// well, not running, so the next exitedBefore() reports it.
QProcess &Desktop::launch(const QString &program, const QStringList &arguments, const QStringList &extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = environment();
    for (const QString &pair : extra)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(program, arguments);
    process->waitForStarted(5000);
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

// The process is local and never enters m_processes, so its ending does not count as an exit in
// exitedBefore(). One that overruns is ended and what it had printed is returned; one that cannot
// start gives an empty answer, which the callers here read as nothing found.
QByteArray Desktop::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs))
        end(process);
    return process.readAllStandardOutput();
}

// Null if import gave no readable picture, which callers have to check. The one fixed format lets
// conditions compare pixels without regard to how the PNG was stored.
QImage Desktop::picture(const QString &window)
{
    return QImage::fromData(run(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")}),
                            "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QImage Desktop::screenshot()
{
    QImage shot = picture(QStringLiteral("root"));
    // A null picture cannot be painted on, so it is passed on as it is.
    if (m_screenLagsWindows && !shot.isNull())
        paintWindowsOver(shot);
    return shot;
}

void Desktop::paintWindowsOver(QImage &shot)
{
    QPainter painter(&shot);
    // Bottom first, so that a window higher in the stack covers the ones below it, as on the
    // screen.
    for (const qulonglong id : stackingOrder()) {
        const QString window = QString::number(id);
        const QByteArray info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        // A minimised or otherwise unmapped window may still be in the list but has nothing to
        // show. The same answer from xwininfo gives the position.
        if (info.contains("Map State: IsViewable"))
            painter.drawImage(innerArea(info).topLeft(), picture(window));
    }
}

QList<qulonglong> Desktop::stackingOrder()
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400001, 0x600006"; unset, "…:  not found."
    const QByteArray list =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const qsizetype ids = list.indexOf('#');
    QList<qulonglong> windows;
    // Each piece is trimmed and read in base 16, which accepts the 0x: " 0x400001" becomes
    // 4194305. Without a # the property is unset and the list stays empty.
    if (ids >= 0)
        for (const QByteArray &id : list.mid(ids + 1).split(','))
            windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

bool Desktop::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                      int timeoutMs)
{
    // Taking a picture also stores it in m_last, so lastScreenshot() gives the very one that
    // satisfied `holds`, or the last that did not.
    return waitForScreenshot([this] { return m_last = screenshot(); }, holds, what, failedFile, timeoutMs, 150,
                             [this, &what] { return exitedBefore(what); });
}

bool Desktop::waitForScreenshot(const std::function<QImage()> &take, const std::function<bool(const QImage &)> &holds,
                                const QString &what, const QString &failedFile, int timeoutMs, int pollMs,
                                const std::function<bool()> &gaveUp)
{
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    // At least one picture is taken, even with a timeout of 0. A null one never reaches `holds`,
    // so conditions may read pixels without checking for it.
    do {
        shot = take();
        if (!shot.isNull() && holds(shot))
            return true;
        // Asked only after the picture was judged, so a screen already shown still counts if the
        // program has ended since.
        if (gaveUp && gaveUp())
            break;
        QThread::msleep(pollMs);
    } while (clock.elapsed() < timeoutMs);
    const QString file = QDir::current().absoluteFilePath(failedFile);
    shot.save(file);
    qWarning("%s: not seen; the screenshot is kept in %s", qPrintable(what), qPrintable(file));
    return false;
}

// Searches afresh each round and returns the first match that is not merely a frame around another
// match. With a timeout of 0 it searches once, which windowExists() relies on.
qulonglong Desktop::window(const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        // xdotool takes the name as a pattern that may match anywhere; the anchors keep "Toro"
        // from finding "Toro ellittico".
        const QByteArray found = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                 QStringLiteral("--name"),
                                                                 QLatin1Char('^') + title + QLatin1Char('$')});
        QList<QByteArray> ids = found.split('\n');
        // The output ends in a newline, which leaves an empty last piece; it would otherwise count
        // as a window, both here and in the size test of framesAnotherOf().
        ids.removeAll(QByteArray());
        for (const QByteArray &id : ids)
            if (!framesAnotherOf(id, ids))
                return id.toULongLong();
        if (exitedBefore(QStringLiteral("a window \"%1\"").arg(title)))
            return 0;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return 0;
}

bool Desktop::framesAnotherOf(const QByteArray &window, const QList<QByteArray> &windows)
{
    // A single match cannot frame another, which spares the common case a call of xwininfo.
    if (windows.size() < 2)
        return false;
    // xwininfo names the windows inside it, in hexadecimal ("0x800007 …"), on
    // the lines after its parent's.
    const QByteArray tree = run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"),
                                                             QString::fromLatin1(window)});
    const qsizetype parent = tree.indexOf("Parent window id:");
    // A window that has gone since the search has no such line, and is not taken for a frame.
    if (parent < 0)
        return false;
    // The parent's own line is skipped: there a client names its frame, and would seem to contain
    // it.
    const QByteArray inside = tree.mid(tree.indexOf('\n', parent) + 1);
    return std::any_of(windows.begin(), windows.end(), [&](const QByteArray &other) {
        // xdotool gives decimal ids and xwininfo hexadecimal ones: 8388615 is looked for as
        // "0x800007 ". The space at the end keeps 0x80000 from matching the start of 0x800007.
        return other != window && inside.contains("0x" + QByteArray::number(other.toULongLong(), 16) + ' ');
    });
}

// Looks at everything launch() has kept, programs under test included, so once one of them has
// ended, even as intended, later waits give up after their first try.
bool Desktop::exitedBefore(const QString &what)
{
    // Nothing runs an event loop here: a process's end is noticed only when asked.
    for (const auto &process : m_processes)
        if (process->state() == QProcess::NotRunning || process->waitForFinished(0)) {
            qWarning("%s exited with status %d before %s showed; it said:\n%s", qPrintable(process->program()),
                     process->exitCode(), qPrintable(what), process->readAllStandardError().constData());
            return true;
        }
    return false;
}

// A timeout or a crash gives false without a message; only a normal end with another status prints
// what the program said.
bool Desktop::endsCleanly(QProcess &program, int timeoutMs)
{
    if (!program.waitForFinished(timeoutMs) || program.exitStatus() != QProcess::NormalExit)
        return false;
    if (program.exitCode() != 0)
        qWarning("the program ended with status %d; it said:\n%s", program.exitCode(),
                 program.readAllStandardError().constData());
    return program.exitCode() == 0;
}

qulonglong Desktop::activeWindow()
{
    // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x800004", "… # 0x800004, 0x0"
    // (xfwm4 lists two), or "… not found."
    const QByteArray said = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const qsizetype at = said.indexOf("# 0x");
    if (at < 0)
        return 0;
    // Skipping two characters drops the "# ": from "# 0x800004, 0x0" the first id is read as
    // 8388612. An answer of 0x0 gives 0, the same as no active window.
    const QByteArray first = said.mid(at + 2).split(',').first().trimmed();
    return first.toULongLong(nullptr, 16);
}

bool Desktop::windowExists(const QString &title)
{
    return window(title, 0) != 0;
}

QRect Desktop::geometry(qulonglong window)
{
    // xwininfo, not xdotool: under a reparenting window manager xdotool counts the frame twice.
    return innerArea(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}));
}

// Lines may come in any order, since moving the rectangle keeps its size and setting its size
// keeps its corner: X 10, Y 30, width 640 and height 480 give QRect(10, 30, 640, 480). An empty
// answer, as for a window that is gone, gives an empty rectangle.
QRect Desktop::innerArea(const QByteArray &info)
{
    QRect rect;
    for (QByteArray line : info.split('\n')) {
        line = line.trimmed();
        // Worked out for every line; where the text is no number it is 0, and the line matches
        // none of the labels below.
        const int value = line.mid(line.indexOf(':') + 1).trimmed().toInt();
        if (line.startsWith("Absolute upper-left X:"))
            rect.moveLeft(value);
        else if (line.startsWith("Absolute upper-left Y:"))
            rect.moveTop(value);
        else if (line.startsWith("Width:"))
            rect.setWidth(value);
        else if (line.startsWith("Height:"))
            rect.setHeight(value);
    }
    return rect;
}

QRect Desktop::settledGeometry(qulonglong window, const std::function<bool(const QRect &)> &final, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QRect previous;
    do {
        const QRect now = geometry(window);
        // `previous` starts out empty, so the first read can never pass: at least two are made,
        // some 50 ms apart, and `final` is asked only about a rectangle that has held still.
        if (!now.isEmpty() && now == previous && final(now))
            return now;
        previous = now;
        QThread::msleep(50);
    } while (clock.elapsed() < timeoutMs);
    qWarning("window %llu never settled; last seen at %d,%d %dx%d", window, previous.x(), previous.y(),
             previous.width(), previous.height());
    return {};
}

// An empty answer ends the loop as well, so a window that no longer exists counts as gone at once.
bool Desktop::windowGone(qulonglong window, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // xwininfo calls a mapped window viewable, and prints nothing for one that is no more.
    while (run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}).contains("IsViewable")) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool Desktop::minimise(qulonglong window, int timeoutMs)
{
    const QString id = QString::number(window);
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), id});
    // The request says nothing of its outcome, so the state that the window manager records on the
    // window is polled instead.
    return waitUntil([&] {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")})
            .contains("window state: Iconic");
    }, QStringLiteral("window %1 minimised").arg(id), timeoutMs);
}

// Takes root coordinates: a point 5,5 inside a window whose geometry() starts at 10,30 is clicked
// at 15,35.
void Desktop::click(QPoint at)
{
    // No --sync: it waits for a motion that never comes when the pointer is already there.
    // The X server hands the program its events in order: a key or a click
    // that follows reaches it after this one, and what the click brings about
    // is for the caller to await.
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("1")});
}

// Takes xdotool's key names, joined by + for a combination, as in "ctrl+c"; no window is named, so
// the keys go to the one that has the keyboard.
void Desktop::key(const QString &keys)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

// At 30 ms a character, 300 characters take about nine of the ten seconds that run() allows by
// default, so texts have to stay short.
void Desktop::type(const QString &text)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}
