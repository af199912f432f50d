// The built program under each X11 desktop a school may run, each row in an
// X server of its own, walked by clicks from the intro to ESCI: every drawing
// is checked against the inner area its window really has there, whatever the
// window manager made of it (maximised, left at its own size, tiled), and each
// activation draws once.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Walk;

namespace {

// A row: the window manager as WindowManagers::named() knows it (none when
// empty), the screen, whether it is ended before the program starts, leaving
// its properties behind, and whether it minimises a window another program asks it to.
struct Row
{
    const char *tag;
    const char *windowManager;
    QSize screen;
    bool endedBefore;
    bool minimises;
};

constexpr QSize kScreen(1280, 1024), kSmallScreen(640, 480);

// ctwm, evilwm, i3 and bspwm ignore another program's request to minimise.
constexpr Row kRows[] = {
    {"openbox", "openbox", kScreen, false, true},
    {"openbox-no-maximising", "openbox, no maximising", kScreen, false, true},
    {"kwin_x11", "kwin_x11", kScreen, false, true},
    {"kwin_x11-640x480", "kwin_x11", kSmallScreen, false, true},
    {"fluxbox", "fluxbox", kScreen, false, true},
    {"fluxbox-640x480", "fluxbox", kSmallScreen, false, true},
    {"xfwm4", "xfwm4", kScreen, false, true},
    {"mutter", "mutter", kScreen, false, true},
    {"metacity", "metacity", kScreen, false, true},
    {"marco", "marco", kScreen, false, true},
    {"icewm", "icewm", kScreen, false, true},
    {"jwm", "jwm", kScreen, false, true},
    {"ctwm", "ctwm", kScreen, false, false},
    {"evilwm", "evilwm", kScreen, false, false},
    {"awesome", "awesome", kScreen, false, true},
    {"i3", "i3", kScreen, false, false},
    {"bspwm", "bspwm", kScreen, false, false},
    {"herbstluftwm", "herbstluftwm", kScreen, false, true},
    {"none", "", kScreen, false, false},
    {"fluxbox-gone", "fluxbox", kScreen, true, false},
};

// The colour of the figure after this one: what a second activation would draw.
QRgb nextColour(QRgb colour)
{
    return colour == kBlue ? kGreen : colour == kGreen ? kCyan : kRed;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Form3 in front on the X server's own pixels.
Condition form3Shown(const QRect &inner3)
{
    return form3InFront(inner3);
}

} // namespace

Q_DECLARE_METATYPE(Row)

class DesktopsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void walk_data();
    void walk();

private:
    using Step = void (DesktopsTest::*)();
    void run(std::initializer_list<Step> steps);

    void form1Avanti();
    void form2DrawsTheCircle();
    void form2Calibrates();
    void form3Avanti();
    void form4DrawsTheFirstFigure();
    void form4DrawsTheSecondOverIt();
    void form4BroughtBackDrawsOnce();
    void form3BadValueShowsItsBoxAndTurnsRed();
    void form3Esci();

    // The screen's window, and its inner area once `drawn` holds of a
    // screenshot for the area it has then, read before and after the
    // screenshot alike: an empty one if that is not seen within ten seconds.
    QRect drawnIn(const QString &title, const std::function<Condition(const QRect &)> &drawn, const QString &what,
                  qulonglong *window = nullptr);
    // Clicks at the centre of a control, once it is seen to lie inside the window's area.
    bool press(const QRect &inner, const QRect &control, const QString &screen, const char *name);
    // RIPRENDI, and Form3 in front again.
    bool riprendi();
    // The figure in this colour on Form4; then, once the window manager has
    // made Form4 the active window, several screenshots show nothing new drawn.
    bool drawsOnce(QRgb colour, const QString &what);
    bool waitFor(const Condition &holds, const QString &what);
    bool windowManagerRuns() const { return *row.windowManager && !row.endedBefore; }

    Row row{};
    std::unique_ptr<Desktop> desktop;
    QProcess *program = nullptr;
    qulonglong form4 = 0;
    QRect inner1, inner2, inner3, inner4;
};

void DesktopsTest::initTestCase()
{
    // The build runs each row as a test of its own, by the names it lists.
    const QStringList listed = QStringLiteral(TORO_ROWS).split(QLatin1Char(','));
    QStringList here;
    for (const Row &r : kRows)
        here << QString::fromLatin1(r.tag);
    QCOMPARE(here, listed);
}

void DesktopsTest::cleanup()
{
    program = nullptr;
    desktop.reset();
}

void DesktopsTest::run(std::initializer_list<Step> steps)
{
    for (Step step : steps) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

void DesktopsTest::walk_data()
{
    QTest::addColumn<Row>("row");
    for (const Row &r : kRows)
        QTest::newRow(r.tag) << r;
}

void DesktopsTest::walk()
{
    QFETCH(Row, row);
    this->row = row;
    desktop = std::make_unique<Desktop>(Desktop::Session::X11, QString::fromLatin1(row.windowManager), row.screen);
    QVERIFY2(desktop->isReady(), "no X server with this window manager could be started");
    if (row.endedBefore) {
        desktop->endWindowManager();
        // What it left behind: the features it listed, and a check window that is no more.
        const QByteArray check = desktop->run(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                                        QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        QVERIFY2(check.contains("window id # "), check.constData());
        const QString id = QString::fromLatin1(check.mid(check.lastIndexOf(' ') + 1).trimmed());
        QVERIFY2(desktop->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).isEmpty(),
                 "the window manager's check window outlived it");
        QVERIFY(desktop->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
                    .contains("_NET_WM_STATE_MAXIMIZED_VERT"));
    }
    program = &desktop->launch(QStringLiteral(TORO_PROGRAM), {}, {QStringLiteral("LC_ALL=it_IT.UTF-8")});
    run({&DesktopsTest::form1Avanti, &DesktopsTest::form2DrawsTheCircle, &DesktopsTest::form2Calibrates,
         &DesktopsTest::form3Avanti, &DesktopsTest::form4DrawsTheFirstFigure, &DesktopsTest::form4DrawsTheSecondOverIt,
         &DesktopsTest::form4BroughtBackDrawsOnce, &DesktopsTest::form3BadValueShowsItsBoxAndTurnsRed,
         &DesktopsTest::form3Esci});
}

// Form1 wherever the window manager put it: its document legible, AVANTI inside its area.
void DesktopsTest::form1Avanti()
{
    inner1 = drawnIn(QStringLiteral("Form1"), [](const QRect &inner) {
        const QRect document = areaOf(inner, Form1Layout::OLE1);
        return [document](const QImage &shot) { return contrastIn(shot, document) >= 4.5; };
    }, QStringLiteral("the intro document"));
    QVERIFY(!inner1.isEmpty());
    learnDesignScale(inner1);
    QVERIFY(press(inner1, Form1Layout::Command1, QStringLiteral("Form1"), "AVANTI"));
}

// Form2: the red circle at Incr 0.51 where the mapping puts it on the area
// the window has, maximised or not.
void DesktopsTest::form2DrawsTheCircle()
{
    inner2 = drawnIn(QStringLiteral("Form2"), [](const QRect &inner) { return circleAt(inner, 0.51); },
                     QStringLiteral("the red circle at 0.51"));
    QVERIFY(!inner2.isEmpty());
}

// Fourteen clicks on the bar's right arrow: the circle at 0.81, which the
// default figure's places are worked out for; OK.
void DesktopsTest::form2Calibrates()
{
    QVERIFY2(inner2.contains(areaOf(inner2, Form2Layout::HScroll1)), "Form2's scroll bar lies outside its area");
    stepBarUp(*desktop, inner2, 14);
    QVERIFY(!drawnIn(QStringLiteral("Form2"), [](const QRect &inner) { return circleAt(inner, 0.81); },
                     QStringLiteral("the circle at 0.81"))
                 .isEmpty());
    QVERIFY(press(inner2, Form2Layout::Command1, QStringLiteral("Form2"), "OK"));
}

// Form3 with its defaults, AVANTI inside its area.
void DesktopsTest::form3Avanti()
{
    inner3 = drawnIn(QStringLiteral("Form3"), form3Shown, QStringLiteral("Form3 with its red title"));
    QVERIFY(!inner3.isEmpty());
    QVERIFY(press(inner3, Form3Layout::Command2, QStringLiteral("Form3"), "AVANTI"));
}

// The first, blue figure where the model puts it on Form4's area, drawn once.
void DesktopsTest::form4DrawsTheFirstFigure()
{
    QVERIFY(drawsOnce(kBlue, QStringLiteral("the blue figure")));
}

// RIPRENDI, AVANTI: the green figure, over the blue, drawn once.
void DesktopsTest::form4DrawsTheSecondOverIt()
{
    QVERIFY(riprendi());
    QVERIFY(press(inner3, Form3Layout::Command2, QStringLiteral("Form3"), "AVANTI"));
    QVERIFY(drawsOnce(kGreen, QStringLiteral("the green figure")));
}

// RIPRENDI; Form4 minimised by another program, where the window manager
// minimises at all; AVANTI brings it back with the cyan figure, on the area it
// then has, drawn once.
void DesktopsTest::form4BroughtBackDrawsOnce()
{
    QVERIFY(riprendi());
    if (row.minimises)
        QVERIFY2(desktop->minimise(form4), "Form4 minimised");
    QVERIFY(press(inner3, Form3Layout::Command2, QStringLiteral("Form3"), "AVANTI"));
    QVERIFY(drawsOnce(kCyan, QStringLiteral("the cyan figure")));
}

// RIPRENDI, a bad q, AVANTI: the message box; Return on it closes it, and the
// field is emptied and red.
void DesktopsTest::form3BadValueShowsItsBoxAndTurnsRed()
{
    QVERIFY(riprendi());
    QVERIFY(press(inner3, Form3Layout::Text1, QStringLiteral("Form3"), "q"));
    desktop->key(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("abc"));
    QVERIFY(press(inner3, Form3Layout::Command2, QStringLiteral("Form3"), "AVANTI"));
    const qulonglong box = desktop->window(QStringLiteral("Toro ellittico"), 10000);
    QVERIFY2(box, "the message box");
    // The pointer over the box: without a window manager the keys go where it is.
    const QRect boxArea = desktop->settledGeometry(box, [](const QRect &) { return true; });
    QVERIFY(!boxArea.isEmpty());
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(boxArea.center().x()),
                                             QString::number(boxArea.center().y())});
    desktop->key(QStringLiteral("Return"));
    QVERIFY2(desktop->windowGone(box), "the message box closed by Return");
    const QPoint q = centreOf(inner3, Form3Layout::Text1);
    QVERIFY(waitFor([q](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                    QStringLiteral("the red q field")));
}

// ESCI ends the program at once, with status 0.
void DesktopsTest::form3Esci()
{
    QVERIFY(press(inner3, Form3Layout::Command1, QStringLiteral("Form3"), "ESCI"));
    QVERIFY2(Desktop::endsCleanly(*program, 5000), "the program ended by ESCI with status 0");
}

QRect DesktopsTest::drawnIn(const QString &title, const std::function<Condition(const QRect &)> &drawn,
                            const QString &what, qulonglong *window)
{
    const qulonglong id = desktop->window(title);
    if (window)
        *window = id;
    if (!id) {
        qWarning("no window %s", qPrintable(title));
        return {};
    }
    QRect inner;
    const bool seen = waitFor(
        [&](const QImage &shot) {
            const QRect before = inner;
            inner = desktop->geometry(id);
            return inner == before && !inner.isEmpty() && drawn(inner)(shot);
        },
        QStringLiteral("%1 on %2").arg(what, title));
    if (!seen)
        qWarning("%s's inner area was last %s; the active window was %llu, the input focus on %s, %s's %llu",
                 qPrintable(title), qPrintable(describe(inner)), desktop->activeWindow(),
                 desktop->run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().constData(),
                 qPrintable(title), id);
    return seen ? inner : QRect();
}

bool DesktopsTest::press(const QRect &inner, const QRect &control, const QString &screen, const char *name)
{
    const QRect area = areaOf(inner, control);
    if (!inner.contains(area)) {
        qWarning("%s (%s) lies outside %s's inner area (%s)", name, qPrintable(describe(area)), qPrintable(screen),
                 qPrintable(describe(inner)));
        return false;
    }
    desktop->click(area.center());
    return true;
}

bool DesktopsTest::riprendi()
{
    if (!press(inner4, Form4Layout::Command1, QStringLiteral("Form4"), "RIPRENDI"))
        return false;
    inner3 = drawnIn(QStringLiteral("Form3"), form3Shown, QStringLiteral("Form3 in front"));
    return !inner3.isEmpty();
}

bool DesktopsTest::drawsOnce(QRgb colour, const QString &what)
{
    const QRgb next = nextColour(colour);
    inner4 = drawnIn(QStringLiteral("Form4"), [colour](const QRect &inner) { return figureIn(inner, colour); }, what,
                     &form4);
    if (inner4.isEmpty()) {
        if (countPixels(desktop->lastScreenshot(), next) > 500)
            qWarning("Form4 shows a figure in the colour after that one: it was activated again");
        return false;
    }
    // A focus change the window manager makes late, or twice (away and
    // back), must not activate Form4 again. Once the window manager names
    // Form4 the active window (at once where none runs), several looks show
    // the same area, with no figure in the next colour.
    if (windowManagerRuns() &&
        !desktop->waitUntil([&] { return desktop->activeWindow() == form4; }, QStringLiteral("Form4 the active window"),
                            10000))
        return false;
    const QImage first = desktop->screenshot().copy(inner4);
    for (int look = 0; look < 4; ++look) {
        const QImage now = desktop->screenshot().copy(inner4);
        if (countPixels(now, next) > 0 || now != first) {
            now.save(QStringLiteral("desktops-%1-drew-again.png").arg(QString::fromLatin1(row.tag)));
            qWarning("Form4 drew again after %s%s", qPrintable(what),
                     countPixels(now, next) > 0 ? ", in the next colour" : "");
            return false;
        }
    }
    return true;
}

bool DesktopsTest::waitFor(const Condition &holds, const QString &what)
{
    return desktop->waitFor(holds, what, QStringLiteral("desktops-%1-failed.png").arg(QString::fromLatin1(row.tag)),
                            10000);
}

QTEST_GUILESS_MAIN(DesktopsTest)
#include "test_desktops.moc"
