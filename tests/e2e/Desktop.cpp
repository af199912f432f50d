#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

Desktop::Desktop(Session session, const QString &windowManager)
{
    // Xvfb picks a free display and writes its number on the given descriptor.
    QProcess &server = launch(QStringLiteral("Xvfb"),
                              {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"),
                               QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 10000 && server.state() == QProcess::Running) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    const bool started = session == Session::X11      ? windowManager.isEmpty() || startWindowManager(windowManager)
                         : session == Session::Weston ? startWeston()
                                                      : startSway();
    if (!started)
        m_display.clear();
}

bool Desktop::startWindowManager(const QString &name)
{
    launch(name, {});
    // The window manager is up once it has claimed the root window.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains("window id"))
            return true;
        QThread::msleep(100);
    }
    return false;
}

bool Desktop::startWeston()
{
    // No panel, no animations and no on-screen keyboard (weston shows one
    // while a text field has the keyboard): screenshots show the screens alone, at once.
    QFile config(m_runtime.filePath(QStringLiteral("weston.ini")));
    if (!m_runtime.isValid() || !config.open(QIODevice::WriteOnly))
        return false;
    config.write("[core]\nxwayland=true\n\n[shell]\npanel-position=none\nlocking=false\nanimation=none\n"
                 "startup-animation=none\nclose-animation=none\nfocus-animation=none\n\n[input-method]\npath=\n");
    config.close();
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess &weston = launch(QStringLiteral("weston"),
                              {QStringLiteral("--config=") + config.fileName(), QStringLiteral("--backend=x11-backend.so"),
                               QStringLiteral("--socket=toro-test"), QStringLiteral("--width=1280"),
                               QStringLiteral("--height=1024")},
                              {QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path()});
    // Up once it says where XWayland listens; the socket is there by then.
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && weston.state() == QProcess::Running) {
        weston.waitForReadyRead(200);
        log += weston.readAllStandardOutput() + weston.readAllStandardError();
        static constexpr QByteArrayView kMarker = "xserver listening on display ";
        const qsizetype from = log.indexOf(kMarker) + kMarker.size(), end = log.indexOf('\n', from);
        if (from >= kMarker.size() && end > from) {
            const QByteArray display = log.mid(from, end - from).trimmed();
            m_client = {QStringLiteral("WAYLAND_DISPLAY=toro-test"), QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(),
                        QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DISPLAY=") + QString::fromLatin1(display)};
            return true;
        }
    }
    return false;
}

bool Desktop::startSway()
{
    // No bar and no key bindings: screenshots show the program's windows alone.
    QFile config(m_runtime.filePath(QStringLiteral("sway.config")));
    if (!m_runtime.isValid() || !config.open(QIODevice::WriteOnly))
        return false;
    config.write("output * bg #404040 solid_color\noutput * mode 1280x1024\n");
    config.close();
    QString program = QStringLiteral("sway");
    QStringList arguments{QStringLiteral("-c"), config.fileName()};
    if (geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || chown(qPrintable(m_runtime.path()), nobody->pw_uid, nobody->pw_gid) != 0)
            return false;
        arguments = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                QStringLiteral("--clear-groups"), program} + arguments;
        program = QStringLiteral("setpriv");
    }
    launch(program, arguments,
           {QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(), QStringLiteral("WLR_BACKENDS=x11"),
            QStringLiteral("WLR_RENDERER=pixman"), QStringLiteral("WLR_X11_OUTPUTS=1")});
    // Up once its Wayland socket and its control socket are there.
    QElapsedTimer clock;
    clock.start();
    const QDir runtime(m_runtime.path());
    while (clock.elapsed() < 20000 && !exitedBefore(QStringLiteral("sway's sockets"))) {
        const QStringList wayland = runtime.entryList({QStringLiteral("wayland-?")}, QDir::System);
        const QStringList control = runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (!wayland.isEmpty() && !control.isEmpty()) {
            m_client = {QStringLiteral("WAYLAND_DISPLAY=") + wayland.first(),
                        QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path(), QStringLiteral("XDG_SESSION_TYPE=wayland"),
                        QStringLiteral("SWAYSOCK=") + runtime.filePath(control.first())};
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

Desktop::~Desktop()
{
    // The program first, the server last.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
        end(**it);
}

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

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!m_display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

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

QByteArray Desktop::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs))
        end(process);
    return process.readAllStandardOutput();
}

QImage Desktop::screenshot()
{
    return QImage::fromData(run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                          QStringLiteral("png:-")}),
                            "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

bool Desktop::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                      int timeoutMs)
{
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
    do {
        shot = take();
        if (!shot.isNull() && holds(shot))
            return true;
        if (gaveUp && gaveUp())
            break;
        QThread::msleep(pollMs);
    } while (clock.elapsed() < timeoutMs);
    const QString file = QDir::current().absoluteFilePath(failedFile);
    shot.save(file);
    qWarning("%s: not seen; the screenshot is kept in %s", qPrintable(what), qPrintable(file));
    return false;
}

qulonglong Desktop::window(const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QByteArray found = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                 QStringLiteral("--name"),
                                                                 QLatin1Char('^') + title + QLatin1Char('$')});
        const QList<QByteArray> ids = found.split('\n');
        if (!ids.first().isEmpty())
            return ids.first().toULongLong();
        if (exitedBefore(QStringLiteral("a window \"%1\"").arg(title)))
            return 0;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return 0;
}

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

bool Desktop::endsCleanly(QProcess &program, int timeoutMs)
{
    if (!program.waitForFinished(timeoutMs) || program.exitStatus() != QProcess::NormalExit)
        return false;
    if (program.exitCode() != 0)
        qWarning("the program ended with status %d; it said:\n%s", program.exitCode(),
                 program.readAllStandardError().constData());
    return program.exitCode() == 0;
}

bool Desktop::windowExists(const QString &title)
{
    return window(title, 0) != 0;
}

QRect Desktop::geometry(qulonglong window)
{
    // xwininfo, not xdotool: under a reparenting window manager xdotool counts the frame twice.
    const QByteArray info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    QRect rect;
    for (QByteArray line : info.split('\n')) {
        line = line.trimmed();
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
        if (!now.isEmpty() && now == previous && final(now))
            return now;
        previous = now;
        QThread::msleep(50);
    } while (clock.elapsed() < timeoutMs);
    qWarning("window %llu never settled; last seen at %d,%d %dx%d", window, previous.x(), previous.y(),
             previous.width(), previous.height());
    return {};
}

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

void Desktop::click(QPoint at)
{
    // No --sync: it waits for a motion that never comes when the pointer is already there.
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(60);
}

void Desktop::key(const QString &keys)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void Desktop::type(const QString &text)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}
