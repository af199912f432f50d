// The built web page in a real browser, Chromium or Firefox (TORO_BROWSER),
// walked through as a person would: clicks and taps at the places the screens
// give their controls, typing, screenshots; on laptops, a tablet and a phone
// turned mid-walk, over a slow network, offline, and where it cannot start.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"
#include "tests/web/Browser.h"
#include "tests/web/PageMemory.h"
#include "tests/web/PageServer.h"
#include "tests/web/PageWindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Walk;
using namespace PageWindows;

Q_DECLARE_METATYPE(Browser::Device)

namespace {

const Browser::Device kLaptop{QSize(1280, 800)};
// A tablet on its side, at twice the pixels, by touch.
const Browser::Device kTablet{QSize(1180, 820), 2, true};
// A phone upright, and on its side.
const Browser::Device kPhone{QSize(390, 844), 3, true};
const Browser::Device kPhoneTurned{QSize(844, 390), 3, true};

// The largest screen, Form3, maximised: its controls all lie within these twips.
constexpr QSize kForm3Controls(Form3Layout::Label1.right() + 1, Form3Layout::OLE1.bottom() + 1);
// The page the program needs, in CSS pixels: Form3 at its designed size inside
// Qt's frame, and the intro screen within the largest frame the program allows
// for, below which it draws every screen smaller.
constexpr QSize kNeededPage(902, 627);
// Laid out that large at least, and just that large one way (a pixel more
// where the zoom rounds), all of it in view: no more zoomed out than needed.
const QString kLaidOutWhole =
    QStringLiteral("innerWidth >= %1 && innerHeight >= %2 && (innerWidth <= %1 + 1 || innerHeight <= %2 + 1)"
                   " && visualViewport.width == innerWidth")
        .arg(kNeededPage.width())
        .arg(kNeededPage.height());

Browser::Kind browserKind()
{
    return qEnvironmentVariable("TORO_BROWSER") == QLatin1String("firefox") ? Browser::Kind::Firefox
                                                                            : Browser::Kind::Chromium;
}

// What the page's live region holds, line by line.
const QString kHeard = QStringLiteral("Array.from(document.querySelectorAll('#announcements p'), p => p.textContent)");
const QString kStatus = QStringLiteral("document.getElementById('message').textContent");

} // namespace

class WebWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void walk_data();
    void walk();
    void phone_data();
    void phone();
    void widening();
    void slowNetwork();
    void serverCompressingEverything();
    void offline();
    void startFailures_data();
    void startFailures();
    void openedAsAFile();

private:
    // The page served from `folder` (the built one if empty), opened in the browser.
    bool openPage(const Browser::Options &options, const QString &folder = {}, double bytesPerSecond = 0,
                  bool compressing = false);
    bool waitFor(const Condition &holds, const QString &what, int timeoutMs = 10000);
    // Whether `expression` comes to have this value within `timeoutMs`.
    bool pageSays(const QString &expression, const QJsonValue &value, const QString &what, int timeoutMs = 10000);
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
    {
        return legibleIn(browser->lastScreenshot(), name, inner, twipsAreas, scale);
    }
    // The active window's inner area, once one of that kind is in front.
    QRect frontInner(QSize innerTwips, bool maximised, int pageWidth = 0);
    // The screen's controls, all of them within the part of the page in view.
    bool inView(const QRect &inner, QSize controlsTwips);
    // Whether Tab moves a visible mark round the window's controls, as Walk::focusShowsAsTabMoves.
    bool focusShows(const QRect &inner, const QList<QRect> &twipsOrder)
    {
        return focusShowsAsTabMoves([this](const Condition &holds, const QString &what) { return waitFor(holds, what); },
                                    [this] { browser->key(QStringLiteral("Tab")); }, inner, twipsOrder, scale);
    }

    // The named steps of the walks.
    QRect form1Opens();
    bool heard(const QString &line);
    bool messageBoxComesAndGoes(const QRect &screenInner);
    QRect form2Opens();
    void stepBarUp(const QRect &inner2, int clicks);
    QString clipboardAfterCopy();
    QRect form3Opens(int pageWidth = 0);
    QRect form4DrawsIn(QRgb colour, const QString &colourName, int figures);
    bool pageEndsWithEsci(const QRect &inner, const QRect &esci);
    bool leavingAsksOnceAFigureIsDrawn();
    bool pinchZoomsAndPressesNothing(QPoint onButton);
    // Sharp: the canvas holds as many pixels as the screen shows it on, none stretched.
    bool canvasSharp();
    // Whether the live region's last line stays `line` for `forMs`: nothing happened meanwhile.
    bool lastHeardStays(const QString &line, int forMs);

    Browser::Kind kind = Browser::Kind::Chromium;
    QString name;
    double scale = 1;
    std::unique_ptr<PageServer> server;
    std::unique_ptr<Browser> browser;
};

void WebWalkTest::initTestCase()
{
    kind = browserKind();
}

void WebWalkTest::cleanup()
{
    // The browser and the server end with each test, passed or not.
    browser.reset();
    server.reset();
}

bool WebWalkTest::openPage(const Browser::Options &options, const QString &folder, double bytesPerSecond,
                           bool compressing)
{
    name = Browser::nameOf(kind) + u'-' + QString::fromLatin1(QTest::currentTestFunction()) +
           (QTest::currentDataTag() ? u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') : QString());
    scale = options.device.pixelRatio;
    browser.reset();
    server = std::make_unique<PageServer>(folder.isEmpty() ? QStringLiteral(TORO_WEB_FOLDER) : folder, bytesPerSecond,
                                          compressing);
    if (!server->isReady()) {
        qWarning("Python's web server did not start");
        return false;
    }
    browser = Browser::start(kind, options);
    if (!browser->isReady()) {
        qWarning("%s could not be started", qPrintable(Browser::nameOf(kind)));
        return false;
    }
    browser->open(server->root());
    return true;
}

bool WebWalkTest::waitFor(const Condition &holds, const QString &what, int timeoutMs)
{
    return browser->waitFor(holds, what, QStringLiteral("walk-%1-failed.png").arg(name), timeoutMs);
}

bool WebWalkTest::pageSays(const QString &expression, const QJsonValue &value, const QString &what, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QJsonValue now;
    do {
        if ((now = browser->evaluate(expression)) == value)
            return true;
    } while (clock.elapsed() < timeoutMs);
    qWarning("%s: %s was not seen within %d ms; the page said %s", qPrintable(name), qPrintable(what), timeoutMs,
             QJsonDocument(QJsonArray{now}).toJson(QJsonDocument::Compact).constData());
    return false;
}

QRect WebWalkTest::frontInner(QSize innerTwips, bool maximised, int pageWidth)
{
    QRect inner;
    const bool found = waitFor(
        [&](const QImage &shot) {
            const QRect bar = maximised ? pageFillingBar(shot, scale, pageWidth)
                                        : barOfWidth(shot, innerTwips.width() / 15, scale);
            inner = bar.isEmpty() ? QRect() : innerBelow(shot, bar, innerTwips, maximised, scale);
            // Nothing over it: no other window's title bar shows inside it.
            const QList<QRect> bars = titleBars(shot, scale);
            return !bar.isEmpty() && std::none_of(bars.begin(), bars.end(), [&](const QRect &b) {
                return b != bar && inner.intersects(b);
            });
        },
        QStringLiteral("a window %1 in front").arg(maximised ? "filling the page" : "of its own size"), 30000);
    return found ? inner : QRect();
}

bool WebWalkTest::inView(const QRect &inner, QSize controlsTwips)
{
    // A pixel either way where the edges fall between the screenshot's pixels.
    const int blend = int(std::ceil(scale));
    const QRect controls = areaOf(inner, QRect(QPoint(0, 0), controlsTwips), scale).adjusted(blend, blend, -blend, -blend);
    if (browser->lastScreenshot().rect().contains(controls))
        return true;
    browser->lastScreenshot().save(QStringLiteral("walk-%1-out-of-view.png").arg(name));
    qWarning("%s: the controls (%d,%d %dx%d) reach beyond the page in view (%dx%d)", qPrintable(name), controls.x(),
             controls.y(), controls.width(), controls.height(), browser->lastScreenshot().width(),
             browser->lastScreenshot().height());
    return false;
}

QRect WebWalkTest::form1Opens()
{
    // Form1, a window of its own size, whole in view: the document and AVANTI legible, its title heard.
    if (!waitFor([&](const QImage &shot) { return !titleBars(shot, scale).isEmpty(); }, QStringLiteral("Form1"), 90000))
        return {};
    const QRect inner = frontInner(Form1Layout::kInner, false);
    if (inner.isEmpty() || !inView(inner, Form1Layout::kInner) || !legible(inner, {Form1Layout::OLE1, Form1Layout::Command1}) ||
        !heard(QStringLiteral("Form1.")) || !canvasSharp())
        return {};
    return inner;
}

bool WebWalkTest::canvasSharp()
{
    return pageSays(QStringLiteral("(() => { const canvas = document.getElementById('screen');"
                                   " const shown = canvas.getBoundingClientRect();"
                                   " const pixels = devicePixelRatio * visualViewport.scale;"
                                   " return Math.abs(canvas.width - shown.width * pixels) < 0.5 &&"
                                   " Math.abs(canvas.height - shown.height * pixels) < 0.5; })()"),
                    true, QStringLiteral("the canvas at as many pixels as the screen shows it on"));
}

bool WebWalkTest::heard(const QString &line)
{
    // Said into the page's live region, which a screen reader speaks.
    QElapsedTimer clock;
    clock.start();
    QJsonArray lines;
    do {
        lines = browser->evaluate(kHeard).toArray();
        if (lines.contains(line))
            return true;
    } while (clock.elapsed() < 10000);
    qWarning("%s: \"%s\" was not heard; the live region holds %s", qPrintable(name), qPrintable(line),
             qPrintable(lines.toVariantList().isEmpty() ? QStringLiteral("nothing")
                                                        : lines.toVariantList().last().toString()));
    return false;
}

bool WebWalkTest::messageBoxComesAndGoes(const QRect &screenInner)
{
    // A window of its own size over the screen, its title bar inside the screen's area.
    QRect bar;
    const auto boxBar = [&](const QImage &shot) {
        for (const QRect &b : titleBars(shot, scale))
            if (b.width() < screenInner.width() / 2 && screenInner.contains(b))
                return b;
        return QRect();
    };
    if (!waitFor([&](const QImage &shot) { return !(bar = boxBar(shot)).isEmpty(); }, QStringLiteral("the message box")))
        return false;
    const QRect box(bar.left(), bar.bottom() + 1 + qRound(BelowTitle * scale), bar.width(), qRound(60 * scale));
    if (!legible(box, {{0, 0, qRound(box.width() * 15 / scale), 900}}))
        return false;
    browser->key(QStringLiteral("Enter"));
    return waitFor([&](const QImage &shot) { return boxBar(shot).isEmpty(); }, QStringLiteral("the box gone"));
}

QRect WebWalkTest::form2Opens()
{
    // Maximised, its controls legible, its title and description heard.
    const QRect inner = frontInner(Form2Layout::kInner, true);
    if (inner.isEmpty() || !inView(inner, Form2Layout::kInner) ||
        !legible(inner, {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command3}) ||
        !heard(QStringLiteral("Form2. Per calibrare l' impostazione corretta della risoluzione dello SCHERMO")))
        return {};
    return inner;
}

void WebWalkTest::stepBarUp(const QRect &inner2, int clicks)
{
    const QPoint rightArrow =
        at(inner2, QPoint(Form2Layout::HScroll1.right() - 120, Form2Layout::HScroll1.center().y()), scale);
    for (int i = 0; i < clicks; ++i)
        browser->click(rightArrow);
}

QString WebWalkTest::clipboardAfterCopy()
{
    browser->key(QStringLiteral("a"), true);
    browser->key(QStringLiteral("c"), true);
    const QString read = QStringLiteral("navigator.clipboard.readText()");
    if (!pageSays(QStringLiteral("%1.then(text => text.length > 0)").arg(read), true, QStringLiteral("a copied text")))
        return {};
    return browser->evaluate(read).toString();
}

QRect WebWalkTest::form3Opens(int pageWidth)
{
    const QRect inner = frontInner(Form3Layout::kInner, true, pageWidth);
    if (inner.isEmpty() || !waitFor(form3InFront(inner, scale), QStringLiteral("Form3 in front")) ||
        !heard(QStringLiteral("Form3. IMPOSTARE I VALORI DELLE COSTANTI")))
        return {};
    return inner;
}

QRect WebWalkTest::form4DrawsIn(QRgb colour, const QString &colourName, int figures)
{
    // The default figure where the model puts its dots, and what a screen reader hears of it.
    const QRect inner = frontInner(Form4Layout::kInner, true);
    if (inner.isEmpty() || !waitFor(figureIn(inner, colour, scale), QStringLiteral("the %1 figure").arg(colourName)) ||
        !legible(inner, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}) ||
        !heard(QStringLiteral("Toro ellittico in %1: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. Figure disegnate: %2")
                   .arg(colourName)
                   .arg(figures)))
        return {};
    return inner;
}

bool WebWalkTest::pageEndsWithEsci(const QRect &inner, const QRect &esci)
{
    // ESCI ends the program at once; the page says so in place of the screens.
    browser->click(centreOf(inner, esci, scale));
    return pageSays(kStatus, QStringLiteral("Il programma è terminato."),
                    QStringLiteral("the line saying the program has ended")) &&
           pageSays(QStringLiteral("getComputedStyle(document.getElementById('screen')).display"),
                    QStringLiteral("none"), QStringLiteral("the screens gone"));
}

bool WebWalkTest::leavingAsksOnceAFigureIsDrawn()
{
    // The browser's own question; the answer to stay keeps the page and its figures.
    if (browser->reloadAsksFirst())
        return true;
    qWarning("%s: the page was reloaded without a question", qPrintable(name));
    return false;
}

bool WebWalkTest::lastHeardStays(const QString &line, int forMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QJsonArray lines = browser->evaluate(kHeard).toArray();
        if (lines.isEmpty() || lines.last().toString() != line) {
            qWarning("%s: after \"%s\" came \"%s\"", qPrintable(name), qPrintable(line),
                     qPrintable(lines.isEmpty() ? QString() : lines.last().toString()));
            return false;
        }
    } while (clock.elapsed() < forMs);
    return true;
}

void WebWalkTest::walk_data()
{
    QTest::addColumn<Browser::Device>("device");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("incrText");
    QTest::newRow("laptop italian") << kLaptop << "it-IT" << "0,81";
    QTest::newRow("laptop english") << kLaptop << "en-US" << "0.81";
    QTest::newRow("tablet by touch") << kTablet << "it-IT" << "0,81";
}

void WebWalkTest::walk()
{
    QFETCH(Browser::Device, device);
    QFETCH(QString, language);
    QFETCH(QString, incrText);
    QVERIFY(openPage({device, language}));
    QVERIFY(pageSays(QStringLiteral("document.title"), QStringLiteral("Toro ellittico"), QStringLiteral("the title")));
    QVERIFY(pageSays(QStringLiteral("navigator.language"), language, QStringLiteral("the browser's language")));

    const QRect inner1 = form1Opens();
    QVERIFY(!inner1.isEmpty());
    // A screen reader finds the program by an Italian name, and its announcements in the live region.
    QVERIFY(browser->accessibleAs(QStringLiteral("#screen"), QStringLiteral("application"),
                                  QStringLiteral("Schermate di Toro ellittico")));
    // The keyboard focus marked on each control in turn as Tab moves it, on every screen.
    QVERIFY(focusShows(inner1, kForm1Focus));
    browser->click(centreOf(inner1, Form1Layout::Command1, scale));

    // Form2: the red circle where the mapping puts it at Incr 0.51; OK
    // straight away, the message, legible, heard, closed by Enter.
    const QRect inner2 = form2Opens();
    QVERIFY(!inner2.isEmpty());
    QVERIFY(waitFor(circleAt(inner2, 0.51), QStringLiteral("the red circle at 0.51")));
    QVERIFY(focusShows(inner2, kForm2Focus));
    const QPoint ok = centreOf(inner2, Form2Layout::Command1, scale);
    browser->click(ok);
    QVERIFY(messageBoxComesAndGoes(inner2));
    QVERIFY(heard(QStringLiteral("Toro ellittico. Impostare la risoluzione SCHERMO")));

    // Fourteen steps up: 0.51 + 15 x 0.02 (the first press was the message's), heard, written in the page's language.
    stepBarUp(inner2, 14);
    QVERIFY(waitFor(circleAt(inner2, 0.81), QStringLiteral("the circle at 0.81")));
    QVERIFY(heard(QStringLiteral("Valore di calibrazione ") + incrText));
    browser->click(centreOf(inner2, Form2Layout::Text1, scale));
    QCOMPARE(clipboardAfterCopy(), incrText);
    browser->click(ok);

    // Form3 with its defaults: AVANTI draws the first, blue figure on Form4.
    const QRect inner3 = form3Opens();
    QVERIFY(!inner3.isEmpty());
    QVERIFY(inView(inner3, kForm3Controls));
    QVERIFY(legible(inner3, {Form3Layout::Text1, Form3Layout::Label2,
                             Form3Layout::Label8.translated(Form3Layout::Frame1.topLeft()), Form3Layout::Command2}));
    QVERIFY(focusShows(inner3, kForm3Focus));
    const QPoint avanti = centreOf(inner3, Form3Layout::Command2, scale);
    browser->click(avanti);
    const QRect inner4 = form4DrawsIn(kBlue, QStringLiteral("blu"), 1);
    QVERIFY(!inner4.isEmpty());
    QVERIFY(leavingAsksOnceAFigureIsDrawn());
    QVERIFY(waitFor(figureIn(inner4, kBlue, scale), QStringLiteral("the blue figure kept")));
    QVERIFY(focusShows(inner4, kForm4Focus));

    // RIPRENDI, AVANTI: the same figure again in green, over the blue.
    const QPoint riprendi = centreOf(inner4, Form4Layout::Command1, scale);
    browser->click(riprendi);
    QVERIFY(!form3Opens().isEmpty());
    browser->click(avanti);
    QVERIFY(!form4DrawsIn(kGreen, QStringLiteral("verde"), 2).isEmpty());

    // "Cancella e riprendi", AVANTI: only the new, cyan figure.
    browser->click(centreOf(inner4, Form4Layout::Command2, scale));
    QVERIFY(!form3Opens().isEmpty());
    browser->click(avanti);
    QVERIFY(!form4DrawsIn(kCyan, QStringLiteral("ciano"), 1).isEmpty());
    QVERIFY(waitFor([&](const QImage &shot) {
        return countPixels(shot, kBlue, inner4) == 0 && countPixels(shot, kGreen, inner4) == 0;
    }, QStringLiteral("the cyan figure alone")));

    // RIPRENDI, then a bad q: the message, heard, and the field emptied and red.
    browser->click(riprendi);
    QVERIFY(!form3Opens().isEmpty());
    const QPoint q = centreOf(inner3, Form3Layout::Text1, scale);
    browser->click(q);
    browser->key(QStringLiteral("a"), true);
    browser->type(QStringLiteral("abc"));
    browser->click(avanti);
    QVERIFY(messageBoxComesAndGoes(inner3));
    QVERIFY(heard(QStringLiteral("Toro ellittico. Parametro q non è un numero")));
    QVERIFY(waitFor([&](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                    QStringLiteral("the red q field")));

    // The page follows the browser's window: the maximised screen fills the new size.
    Browser::Device smaller = device;
    smaller.viewport -= QSize(180, 40);
    browser->setDevice(smaller);
    QVERIFY(waitFor([&](const QImage &shot) { return shot.width() < inner3.width() && !pageFillingBar(shot, scale).isEmpty(); },
                    QStringLiteral("Form3 filling the smaller page")));

    // What the page holds after every screen, as the browser's renderer for it takes it.
    const PageMemory memory = pageMemory(browser->processId());
    qInfo("the page's renderer process after every screen: %.0f MB resident, at most %.0f MB", memory.residentMb,
          memory.peakMb);

    // ESCI ends the program at once; the page says so in place of the screens.
    const QRect smaller3 = frontInner(Form3Layout::kInner, true);
    QVERIFY(pageEndsWithEsci(smaller3, Form3Layout::Command1));
    // Ended, the page may be left without a question.
    QVERIFY2(!browser->reloadAsksFirst(), "the page asked before leaving once the program had ended");
}

void WebWalkTest::phone_data()
{
    QTest::addColumn<Browser::Device>("device");
    QTest::addColumn<Browser::Device>("turned");
    QTest::newRow("upright, then on its side") << kPhone << kPhoneTurned;
    QTest::newRow("on its side, then upright") << kPhoneTurned << kPhone;
}

void WebWalkTest::phone()
{
    // The whole program in view at a smaller size, as a desktop of smaller
    // pixels; every screen by touch; turned at Form3, every control still in
    // view; then two fingers zoom the page and press nothing.
    QFETCH(Browser::Device, device);
    QFETCH(Browser::Device, turned);
    QVERIFY(openPage({device}));
    QVERIFY(pageSays(kLaidOutWhole, true, QStringLiteral("the page laid out whole at the size the program needs")));
    scale = browser->screenshotScale();
    const QRect inner1 = form1Opens();
    QVERIFY(!inner1.isEmpty());
    browser->click(centreOf(inner1, Form1Layout::Command1, scale));

    const QRect inner2 = form2Opens();
    QVERIFY(!inner2.isEmpty());
    stepBarUp(inner2, 15);
    QVERIFY(heard(QStringLiteral("Valore di calibrazione 0,81")));
    browser->click(centreOf(inner2, Form2Layout::Command1, scale));

    QRect inner3 = form3Opens();
    QVERIFY(!inner3.isEmpty());
    QVERIFY(inView(inner3, kForm3Controls));
    browser->setDevice(turned);
    QVERIFY(pageSays(QStringLiteral("innerWidth > innerHeight"), turned.viewport.width() > turned.viewport.height(),
                     QStringLiteral("the phone turned")));
    QVERIFY(pageSays(kLaidOutWhole, true, QStringLiteral("the turned page laid out whole at the size the program needs")));
    scale = browser->screenshotScale();
    inner3 = form3Opens();
    QVERIFY(!inner3.isEmpty());
    QVERIFY(canvasSharp());
    QVERIFY(inView(inner3, kForm3Controls));
    QVERIFY(legible(inner3, {Form3Layout::Text1, Form3Layout::Label2, Form3Layout::Command1, Form3Layout::Command2}));
    browser->click(centreOf(inner3, Form3Layout::Command2, scale));

    const QRect inner4 = form4DrawsIn(kBlue, QStringLiteral("blu"), 1);
    QVERIFY(!inner4.isEmpty());
    QVERIFY(pinchZoomsAndPressesNothing(centreOf(inner4, Form4Layout::Command1, scale)));
}

bool WebWalkTest::pinchZoomsAndPressesNothing(QPoint onButton)
{
    // The page takes none of the touches from the browser (a page that cancels
    // a touch's start keeps the browser from zooming), and the browser zooms.
    const double zoom = browser->evaluate(QStringLiteral("visualViewport.scale")).toDouble();
    const QString last = browser->evaluate(kHeard).toArray().last().toString();
    browser->evaluate(QStringLiteral("(() => { window.touchesTaken = 0; window.touchesSeen = 0;"
                                     " for (const type of ['touchstart', 'touchmove']) addEventListener(type, event =>"
                                     " { ++touchesSeen; touchesTaken += event.defaultPrevented; }); })()"));
    browser->pinchOut(onButton);
    if (!pageSays(QStringLiteral("[touchesSeen > 2, touchesTaken]"), QJsonArray{true, 0},
                  QStringLiteral("two fingers' touches, none taken from the browser")) ||
        (browser->drivenPinchZooms() && !pageSays(QStringLiteral("visualViewport.scale > %1").arg(zoom * 1.5), true,
                                                   QStringLiteral("the page zoomed in by two fingers"))))
        return false;
    // The button under the first finger was not pressed: Form3 does not come back.
    return lastHeardStays(last, 2000);
}

void WebWalkTest::widening()
{
    // Form3 opened in a window narrower than the program (which then scrolls),
    // the window then widened: Form3 fills it, sharp, and AVANTI works.
    // Form1 is wider than the window: its right edge lies beyond the view, its AVANTI within.
    QVERIFY(openPage({{QSize(600, 768)}}));
    QRect inner1 = frontInner(Form1Layout::kInner, false);
    QVERIFY(!inner1.isEmpty());
    // Used, but with nothing drawn, the page is left without a question.
    browser->click(centreOf(inner1, Form1Layout::Command1, scale));
    QVERIFY(!frontInner(Form2Layout::kInner, true, kNeededPage.width()).isEmpty());
    QVERIFY2(!browser->reloadAsksFirst(), "the page asked before leaving with nothing drawn");
    inner1 = frontInner(Form1Layout::kInner, false);
    QVERIFY(!inner1.isEmpty());
    browser->click(centreOf(inner1, Form1Layout::Command1, scale));
    const QRect inner2 = frontInner(Form2Layout::kInner, true, kNeededPage.width());
    QVERIFY(!inner2.isEmpty());
    stepBarUp(inner2, 1);
    browser->click(centreOf(inner2, Form2Layout::Command1, scale));
    QVERIFY(!form3Opens(kNeededPage.width()).isEmpty());

    browser->setDevice({QSize(1366, 768)});
    const QRect inner3 = frontInner(Form3Layout::kInner, true);
    QVERIFY(!inner3.isEmpty());
    QCOMPARE(inner3.width(), 1366 - 2 * FrameSide);
    QVERIFY(canvasSharp());
    QVERIFY(waitFor(form3InFront(inner3), QStringLiteral("Form3's red title where its layout puts it")));
    QVERIFY(legible(inner3, {Form3Layout::Label2, Form3Layout::Text1, Form3Layout::Command2}));
    browser->click(centreOf(inner3, Form3Layout::Command2));
    QVERIFY(!form4DrawsIn(kBlue, QStringLiteral("blu"), 1).isEmpty());
}

void WebWalkTest::slowNetwork()
{
    // At a megabyte a second, about a school's share of its line: the page
    // says in Italian how much has come, the bar fills, then Form1. The
    // transfer is the compressed files', at most 6 MB from Python's server.
    QVERIFY(openPage({kLaptop}, {}, 1e6));
    static const QRegularExpression progress(QStringLiteral("^(\\d+,\\d) MB di (\\d+,\\d) MB \\((\\d+)%\\)$"));
    QList<int> percents;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && browser->evaluate(kStatus).toString() != QStringLiteral("Avvio di Toro ellittico…")) {
        const QJsonValue state = browser->evaluate(QStringLiteral(
            "[document.getElementById('message').textContent, document.getElementById('amount').textContent,"
            " document.getElementById('progress').value]"));
        const QRegularExpressionMatch seen = progress.match(state[1].toString());
        if (state[0].toString() == QStringLiteral("Caricamento di Toro ellittico…") && seen.hasMatch()) {
            const int percent = seen.captured(3).toInt();
            QVERIFY2(percents.isEmpty() || percent >= percents.last(), "the progress went back");
            QVERIFY(state[2].toDouble() > 0 || percent == 0);
            if (percents.isEmpty() || percent != percents.last())
                percents.append(percent);
        }
    }
    const int between = int(std::count_if(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 100; }));
    QVERIFY2(between >= 3, qPrintable(QStringLiteral("the progress was seen at %1 points between 0 and 100 %")
                                          .arg(between)));
    QVERIFY(!form1Opens().isEmpty());
    const qint64 sent = server->bytesSent();
    qInfo("%s: %lld bytes from Python's server to Form1", qPrintable(name), static_cast<long long>(sent));
    QVERIFY(sent <= 6'000'000);
}

void WebWalkTest::serverCompressingEverything()
{
    // A server told to compress whatever it sends (nginx's `gzip_types *`, a
    // school's proxy) gzips the packed files once more, which the browser
    // takes off: the page unpacks what is left all the same.
    QVERIFY(openPage({kLaptop}, {}, 0, true));
    QVERIFY(!form1Opens().isEmpty());
}

void WebWalkTest::offline()
{
    // Installable: a manifest with the program's name, start and icons.
    QVERIFY(openPage({kLaptop}));
    QVERIFY(!form1Opens().isEmpty());
    QVERIFY(pageSays(QStringLiteral(
                         "fetch(document.querySelector('link[rel=manifest]').href).then(r => r.json()).then(m =>"
                         " Promise.all(m.icons.map(icon => new Promise(done => {"
                         "   const image = new Image(); image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight);"
                         "   image.onerror = () => done('none'); image.src = icon.src; })))"
                         " .then(sizes => [m.name, m.start_url, m.display, sizes.join(' ')]))"),
                     QJsonArray{QStringLiteral("Toro ellittico"), QStringLiteral("./index.html"),
                                QStringLiteral("standalone"), QStringLiteral("192x192 512x512")},
                     QStringLiteral("the manifest's name, start, display and icons")));
    // Kept by the browser once it has run, nothing downloaded twice.
    const QString kept = QStringLiteral(
        "caches.keys().then(names => names.length == 1 ? caches.open(names[0]) : null)"
        ".then(cache => cache ? cache.keys() : []).then(requests => requests.map(r => new URL(r.url).pathname)"
        ".filter(path => path.startsWith('/toro-') && !path.endsWith('.png')).sort())");
    const QString suffix = kind == Browser::Kind::Firefox ? QStringLiteral(".brotli") : QStringLiteral(".gz");
    QVERIFY(pageSays(kept, QJsonArray{QStringLiteral("/toro-js") + suffix, QStringLiteral("/toro-wasm") + suffix},
                     QStringLiteral("the program's files kept"), 30000));
    const qint64 sent = server->bytesSent();
    qInfo("%s: %lld bytes from Python's server, the files kept for offline included", qPrintable(name),
          static_cast<long long>(sent));
    QVERIFY(sent <= 6'000'000);

    // The server gone, and the browser's cache too, the folder's address opens the program all the same.
    const QString root = server->root();
    server->stop();
    browser->bypassHttpCache();
    browser->open(root);
    QVERIFY(!form1Opens().isEmpty());
}

void WebWalkTest::startFailures_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<bool>("webgl");
    QTest::addColumn<QString>("beforePage");
    QTest::addColumn<QString>("expected");
    const QString module = kind == Browser::Kind::Firefox ? QStringLiteral("toro-wasm.brotli") : QStringLiteral("toro-wasm.gz");
    const QString copyAgain = QStringLiteral("Copiare di nuovo sul server l’intera cartella del programma, con tutti i suoi file.");
    QTest::newRow("the module missing on the server")
        << module << QString() << true << QString()
        << QStringLiteral("Toro ellittico non può partire: sul server manca il file «%1». ").arg(module) + copyAgain;
    // Cut short, as by an upload that stopped half-way.
    QTest::newRow("the module damaged")
        << QString() << module << true << QString()
        << QStringLiteral("Toro ellittico non può partire: il file «%1» è danneggiato. ").arg(module) + copyAgain;
    QTest::newRow("WebGL off") << QString() << QString() << false << QString()
                               << QStringLiteral(
                                      "Toro ellittico non può partire: il browser non può disegnare con WebGL. Attivare "
                                      "l’accelerazione hardware (Chrome ed Edge: Impostazioni, Sistema, «Usa "
                                      "l’accelerazione grafica se disponibile»; Firefox: Impostazioni, Generali, "
                                      "Prestazioni), poi ricaricare la pagina. Se non basta, aggiornare il browser.");
    // A browser from before the page's unpacking came (Chrome 80, Firefox 113).
    QTest::newRow("a browser too old") << QString() << QString() << true << QStringLiteral("delete window.DecompressionStream;")
                                       << QStringLiteral("Toro ellittico non può partire: questo browser è troppo vecchio. "
                                                         "Aggiornarlo, oppure usare una versione recente di Chrome, Edge, "
                                                         "Firefox o Safari.");
}

void WebWalkTest::startFailures()
{
    QFETCH(QString, missing);
    QFETCH(QString, damaged);
    QFETCH(bool, webgl);
    QFETCH(QString, beforePage);
    QFETCH(QString, expected);
    // A folder copied without one of its files, or with one cut short, as a teacher's upload may leave it.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    for (const QString &file : QDir(QStringLiteral(TORO_WEB_FOLDER)).entryList(QDir::Files))
        if (file != missing)
            QVERIFY(QFile::copy(QStringLiteral(TORO_WEB_FOLDER "/") + file, copy.filePath(file)));
    if (!damaged.isEmpty()) {
        QFile cut(copy.filePath(damaged));
        QVERIFY(cut.resize(cut.size() / 2));
    }
    Browser::Options options{kLaptop};
    options.webgl = webgl;
    QVERIFY(openPage(options, copy.path()));
    if (!beforePage.isEmpty()) {
        browser->beforeEachPage(beforePage);
        browser->open(server->root());
    }
    QVERIFY(pageSays(kStatus, expected, QStringLiteral("the page saying why it cannot start"), 30000));
    QVERIFY(pageSays(QStringLiteral("document.getElementById('message').checkVisibility()"), true,
                     QStringLiteral("the line shown")));
}

void WebWalkTest::openedAsAFile()
{
    // From a USB stick, say: Chromium loads nothing beside a page opened as a
    // file, and the page says why; Firefox loads the folder's files and runs it.
    QVERIFY(openPage({kLaptop}));
    browser->open(QStringLiteral("file://" TORO_WEB_FOLDER "/index.html"));
    if (kind == Browser::Kind::Chromium)
        QVERIFY(pageSays(kStatus,
                         QStringLiteral("Il programma non può partire da un file: la cartella va aperta da un server web."),
                         QStringLiteral("the page saying it needs a web server"), 30000));
    else
        QVERIFY(!form1Opens().isEmpty());
}

QTEST_GUILESS_MAIN(WebWalkTest)
#include "test_walk_web.moc"
