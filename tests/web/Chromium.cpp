#include "tests/web/Browser.h"

#include "tests/e2e/Desktop.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The key's DOM code and Windows key code, which Qt's page reads.
struct KeyCodes
{
    QString code;
    int virtualKey;
};

KeyCodes codesOf(const QString &key)
{
    if (key == QLatin1String("Enter"))
        return {key, 13};
    if (key == QLatin1String("Tab"))
        return {key, 9};
    if (key == QLatin1String(" "))
        return {QStringLiteral("Space"), 32};
    const QChar c = key.at(0);
    if (c.isDigit())
        return {QStringLiteral("Digit") + c, c.unicode()};
    if (c == u',')
        return {QStringLiteral("Comma"), 188};
    if (c == u'.')
        return {QStringLiteral("Period"), 190};
    return {QStringLiteral("Key") + c.toUpper(), c.toUpper().unicode()};
}

} // namespace

Browser::Browser(const QString &folder, QSize window, const QString &language)
{
    // The server picks a free port and says which.
    m_server.setProgram(QStringLiteral("python3"));
    m_server.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                           QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder});
    m_server.start();
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains(") ...") && clock.elapsed() < 10000 && m_server.waitForReadyRead(200))
        said += m_server.readAllStandardOutput();
    const qsizetype port = said.indexOf(" port ");
    if (port < 0 || !m_profile.isValid())
        return;
    m_url = QStringLiteral("http://127.0.0.1:%1/index.html").arg(said.mid(port + 6).split(' ').first().toInt());

    // The protocol runs over two pipes the browser finds as descriptors 3 and 4.
    int commands[2], replies[2];
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0)
        return;
    m_toBrowser = commands[1];
    m_fromBrowser = replies[0];
    const int browserReads = commands[0], browserWrites = replies[1];
    m_browser.setChildProcessModifier([browserReads, browserWrites] {
        // Above the numbers being taken, so that neither is closed by the other's dup2.
        const int in = fcntl(browserReads, F_DUPFD, 10), out = fcntl(browserWrites, F_DUPFD, 10);
        dup2(in, 3);
        dup2(out, 4);
    });
    m_browser.setProgram(QStandardPaths::findExecutable(QStringLiteral("chromium")));
    m_browser.setArguments({QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                            QStringLiteral("--remote-debugging-pipe"),
                            QStringLiteral("--user-data-dir=") + m_profile.path(),
                            QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                            QStringLiteral("--lang=") + language, QStringLiteral("--use-gl=swiftshader"),
                            QStringLiteral("--enable-unsafe-swiftshader"), QStringLiteral("--no-first-run"),
                            QStringLiteral("--disable-background-timer-throttling"),
                            QStringLiteral("--disable-renderer-backgrounding"), QStringLiteral("about:blank")});
    m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browser.start();
    close(browserReads);
    close(browserWrites);
    if (!m_browser.waitForStarted(10000))
        return;

    // The page's own target, which every later call addresses.
    const QJsonObject targets = call(QStringLiteral("Target.getTargets"));
    QString page;
    for (const QJsonValue t : targets.value(QStringLiteral("targetInfos")).toArray())
        if (t[QStringLiteral("type")].toString() == QLatin1String("page"))
            page = t[QStringLiteral("targetId")].toString();
    if (page.isEmpty())
        return;
    // The clipboard readable from the page, as a person's paste would read it.
    call(QStringLiteral("Browser.grantPermissions"),
         {{QStringLiteral("permissions"), QJsonArray{QStringLiteral("clipboardReadWrite"),
                                                     QStringLiteral("clipboardSanitizedWrite")}}});
    const QString agent = call(QStringLiteral("Browser.getVersion")).value(QStringLiteral("userAgent")).toString();
    m_session = call(QStringLiteral("Target.attachToTarget"),
                     {{QStringLiteral("targetId"), page}, {QStringLiteral("flatten"), true}})
                    .value(QStringLiteral("sessionId"))
                    .toString();
    // Headless Chromium reports no language of --lang's to the page; the override does.
    call(QStringLiteral("Emulation.setUserAgentOverride"),
         {{QStringLiteral("userAgent"), agent}, {QStringLiteral("acceptLanguage"), language}});
    m_ready = !m_session.isEmpty();
    resize(window);
}

Browser::~Browser()
{
    // Asked first, the browser ends its own helper processes and leaves its
    // profile whole before the folder goes; the process is ended by its id if not.
    if (m_toBrowser >= 0 && m_browser.state() == QProcess::Running) {
        m_session.clear();
        send({{QStringLiteral("id"), m_nextId++}, {QStringLiteral("method"), QStringLiteral("Browser.close")}});
        m_browser.waitForFinished(5000);
    }
    Desktop::end(m_browser, 5000);
    Desktop::end(m_server, 5000);
    if (m_toBrowser >= 0)
        close(m_toBrowser);
    if (m_fromBrowser >= 0)
        close(m_fromBrowser);
}

void Browser::send(const QJsonObject &message)
{
    const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = write(m_toBrowser, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

QJsonObject Browser::call(const QString &method, const QJsonObject &params, int timeoutMs)
{
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!m_session.isEmpty())
        message.insert(QStringLiteral("sessionId"), m_session);
    send(message);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Each message ends with a zero byte; events between the replies are not needed.
        for (qsizetype end; (end = m_pending.indexOf('\0')) >= 0;) {
            const QJsonObject reply = QJsonDocument::fromJson(m_pending.left(end)).object();
            m_pending.remove(0, end + 1);
            if (reply.value(QStringLiteral("id")).toInt() != id)
                continue;
            if (reply.contains(QStringLiteral("error")))
                qWarning("%s: %s", qPrintable(method),
                         QJsonDocument(reply.value(QStringLiteral("error")).toObject()).toJson().constData());
            return reply.value(QStringLiteral("result")).toObject();
        }
        pollfd wait{m_fromBrowser, POLLIN, 0};
        if (poll(&wait, 1, 200) > 0) {
            char buffer[65536];
            const ssize_t n = read(m_fromBrowser, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_pending.append(buffer, n);
        }
    }
    qWarning("%s: no reply", qPrintable(method));
    return {};
}

double Browser::open(const std::function<bool(const QImage &)> &painted, int timeoutMs, const QString &url)
{
    QElapsedTimer clock;
    clock.start();
    call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url.isEmpty() ? m_url : url}});
    while (clock.elapsed() < timeoutMs) {
        if (painted(screenshot()))
            return double(clock.nsecsElapsed()) / 1e6;
        QThread::msleep(50);
    }
    return -1;
}

QImage Browser::screenshot()
{
    const QJsonObject shot = call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), "png"}});
    m_last = QImage::fromData(QByteArray::fromBase64(shot.value(QStringLiteral("data")).toString().toLatin1()), "PNG")
                 .convertToFormat(QImage::Format_RGB32);
    return m_last;
}

bool Browser::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                      int timeoutMs)
{
    return Desktop::waitForScreenshot([this] { return screenshot(); }, holds, what, failedFile, timeoutMs, 100);
}

QJsonValue Browser::evaluate(const QString &expression)
{
    return call(QStringLiteral("Runtime.evaluate"),
                {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true},
                 {QStringLiteral("awaitPromise"), true}})
        .value(QStringLiteral("result"))
        .toObject()
        .value(QStringLiteral("value"));
}

void Browser::resize(QSize window)
{
    // The page's viewport exactly this size, as in a browser window whose frame
    // takes nothing from it; the page sees a resize as from a dragged corner.
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{QStringLiteral("width"), window.width()}, {QStringLiteral("height"), window.height()},
          {QStringLiteral("deviceScaleFactor"), 1}, {QStringLiteral("mobile"), false}});
}

void Browser::click(QPoint at)
{
    for (const char *type : {"mouseMoved", "mousePressed", "mouseReleased"})
        call(QStringLiteral("Input.dispatchMouseEvent"),
             {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()},
              {QStringLiteral("button"), QLatin1String(qstrcmp(type, "mouseMoved") ? "left" : "none")},
              {QStringLiteral("clickCount"), qstrcmp(type, "mouseMoved") ? 1 : 0}});
    QThread::msleep(100);
}

void Browser::key(const QString &key, bool control)
{
    const KeyCodes codes = codesOf(key);
    // What the key types, if anything: nothing with Ctrl held.
    const QString text = control ? QString() : key == QLatin1String("Enter") ? QStringLiteral("\r")
                                             : key.size() == 1                ? key
                                                                              : QString();
    for (const char *type : {"keyDown", "keyUp"}) {
        QJsonObject event{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("key"), key},
                          {QStringLiteral("code"), codes.code},
                          {QStringLiteral("windowsVirtualKeyCode"), codes.virtualKey},
                          {QStringLiteral("modifiers"), control ? 2 : 0}};
        if (!qstrcmp(type, "keyDown") && !text.isEmpty())
            event.insert(QStringLiteral("text"), text);
        call(QStringLiteral("Input.dispatchKeyEvent"), event);
    }
    QThread::msleep(50);
}

void Browser::type(const QString &text)
{
    for (QChar c : text)
        key(QString(c));
}
