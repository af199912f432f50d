#include "tests/web/Chromium.h"

#include "tests/e2e/Desktop.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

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

Chromium::Chromium(const Options &options) : m_device(options.device)
{
    if (!m_profile.isValid())
        return;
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
    const QSize window = options.device.viewport;
    QStringList arguments{QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                          QStringLiteral("--remote-debugging-pipe"),
                          QStringLiteral("--user-data-dir=") + m_profile.path(),
                          QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                          QStringLiteral("--lang=") + options.language, QStringLiteral("--use-gl=swiftshader"),
                          QStringLiteral("--enable-unsafe-swiftshader"), QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-timer-throttling"),
                          QStringLiteral("--disable-renderer-backgrounding")};
    if (!options.webgl)
        arguments << QStringLiteral("--disable-webgl");
    m_browser.setProgram(QStandardPaths::findExecutable(QStringLiteral("chromium")));
    m_browser.setArguments(arguments << QStringLiteral("about:blank"));
    // Its log, kept with its profile, would bury the test's own.
    m_browser.setStandardErrorFile(m_profile.filePath(QStringLiteral("chromium.log")));
    m_browser.start();
    close(browserReads);
    close(browserWrites);
    if (!m_browser.waitForStarted(10000))
        return;

    // The page's own target, which every later call addresses. On a busy
    // machine the browser answers before it has opened its first page.
    QString page;
    QElapsedTimer clock;
    clock.start();
    while (page.isEmpty()) {
        const QJsonObject targets = call(QStringLiteral("Target.getTargets"));
        for (const QJsonValue t : targets.value(QStringLiteral("targetInfos")).toArray())
            if (t[QStringLiteral("type")].toString() == QLatin1String("page"))
                page = t[QStringLiteral("targetId")].toString();
        if (page.isEmpty()) {
            if (clock.elapsed() > 30000 || m_browser.state() != QProcess::Running) {
                qWarning("Chromium opened no page within 30 s");
                return;
            }
            receive(100);
        }
    }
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
         {{QStringLiteral("userAgent"), agent}, {QStringLiteral("acceptLanguage"), options.language}});
    // The page's dialogs (the leave-page question) are announced as events.
    call(QStringLiteral("Page.enable"));
    m_ready = !m_session.isEmpty();
    setDevice(options.device);
}

Chromium::~Chromium()
{
    // Asked first, the browser ends its own helper processes and leaves its
    // profile whole before the folder goes; the process is ended by its id if not.
    if (m_toBrowser >= 0 && m_browser.state() == QProcess::Running) {
        m_session.clear();
        send({{QStringLiteral("id"), m_nextId++}, {QStringLiteral("method"), QStringLiteral("Browser.close")}});
        m_browser.waitForFinished(5000);
    }
    Desktop::end(m_browser, 5000);
    if (m_toBrowser >= 0)
        close(m_toBrowser);
    if (m_fromBrowser >= 0)
        close(m_fromBrowser);
}

void Chromium::send(const QJsonObject &message)
{
    const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = write(m_toBrowser, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void Chromium::receive(int timeoutMs)
{
    pollfd wait{m_fromBrowser, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) > 0) {
        char buffer[65536];
        const ssize_t n = read(m_fromBrowser, buffer, sizeof buffer);
        if (n > 0)
            m_pending.append(buffer, n);
    }
    // Each message ends with a zero byte.
    for (qsizetype end; (end = m_pending.indexOf('\0')) >= 0;) {
        const QJsonObject message = QJsonDocument::fromJson(m_pending.left(end)).object();
        m_pending.remove(0, end + 1);
        if (message.contains(QStringLiteral("id")))
            m_answers.insert(message.value(QStringLiteral("id")).toInt(), message);
        else if (message.value(QStringLiteral("method")).toString() == QLatin1String("Page.javascriptDialogOpening"))
            m_dialogs.append(message.value(QStringLiteral("params")).toObject());
    }
}

QJsonObject Chromium::call(const QString &method, const QJsonObject &params, int timeoutMs)
{
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!m_session.isEmpty())
        message.insert(QStringLiteral("sessionId"), m_session);
    send(message);
    if (timeoutMs == 0)
        return {};
    QElapsedTimer clock;
    clock.start();
    while (!m_answers.contains(id) && clock.elapsed() < timeoutMs && m_browser.state() == QProcess::Running)
        receive(200);
    if (!m_answers.contains(id)) {
        qWarning("%s: no reply", qPrintable(method));
        return {};
    }
    const QJsonObject reply = m_answers.take(id);
    if (reply.contains(QStringLiteral("error")))
        qWarning("%s: %s", qPrintable(method),
                 QJsonDocument(reply.value(QStringLiteral("error")).toObject()).toJson().constData());
    return reply.value(QStringLiteral("result")).toObject();
}

void Chromium::open(const QString &url)
{
    call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}});
}

void Chromium::beforeEachPage(const QString &script)
{
    call(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"), {{QStringLiteral("source"), script}});
}

QImage Chromium::screenshot()
{
    const QJsonObject shot = call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), "png"}});
    return fromPng(shot.value(QStringLiteral("data")));
}

double Chromium::screenshotScale()
{
    // The screenshot is of the visual viewport at the device's pixels: zoomed
    // out on a phone, a CSS pixel takes fewer of them.
    return evaluate(QStringLiteral("devicePixelRatio * visualViewport.scale")).toDouble();
}

QJsonValue Chromium::evaluate(const QString &expression)
{
    return call(QStringLiteral("Runtime.evaluate"),
                {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true},
                 {QStringLiteral("awaitPromise"), true}})
        .value(QStringLiteral("result"))
        .toObject()
        .value(QStringLiteral("value"));
}

bool Chromium::accessibleAs(const QString &selector, const QString &role, const QString &name)
{
    const QJsonObject element =
        call(QStringLiteral("Runtime.evaluate"),
             {{QStringLiteral("expression"), QStringLiteral("document.querySelector(%1)").arg(quoted(selector))}})
            .value(QStringLiteral("result"))
            .toObject();
    const QJsonArray nodes = call(QStringLiteral("Accessibility.getPartialAXTree"),
                                  {{QStringLiteral("objectId"), element.value(QStringLiteral("objectId"))},
                                   {QStringLiteral("fetchRelatives"), false}})
                                 .value(QStringLiteral("nodes"))
                                 .toArray();
    if (nodes.isEmpty())
        return false;
    const QJsonObject node = nodes.first().toObject();
    const auto value = [&](const char *field) {
        return node.value(QLatin1String(field)).toObject().value(QStringLiteral("value")).toString();
    };
    return value("role") == role && value("name") == name;
}

void Chromium::setDevice(const Device &device)
{
    m_device = device;
    // The page's viewport exactly this size, as in a browser window whose frame
    // takes nothing from it; the page sees a resize as from a dragged corner,
    // or a phone turned. A touch screen is a phone's or a tablet's, which
    // lays the page out by its viewport tag.
    const bool portrait = device.viewport.height() > device.viewport.width();
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{QStringLiteral("width"), device.viewport.width()},
          {QStringLiteral("height"), device.viewport.height()},
          {QStringLiteral("deviceScaleFactor"), device.pixelRatio},
          {QStringLiteral("mobile"), device.touch},
          {QStringLiteral("screenWidth"), device.viewport.width()},
          {QStringLiteral("screenHeight"), device.viewport.height()},
          {QStringLiteral("screenOrientation"),
           QJsonObject{{QStringLiteral("type"), portrait ? "portraitPrimary" : "landscapePrimary"},
                       {QStringLiteral("angle"), portrait ? 0 : 90}}}});
    call(QStringLiteral("Emulation.setTouchEmulationEnabled"),
         {{QStringLiteral("enabled"), device.touch}, {QStringLiteral("maxTouchPoints"), 5}});
}

QPointF Chromium::onPage(QPoint at)
{
    // Input events take the page's CSS pixels, from the top left of the part
    // laid out in view, which the visual viewport shows at its zoom.
    const QJsonArray view =
        evaluate(QStringLiteral("[devicePixelRatio * visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]"))
            .toArray();
    return QPointF(at) / view[0].toDouble(1) + QPointF(view[1].toDouble(), view[2].toDouble());
}

void Chromium::touch(const QString &type, const QList<QPointF> &points)
{
    QJsonArray touches;
    for (qsizetype i = 0; i < points.size(); ++i)
        touches.append(QJsonObject{{QStringLiteral("x"), points[i].x()},
                                   {QStringLiteral("y"), points[i].y()},
                                   {QStringLiteral("id"), int(i)}});
    call(QStringLiteral("Input.dispatchTouchEvent"),
         {{QStringLiteral("type"), type}, {QStringLiteral("touchPoints"), touches}});
}

void Chromium::click(QPoint at)
{
    const QPointF p = onPage(at);
    if (m_device.touch) {
        touch(QStringLiteral("touchStart"), {p});
        touch(QStringLiteral("touchEnd"), {});
    } else {
        for (const char *type : {"mouseMoved", "mousePressed", "mouseReleased"})
            call(QStringLiteral("Input.dispatchMouseEvent"),
                 {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("x"), p.x()},
                  {QStringLiteral("y"), p.y()},
                  {QStringLiteral("button"), QLatin1String(qstrcmp(type, "mouseMoved") ? "left" : "none")},
                  {QStringLiteral("clickCount"), qstrcmp(type, "mouseMoved") ? 1 : 0}});
    }
}

void Chromium::pinchOut(QPoint at)
{
    // One finger down and held, then a second beside it moving away, far
    // enough on the screen, whatever the zoom, for the browser to take a pinch.
    const QPointF held = onPage(at);
    const double zoom = evaluate(QStringLiteral("visualViewport.scale")).toDouble(1);
    touch(QStringLiteral("touchStart"), {held});
    for (double away = 30; away <= 300; away += 15)
        touch(QStringLiteral("touchMove"), {held, held + QPointF(away, away) / zoom});
    touch(QStringLiteral("touchEnd"), {});
}

void Chromium::key(const QString &key, bool control)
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
}

void Chromium::bypassHttpCache()
{
    call(QStringLiteral("Network.enable"));
    call(QStringLiteral("Network.setCacheDisabled"), {{QStringLiteral("cacheDisabled"), true}});
}

bool Chromium::reloadAsksFirst()
{
    m_dialogs.clear();
    // Not waited for: its answer comes only once a question is answered.
    call(QStringLiteral("Page.reload"), {}, 0);
    QElapsedTimer clock;
    clock.start();
    while (m_dialogs.isEmpty() && clock.elapsed() < 5000)
        receive(200);
    if (m_dialogs.isEmpty() || m_dialogs.first().value(QStringLiteral("type")).toString() != QLatin1String("beforeunload"))
        return false;
    call(QStringLiteral("Page.handleJavaScriptDialog"), {{QStringLiteral("accept"), false}});
    return true;
}
