/*
 * Starts a Firefox with a throwaway profile on an X display of its own and drives it with JSON
 * commands over a WebSocket. The constructor must go in order: preferences, browser, address read
 * from the log, socket, session, page, viewport; a step that fails returns early and leaves
 * m_ready false. Commands go through call(), which turns the Qt event loop until received() has
 * filed the answer under the command's id. Prompts that arrive meanwhile are kept for
 * reloadAsksFirst(). Input is built as WebDriver action lists by the helpers at the top and sent
 * by perform(), after onPage() has turned screenshot points into CSS pixels.
 */
#include "tests/web/Firefox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// A profile that neither reaches the network on its own nor asks anything,
// the clipboard readable by the page as a person's paste would read it.
QByteArray preferences(const Browser::Options &options)
{
    QJsonObject prefs{
        {QStringLiteral("browser.shell.checkDefaultBrowser"), false},
        {QStringLiteral("browser.startup.homepage_override.mstone"), QStringLiteral("ignore")},
        {QStringLiteral("browser.startup.page"), 0},
        {QStringLiteral("browser.aboutwelcome.enabled"), false},
        {QStringLiteral("browser.newtabpage.enabled"), false},
        {QStringLiteral("browser.safebrowsing.malware.enabled"), false},
        {QStringLiteral("browser.safebrowsing.phishing.enabled"), false},
        {QStringLiteral("browser.region.network.url"), QString()},
        {QStringLiteral("app.update.disabledForTesting"), true},
        {QStringLiteral("app.normandy.enabled"), false},
        {QStringLiteral("datareporting.policy.dataSubmissionEnabled"), false},
        {QStringLiteral("datareporting.healthreport.uploadEnabled"), false},
        {QStringLiteral("toolkit.telemetry.reportingpolicy.firstRun"), false},
        {QStringLiteral("extensions.update.enabled"), false},
        {QStringLiteral("network.captive-portal-service.enabled"), false},
        {QStringLiteral("network.connectivity-service.enabled"), false},
        // A local address nothing listens on: refused at once.
        {QStringLiteral("services.settings.server"), QStringLiteral("http://127.0.0.1:9/")},
        {QStringLiteral("dom.events.testing.asyncClipboard"), true},
        {QStringLiteral("intl.accept_languages"), options.language},
        {QStringLiteral("webgl.disabled"), !options.webgl},
        // A phone's or a tablet's Firefox: touch events, and the page laid out by its viewport tag.
        {QStringLiteral("dom.w3c_touch_events.enabled"), options.device.touch ? 1 : 0},
        {QStringLiteral("dom.meta-viewport.enabled"), options.device.touch},
    };
    // Each pair is written as a JSON array and loses its brackets, so JSON does the quoting:
    // ["webgl.disabled",false] becomes user_pref("webgl.disabled",false); on a line of its own.
    QByteArray js;
    for (auto it = prefs.begin(); it != prefs.end(); ++it)
        js += "user_pref(" + QJsonDocument(QJsonArray{it.key(), it.value()}).toJson(QJsonDocument::Compact).mid(1).chopped(1) +
              ");\n";
    return js;
}

// One input source of an action list. The id tells sources apart, so two fingers need two ids
// though both are of type "touch".
QJsonObject pointer(const QString &id, const QString &type, const QJsonArray &actions)
{
    return {{QStringLiteral("type"), QStringLiteral("pointer")},
            {QStringLiteral("id"), id},
            {QStringLiteral("parameters"), QJsonObject{{QStringLiteral("pointerType"), type}}},
            {QStringLiteral("actions"), actions}};
}

// The origin makes the coordinates absolute in the viewport, not relative to where the pointer
// was. They are rounded to whole CSS pixels: 150.5 goes out as 151.
QJsonObject move(QPointF to, int durationMs = 0)
{
    return {{QStringLiteral("type"), QStringLiteral("pointerMove")},
            {QStringLiteral("x"), qRound(to.x())},
            {QStringLiteral("y"), qRound(to.y())},
            {QStringLiteral("origin"), QStringLiteral("viewport")},
            {QStringLiteral("duration"), durationMs}};
}

QJsonObject button(const char *type)
{
    return {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("button"), 0}};
}

// Fills one tick in which a source does nothing, which keeps its later actions level with those of
// another source.
QJsonObject still()
{
    return {{QStringLiteral("type"), QStringLiteral("pause")}, {QStringLiteral("duration"), 0}};
}

// WebDriver's own characters for the keys that type nothing.
QString keyValue(const QString &key)
{
    if (key == QLatin1String("Enter"))
        return QStringLiteral("\uE007");
    if (key == QLatin1String("Tab"))
        return QStringLiteral("\uE004");
    // Other keys go out as they stand. WebDriver takes a single character here, so a further named
    // key needs its own line above.
    return key;
}

} // namespace

Firefox::Firefox(const Options &options) : m_desktop(Desktop::Session::X11, QString()), m_device(options.device)
{
    if (!m_profile.isValid() || !m_desktop.isReady())
        return;
    QFile prefs(m_profile.filePath(QStringLiteral("user.js")));
    // Firefox reads user.js only as it starts, so the file has to be complete before the process
    // is launched.
    if (!prefs.open(QIODevice::WriteOnly) || prefs.write(preferences(options)) < 0)
        return;
    // QFile buffers what it writes; closing it puts the preferences on disk before the browser
    // looks for them.
    prefs.close();
    // Its log goes to a file, where it says which port it listens on.
    const QString log = m_profile.filePath(QStringLiteral("firefox.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_desktop.display());
    m_browser.setProcessEnvironment(environment);
    m_browser.setStandardOutputFile(QProcess::nullDevice());
    m_browser.setStandardErrorFile(log);
    // Port 0 lets the system pick a free one, so several browsers can run side by side; the port
    // is then known only from the log.
    m_browser.start(QStringLiteral("firefox-esr"),
                    {QStringLiteral("--profile"), m_profile.path(), QStringLiteral("--no-remote"),
                     QStringLiteral("--new-instance"), QStringLiteral("--remote-debugging-port=0"),
                     QStringLiteral("about:blank")});
    static const QRegularExpression listening(QStringLiteral("WebDriver BiDi listening on (ws://\\S+)"));
    QString address;
    QElapsedTimer clock;
    clock.start();
    // Waiting for the process to finish serves as the pause between two looks at the log, and ends
    // early if the browser dies. The log is read whole each time, and no match leaves the address
    // empty, so the loop goes on for up to 60 seconds.
    while (address.isEmpty() && clock.elapsed() < 60000 && m_browser.state() != QProcess::NotRunning) {
        m_browser.waitForFinished(200);
        QFile said(log);
        if (said.open(QIODevice::ReadOnly))
            address = listening.match(QString::fromUtf8(said.readAll())).captured(1);
    }
    if (address.isEmpty())
        return;

    // Connected before the socket opens, so that no message can arrive unheard.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &m) { received(m); });
    m_socket.open(QUrl(address + QStringLiteral("/session")));
    clock.restart();
    // The socket makes its connection through the event loop, which nothing else turns here.
    while (m_socket.state() != QAbstractSocket::ConnectedState && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // The leave-page question is left open for the test to see and answer.
    const QJsonObject session = call(
        QStringLiteral("session.new"),
        {{QStringLiteral("capabilities"),
          QJsonObject{{QStringLiteral("alwaysMatch"),
                       QJsonObject{{QStringLiteral("unhandledPromptBehavior"),
                                    QJsonObject{{QStringLiteral("beforeUnload"), QStringLiteral("ignore")}}}}}}}});
    // A socket that did not connect ends here too: call() stops waiting at once on an unconnected
    // socket and returns an empty object, as it does for an error.
    if (session.isEmpty())
        return;
    // Events are sent only to a session that subscribed to them. Without this m_prompts would stay
    // empty and reloadAsksFirst() would always return false after its 5 seconds.
    call(QStringLiteral("session.subscribe"),
         {{QStringLiteral("events"), QJsonArray{QStringLiteral("browsingContext.userPromptOpened")}}});
    // The tab opened at startup; its id goes with the later commands that act on the page.
    m_context = call(QStringLiteral("browsingContext.getTree"))
                    .value(QStringLiteral("contexts"))
                    .toArray()
                    .first()
                    .toObject()
                    .value(QStringLiteral("context"))
                    .toString();
    if (m_context.isEmpty())
        return;
    // Resized first on a page laid out at the device's width, so that the
    // browser, which waits for the page's width to be the new one, answers.
    call(QStringLiteral("browsingContext.navigate"),
         {{QStringLiteral("context"), m_context},
          {QStringLiteral("url"), QStringLiteral("data:text/html,<meta name=viewport content=\"width=device-width\">")},
          {QStringLiteral("wait"), QStringLiteral("complete")}});
    // The viewport is in CSS pixels and the ratio comes on top: 400 by 800 at a ratio of 2 gives a
    // screenshot of 800 by 1600.
    call(QStringLiteral("browsingContext.setViewport"),
         {{QStringLiteral("context"), m_context},
          {QStringLiteral("viewport"), QJsonObject{{QStringLiteral("width"), m_device.viewport.width()},
                                                   {QStringLiteral("height"), m_device.viewport.height()}}},
          {QStringLiteral("devicePixelRatio"), m_device.pixelRatio}});
    m_ready = true;
}

Firefox::~Firefox()
{
    // Asked first, the browser ends its own processes and leaves its profile
    // whole before the folder goes; it is ended by its id if not.
    if (m_socket.state() == QAbstractSocket::ConnectedState && m_browser.state() == QProcess::Running) {
        // The answer is not waited for, since the end of the process, awaited next, tells as much.
        call(QStringLiteral("browser.close"), {}, 0);
        m_browser.waitForFinished(10000);
    }
    // Members are destroyed after this body in reverse order of declaration, so the display and
    // the profile folder still exist while the browser is being ended.
    Desktop::end(m_browser, 5000);
}

// Sorts what the socket delivers: a message with an id answers a command, one without is an event.
// An error the browser could not tie to a command has a null id, which is filed under 0 and
// matches nothing, as ids start at 1.
void Firefox::received(const QString &text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(QStringLiteral("id")))
        m_answers.insert(message.value(QStringLiteral("id")).toInt(), message);
    else if (message.value(QStringLiteral("method")).toString() == QLatin1String("browsingContext.userPromptOpened"))
        m_prompts.append(message.value(QStringLiteral("params")).toObject());
}

// Returns the "result" member alone. A timeout, a closed socket and an error reply all give an
// empty object and a warning, so a caller that must tell failure from an empty result cannot do so
// here.
QJsonObject Firefox::call(const QString &method, const QJsonObject &params, int timeoutMs)
{
    // Ids are not reused, so an answer that comes after its timeout cannot be taken for that of a
    // later command.
    const int id = m_nextId++;
    m_socket.sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                                  {QStringLiteral("params"), params}})
            .toJson(QJsonDocument::Compact)));
    if (timeoutMs == 0) {
        // The caller may not turn the event loop again soon, so the message is pushed out now
        // instead of staying in the socket's buffer.
        m_socket.flush();
        return {};
    }
    QElapsedTimer clock;
    clock.start();
    // received() runs inside processEvents() and fills m_answers. Events are handled in the same
    // turns, so a prompt may be recorded during any command that waits.
    while (!m_answers.contains(id) && clock.elapsed() < timeoutMs &&
           m_socket.state() == QAbstractSocket::ConnectedState)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!m_answers.contains(id)) {
        qWarning("%s: no reply", qPrintable(method));
        return {};
    }
    const QJsonObject reply = m_answers.take(id);
    if (reply.value(QStringLiteral("type")).toString() == QLatin1String("error"))
        qWarning("%s: %s: %s", qPrintable(method), qPrintable(reply.value(QStringLiteral("error")).toString()),
                 qPrintable(reply.value(QStringLiteral("message")).toString()));
    return reply.value(QStringLiteral("result")).toObject();
}

void Firefox::open(const QString &url)
{
    // With "none" the answer comes once the navigation has begun, not when the page has loaded;
    // whoever needs its content has to wait for it.
    call(QStringLiteral("browsingContext.navigate"),
         {{QStringLiteral("context"), m_context}, {QStringLiteral("url"), url}, {QStringLiteral("wait"), QStringLiteral("none")}});
}

// The script runs in pages loaded from now on, not in the current one. It becomes the body of a
// function, so what it declares stays local unless it is set on window.
void Firefox::beforeEachPage(const QString &source)
{
    call(QStringLiteral("script.addPreloadScript"),
         {{QStringLiteral("functionDeclaration"), QStringLiteral("() => { %1 }").arg(source)}});
}

QImage Firefox::screenshot()
{
    // With no origin given, the shot is of the viewport and not of the whole document, so its
    // points match those that onPage() takes.
    const QJsonObject shot = call(QStringLiteral("browsingContext.captureScreenshot"), {{QStringLiteral("context"), m_context}});
    return fromPng(shot.value(QStringLiteral("data")));
}

double Firefox::screenshotScale()
{
    // The screenshot is of the layout at the device's pixels, zoomed or not.
    return evaluate(QStringLiteral("devicePixelRatio")).toDouble();
}

// Two results are nested: call() takes off the protocol's, this the script's value. An expression
// that throws is no protocol error: it has exception details in place of a value, so the object is
// empty and no warning is printed.
QJsonObject Firefox::script(const QString &expression)
{
    return call(QStringLiteral("script.evaluate"),
                {{QStringLiteral("expression"), expression},
                 {QStringLiteral("target"), QJsonObject{{QStringLiteral("context"), m_context}}},
                 {QStringLiteral("awaitPromise"), true}})
        .value(QStringLiteral("result"))
        .toObject();
}

// The page turns the value into text, and the array is put around it because QJsonDocument reads
// only arrays and objects at the top: 1 + 1 comes back as "2", is parsed as [2] and gives 2. A
// promise is awaited first. An undefined value or an exception leaves [], whose first element is
// an undefined QJsonValue. The argument has to be an expression, not statements.
QJsonValue Firefox::evaluate(const QString &expression)
{
    // Through JSON, as Chromium's protocol hands values back.
    const QString json = script(QStringLiteral("(async () => JSON.stringify(await (%1)))()").arg(expression))
                             .value(QStringLiteral("value"))
                             .toString();
    return QJsonDocument::fromJson(QStringLiteral("[%1]").arg(json).toUtf8()).array().first();
}

// The browser works out roles and names itself: it is asked for the nodes that have both, and the
// selector's element has to be among them. An element has the same sharedId whichever command
// returned it, which is what makes the two answers comparable.
bool Firefox::accessibleAs(const QString &selector, const QString &role, const QString &name)
{
    const QString element = script(QStringLiteral("document.querySelector(%1)").arg(quoted(selector)))
                                .value(QStringLiteral("sharedId"))
                                .toString();
    const QJsonArray nodes =
        call(QStringLiteral("browsingContext.locateNodes"),
             {{QStringLiteral("context"), m_context},
              {QStringLiteral("locator"),
               QJsonObject{{QStringLiteral("type"), QStringLiteral("accessibility")},
                           {QStringLiteral("value"), QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("name"), name}}}}}})
            .value(QStringLiteral("nodes"))
            .toArray();
    // A selector that matches nothing leaves the id empty; without this test it would equal that
    // of a node lacking one.
    return !element.isEmpty() && std::any_of(nodes.begin(), nodes.end(), [&](const QJsonValue &node) {
        return node[QStringLiteral("sharedId")].toString() == element;
    });
}

// Size and ratio reach the browser, but the touch preferences were written once at startup. A
// change of touch here only alters the kind of pointer that click() sends.
void Firefox::setDevice(const Device &device)
{
    m_device = device;
    // Not waited for: the browser answers only once the page is as wide as
    // asked, which a page with a viewport tag of its own may never be.
    call(QStringLiteral("browsingContext.setViewport"),
         {{QStringLiteral("context"), m_context},
          {QStringLiteral("viewport"),
           QJsonObject{{QStringLiteral("width"), device.viewport.width()}, {QStringLiteral("height"), device.viewport.height()}}},
          {QStringLiteral("devicePixelRatio"), device.pixelRatio}},
         0);
}

// At a ratio of 2 the screenshot's point (300, 120) is (150, 60) on the page.
QPointF Firefox::onPage(QPoint at) const
{
    // Input takes CSS pixels of the viewport.
    return QPointF(at) / m_device.pixelRatio;
}

void Firefox::perform(const QJsonArray &sources)
{
    // The sources run side by side, tick by tick: the first action of each together, then the
    // second of each. The answer comes when the last tick is done.
    call(QStringLiteral("input.performActions"), {{QStringLiteral("context"), m_context}, {QStringLiteral("actions"), sources}});
    // Also forgets the pointers' positions, so the next gesture starts afresh.
    call(QStringLiteral("input.releaseActions"), {{QStringLiteral("context"), m_context}});
}

void Firefox::click(QPoint at)
{
    const QString type = m_device.touch ? QStringLiteral("touch") : QStringLiteral("mouse");
    // The move comes first because pointerDown has no place of its own: it presses where the
    // pointer is.
    perform({pointer(type, type, {move(onPage(at)), button("pointerDown"), button("pointerUp")})});
}

void Firefox::pinchOut(QPoint at)
{
    // One finger down and held, then a second beside it, moving away.
    const QPointF held = onPage(at), near(20, 20), far(200, 200);
    // Both lists have six ticks. The first finger lands in the second and pauses through the
    // third, fourth and fifth; the other lands in the fourth and travels for 500 ms in the fifth;
    // both lift in the sixth. An action added to one needs a pause in the other. The offsets are
    // CSS pixels, whatever the ratio: from a held (100, 100) the second finger goes from (120,
    // 120) to (300, 300), which must lie inside the viewport or WebDriver refuses the move.
    perform({pointer(QStringLiteral("finger1"), QStringLiteral("touch"),
                     {move(held), button("pointerDown"), still(), still(), still(), button("pointerUp")}),
             pointer(QStringLiteral("finger2"), QStringLiteral("touch"),
                     {still(), still(), move(held + near), button("pointerDown"), move(held + far, 500),
                      button("pointerUp")})});
}

void Firefox::key(const QString &key, bool control)
{
    // Control encloses the key: with "v" the order is Control down, v down, v up, Control up, so
    // the page sees the modifier on both of the key's events.
    QJsonArray actions;
    if (control)
        actions.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("keyDown")}, {QStringLiteral("value"), QStringLiteral("\uE009")}});
    for (const char *type : {"keyDown", "keyUp"})
        actions.append(QJsonObject{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("value"), keyValue(key)}});
    if (control)
        actions.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("keyUp")}, {QStringLiteral("value"), QStringLiteral("\uE009")}});
    perform({QJsonObject{{QStringLiteral("type"), QStringLiteral("key")}, {QStringLiteral("id"), QStringLiteral("keyboard")},
                         {QStringLiteral("actions"), actions}}});
}

void Firefox::bypassHttpCache()
{
    // No context is named, so this holds for all pages, later ones included.
    call(QStringLiteral("network.setCacheBehavior"), {{QStringLiteral("cacheBehavior"), QStringLiteral("bypass")}});
}

bool Firefox::reloadAsksFirst()
{
    // A question left from earlier would otherwise be taken for this reload's.
    m_prompts.clear();
    // Not waited for: its answer comes only once a question is answered.
    call(QStringLiteral("browsingContext.reload"),
         {{QStringLiteral("context"), m_context}, {QStringLiteral("wait"), QStringLiteral("none")}}, 0);
    QElapsedTimer clock;
    clock.start();
    while (m_prompts.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // Another kind of dialog, such as an alert, counts as no question and is left open.
    if (m_prompts.isEmpty() || m_prompts.first().value(QStringLiteral("type")).toString() != QLatin1String("beforeunload"))
        return false;
    // Declining keeps the page where it is and drops the reload, so the test can go on with the
    // same page.
    call(QStringLiteral("browsingContext.handleUserPrompt"),
         {{QStringLiteral("context"), m_context}, {QStringLiteral("accept"), false}});
    return true;
}
