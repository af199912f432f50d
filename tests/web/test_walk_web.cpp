// The built web page in a real browser, Chromium or Firefox (TORO_BROWSER),
// walked through as a person would: clicks and taps at the places the screens
// give their controls, typing, screenshots; on laptops, a tablet and a phone
// turned mid-walk, over a slow network, offline, and where it cannot start.
// The steps every platform's walk makes are WalkSteps'; these are the page's own.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Walk.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/support/Pixels.h"
#include "tests/web/Browser.h"
#include "tests/web/BrowserDriver.h"
#include "tests/web/PageMemory.h"
#include "tests/web/PageServer.h"
#include "tests/web/PageWindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Walk;
using namespace PageWindows;
using Screen = WalkDriver::Screen;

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
const QString kForm3Heard = QStringLiteral("Form3. IMPOSTARE I VALORI DELLE COSTANTI");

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
    // The screen's controls, all of them within the part of the page in view.
    bool inView(const QRect &inner, QSize controlsTwips);

    // The page's screens as a walk comes to them: in front, legible, heard.
    QRect form1Opens();
    bool form1OnThePage(const QRect &inner1);
    bool heard(const QString &line);
    QRect form2Opens();
    bool form2OnThePage(const QRect &inner2);
    void stepBarUp(const QRect &inner2, int clicks);
    QRect form3Opens(int pageWidth = 0);
    QRect form4DrawsIn(QRgb colour, const QString &colourName, int figures);
    // What a screen reader hears of the figure drawn.
    bool heardFigure(const QString &colourName, int figures);
    bool leavingAsksOnceAFigureIsDrawn();
    // The steps of the page's own walk, among the shared ones.
    WalkSteps::Step hears(const QString &line);
    WalkSteps::Step hearsFigure(const QString &colourName, int figures);
    void accessibleByItsName();
    void leavingAsksAndKeepsTheFigure(const QRect &inner4);
    void followsTheWindowAndEnds(const Browser::Device &device, const QRect &inner3);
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
    std::unique_ptr<BrowserDriver> driver;
};

void WebWalkTest::initTestCase()
{
    kind = browserKind();
}

void WebWalkTest::cleanup()
{
    // The browser and the server end with each test, passed or not.
    driver.reset();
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
    driver = std::make_unique<BrowserDriver>(*browser, name, scale);
    browser->open(server->root());
    return true;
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
    const QRect inner = driver->inFront(Screen::Form1);
    if (inner.isEmpty() || !driver->legible(inner, {Form1Layout::OLE1, Form1Layout::Command1}) || !form1OnThePage(inner))
        return {};
    return inner;
}

bool WebWalkTest::form1OnThePage(const QRect &inner1)
{
    // A window of its own size, whole in view, sharp, its title heard.
    return inView(inner1, Form1Layout::kInner) && heard(QStringLiteral("Form1.")) && canvasSharp();
}

bool WebWalkTest::canvasSharp()
{
    return driver->pageSays(QStringLiteral("(() => { const canvas = document.getElementById('screen');"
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

QRect WebWalkTest::form2Opens()
{
    const QRect inner = driver->inFront(Screen::Form2);
    if (inner.isEmpty() ||
        !driver->legible(inner, {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command3}) ||
        !form2OnThePage(inner))
        return {};
    return inner;
}

bool WebWalkTest::form2OnThePage(const QRect &inner2)
{
    // Maximised, whole in view, its title and description heard.
    return inView(inner2, Form2Layout::kInner) &&
           heard(QStringLiteral("Form2. Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"));
}

void WebWalkTest::stepBarUp(const QRect &inner2, int clicks)
{
    Walk::stepBarUp([this](QPoint at) { browser->click(at); }, inner2, clicks, scale);
}

QRect WebWalkTest::form3Opens(int pageWidth)
{
    const QRect inner = driver->frontInner(Form3Layout::kInner, true, pageWidth);
    if (inner.isEmpty() || !driver->waitFor(form3InFront(inner, scale), QStringLiteral("Form3 in front")) ||
        !heard(kForm3Heard))
        return {};
    return inner;
}

QRect WebWalkTest::form4DrawsIn(QRgb colour, const QString &colourName, int figures)
{
    // The default figure where the model puts its dots, and what a screen reader hears of it.
    const QRect inner = driver->inFront(Screen::Form4);
    if (inner.isEmpty() ||
        !driver->waitFor(figureIn(inner, colour, scale), QStringLiteral("the %1 figure").arg(colourName)) ||
        !driver->legible(inner, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}) ||
        !heardFigure(colourName, figures))
        return {};
    return inner;
}

bool WebWalkTest::heardFigure(const QString &colourName, int figures)
{
    return heard(QStringLiteral("Toro ellittico in %1: q 10, m 4, p 20, alfa 45 gradi, beta 45 gradi. Figure disegnate: %2")
                     .arg(colourName)
                     .arg(figures));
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
    QVERIFY(driver->pageSays(QStringLiteral("document.title"), QStringLiteral("Toro ellittico"), QStringLiteral("the title")));
    QVERIFY(driver->pageSays(QStringLiteral("navigator.language"), language, QStringLiteral("the browser's language")));

    // The value is written in the page's language. RIPRENDI before the bad
    // q, as the cyan figure leaves the plot screen in front.
    WalkSteps walk(*driver, incrText);
    walk.run({&WalkSteps::form1Legible, [this](WalkSteps &w) { QVERIFY(form1OnThePage(w.inner1)); },
              [this](WalkSteps &) { accessibleByItsName(); }, &WalkSteps::form1FocusIsMarked, &WalkSteps::form1Avanti,
              &WalkSteps::form2Opens, [this](WalkSteps &w) { QVERIFY(form2OnThePage(w.inner2)); },
              &WalkSteps::form2FocusIsMarked, &WalkSteps::form2OkAloneShowsTheMessage,
              hears(QStringLiteral("Toro ellittico. Impostare la risoluzione SCHERMO")), &WalkSteps::form2CalibratesTo081,
              hears(QStringLiteral("Valore di calibrazione ") + incrText), &WalkSteps::form2CopiesItsValue,
              &WalkSteps::form3Opens, hears(kForm3Heard),
              [this](WalkSteps &w) { QVERIFY(inView(w.inner3, kForm3Controls)); }, &WalkSteps::form3FocusIsMarked,
              &WalkSteps::form4DrawsTheBlueFigure, hearsFigure(QStringLiteral("blu"), 1),
              [this](WalkSteps &w) { leavingAsksAndKeepsTheFigure(w.inner4); }, &WalkSteps::form4FocusIsMarked,
              &WalkSteps::form4RiprendiBringsForm3, hears(kForm3Heard), &WalkSteps::form4DrawsGreenOverIt,
              hearsFigure(QStringLiteral("verde"), 2), &WalkSteps::form4CancellaBringsForm3, hears(kForm3Heard),
              &WalkSteps::form4DrawsCyanAlone, hearsFigure(QStringLiteral("ciano"), 1),
              &WalkSteps::form4RiprendiBringsForm3, hears(kForm3Heard), &WalkSteps::form3BadValueTurnsItsFieldRed,
              hears(QStringLiteral("Toro ellittico. Parametro q non è un numero")),
              [this, device](WalkSteps &w) { followsTheWindowAndEnds(device, w.inner3); }});
}

WalkSteps::Step WebWalkTest::hears(const QString &line)
{
    return [this, line](WalkSteps &) { QVERIFY(heard(line)); };
}

WalkSteps::Step WebWalkTest::hearsFigure(const QString &colourName, int figures)
{
    return [this, colourName, figures](WalkSteps &) { QVERIFY(heardFigure(colourName, figures)); };
}

void WebWalkTest::accessibleByItsName()
{
    // A screen reader finds the program by an Italian name, and its announcements in the live region.
    QVERIFY(browser->accessibleAs(QStringLiteral("#screen"), QStringLiteral("application"),
                                  QStringLiteral("Schermate di Toro ellittico")));
}

void WebWalkTest::leavingAsksAndKeepsTheFigure(const QRect &inner4)
{
    QVERIFY(leavingAsksOnceAFigureIsDrawn());
    QVERIFY(driver->waitFor(figureIn(inner4, kBlue, scale), QStringLiteral("the blue figure kept")));
}

void WebWalkTest::followsTheWindowAndEnds(const Browser::Device &device, const QRect &inner3)
{
    // The page follows the browser's window: the maximised screen fills the new size.
    Browser::Device smaller = device;
    smaller.viewport -= QSize(180, 40);
    browser->setDevice(smaller);
    QVERIFY(driver->waitFor(
        [&](const QImage &shot) { return shot.width() < inner3.width() && !pageFillingBar(shot, scale).isEmpty(); },
        QStringLiteral("Form3 filling the smaller page")));

    // What the page holds after every screen, as the browser's renderer for it takes it.
    const PageMemory memory = pageMemory(browser->processId());
    qInfo("the page's renderer process after every screen: %.0f MB resident, at most %.0f MB", memory.residentMb,
          memory.peakMb);

    // ESCI ends the program at once; the page says so in place of the screens.
    // Form3's ESCI, not Form4's as on the desktops: the page is left as the
    // browser's window last made it, with Form3 in front.
    const QRect smaller3 = driver->inFront(Screen::Form3);
    QVERIFY(!smaller3.isEmpty());
    browser->click(centreOf(smaller3, Form3Layout::Command1, scale));
    QVERIFY(driver->endsCleanly());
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
    QVERIFY(driver->pageSays(kLaidOutWhole, true, QStringLiteral("the page laid out whole at the size the program needs")));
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
    QVERIFY(driver->pageSays(QStringLiteral("innerWidth > innerHeight"), turned.viewport.width() > turned.viewport.height(),
                     QStringLiteral("the phone turned")));
    QVERIFY(driver->pageSays(kLaidOutWhole, true, QStringLiteral("the turned page laid out whole at the size the program needs")));
    scale = browser->screenshotScale();
    inner3 = form3Opens();
    QVERIFY(!inner3.isEmpty());
    QVERIFY(canvasSharp());
    QVERIFY(inView(inner3, kForm3Controls));
    QVERIFY(driver->legible(inner3, {Form3Layout::Text1, Form3Layout::Label2, Form3Layout::Command1, Form3Layout::Command2}));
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
    if (!driver->pageSays(QStringLiteral("[touchesSeen > 2, touchesTaken]"), QJsonArray{true, 0},
                  QStringLiteral("two fingers' touches, none taken from the browser")) ||
        (browser->drivenPinchZooms() && !driver->pageSays(QStringLiteral("visualViewport.scale > %1").arg(zoom * 1.5), true,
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
    QRect inner1 = driver->frontInner(Form1Layout::kInner, false);
    QVERIFY(!inner1.isEmpty());
    // Used, but with nothing drawn, the page is left without a question.
    browser->click(centreOf(inner1, Form1Layout::Command1, scale));
    QVERIFY(!driver->frontInner(Form2Layout::kInner, true, kNeededPage.width()).isEmpty());
    QVERIFY2(!browser->reloadAsksFirst(), "the page asked before leaving with nothing drawn");
    inner1 = driver->frontInner(Form1Layout::kInner, false);
    QVERIFY(!inner1.isEmpty());
    browser->click(centreOf(inner1, Form1Layout::Command1, scale));
    const QRect inner2 = driver->frontInner(Form2Layout::kInner, true, kNeededPage.width());
    QVERIFY(!inner2.isEmpty());
    stepBarUp(inner2, 1);
    browser->click(centreOf(inner2, Form2Layout::Command1, scale));
    QVERIFY(!form3Opens(kNeededPage.width()).isEmpty());

    browser->setDevice({QSize(1366, 768)});
    const QRect inner3 = driver->frontInner(Form3Layout::kInner, true);
    QVERIFY(!inner3.isEmpty());
    QCOMPARE(inner3.width(), 1366 - 2 * FrameSide);
    QVERIFY(canvasSharp());
    QVERIFY(driver->waitFor(form3InFront(inner3), QStringLiteral("Form3's red title where its layout puts it")));
    QVERIFY(driver->legible(inner3, {Form3Layout::Label2, Form3Layout::Text1, Form3Layout::Command2}));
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
    QVERIFY(driver->pageSays(QStringLiteral(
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
    QVERIFY(driver->pageSays(kept, QJsonArray{QStringLiteral("/toro-js") + suffix, QStringLiteral("/toro-wasm") + suffix},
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
    QVERIFY(driver->pageSays(kStatus, expected, QStringLiteral("the page saying why it cannot start"), 30000));
    QVERIFY(driver->pageSays(QStringLiteral("document.getElementById('message').checkVisibility()"), true,
                     QStringLiteral("the line shown")));
}

void WebWalkTest::openedAsAFile()
{
    // From a USB stick, say: Chromium loads nothing beside a page opened as a
    // file, and the page says why; Firefox loads the folder's files and runs it.
    QVERIFY(openPage({kLaptop}));
    browser->open(QStringLiteral("file://" TORO_WEB_FOLDER "/index.html"));
    if (kind == Browser::Kind::Chromium)
        QVERIFY(driver->pageSays(kStatus,
                         QStringLiteral("Il programma non può partire da un file: la cartella va aperta da un server web."),
                         QStringLiteral("the page saying it needs a web server"), 30000));
    else
        QVERIFY(!form1Opens().isEmpty());
}

QTEST_GUILESS_MAIN(WebWalkTest)
#include "test_walk_web.moc"
