/*
 * Walks through the program's screens step by step, acting and looking through `driver` and
 * failing through Qt Test's macros. Each screen's opening step stores its inner area in inner1 to
 * inner4, and later steps aim their clicks by it, so a screen has to be opened by its own step
 * before the others on it run. Form4 has no separate opening step: avantiDraws() opens it from
 * Form3, and bringsForm3() leads back.
 */
#include "tests/e2e/WalkSteps.h"

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/support/Pixels.h"

#include <QTest>

using namespace Walk;
using Screen = WalkDriver::Screen;

void WalkSteps::run(std::initializer_list<Step> steps)
{
    for (const Step &step : steps) {
        step(*this);
        // A failed QVERIFY returns only from its own step, so the later ones are stopped here.
        if (QTest::currentTestFailed())
            return;
    }
}

QPoint WalkSteps::centre(const QRect &inner, const QRect &twips) const
{
    return centreOf(inner, twips, driver.scale());
}

bool WalkSteps::opens(Screen screen, QRect &inner)
{
    // Written even on failure, so the caller's area is then empty.
    inner = driver.inFront(screen);
    return !inner.isEmpty();
}

bool WalkSteps::focusShows(const QRect &inner, const QList<QRect> &twipsOrder)
{
    return focusShowsAsTabMoves([this](const Condition &holds, const QString &what) { return driver.waitFor(holds, what); },
                                [this] { driver.key(QStringLiteral("Tab")); }, inner, twipsOrder, driver.scale());
}

void WalkSteps::form1Legible()
{
    QVERIFY2(opens(Screen::Form1, inner1), "Form1 in front at its designed size");
    QVERIFY(driver.legible(inner1, {Form1Layout::OLE1, Form1Layout::Command1}));
}

void WalkSteps::form1FocusIsMarked()
{
    QVERIFY(focusShows(inner1, kForm1Focus));
}

void WalkSteps::form1Avanti()
{
    driver.clickOpening(centre(inner1, Form1Layout::Command1), Screen::Form2);
}

void WalkSteps::form2Opens()
{
    QVERIFY2(opens(Screen::Form2, inner2), "Form2 is shown maximised");
    // The circle is looked for where the screen first drew, which may differ from inner2; the text
    // is checked on inner2 itself.
    const QRect drawn = driver.firstDrawing(Screen::Form2, inner2);
    QVERIFY(!drawn.isEmpty());
    QVERIFY(driver.waitFor(circleAt(drawn, 0.51), QStringLiteral("the red circle at 0.51")));
    QVERIFY(driver.legible(inner2, {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1,
                                    Form2Layout::Command3}));
}

void WalkSteps::form2FocusIsMarked()
{
    QVERIFY(focusShows(inner2, kForm2Focus));
}

void WalkSteps::form2OkAloneShowsTheMessage()
{
    driver.click(centre(inner2, Form2Layout::Command1));
    QVERIFY(driver.messageComesAndGoes(inner2));
}

void WalkSteps::form2CalibratesTo081()
{
    // Counts on the bar standing where form2Opens() saw it, at 0.51. The clicks redraw the circle,
    // so it is now looked for on inner2.
    stepBarUp([this](QPoint at) { driver.click(at); }, inner2, 14, driver.scale());
    QVERIFY(driver.waitFor(circleAt(inner2, 0.81), QStringLiteral("the circle at 0.81")));
}

void WalkSteps::form2CopiesItsValue()
{
    driver.click(centre(inner2, Form2Layout::Text1));
    driver.key(QStringLiteral("a"), true);
    driver.key(QStringLiteral("c"), true);
    QVERIFY(driver.clipboardHolds(incrText));
    // Presses Command1 without a check; the step that follows has to see what opens.
    driver.click(centre(inner2, Form2Layout::Command1));
}

void WalkSteps::form2Esci()
{
    driver.click(centre(inner2, Form2Layout::Command3));
    QVERIFY(driver.endsCleanly());
}

void WalkSteps::form3Opens()
{
    QVERIFY2(opens(Screen::Form3, inner3), "Form3 is shown maximised");
    QVERIFY(driver.waitFor(form3InFront(inner3, driver.scale()), QStringLiteral("Form3 in front")));
    QVERIFY(driver.legible(inner3, {Form3Layout::Text1, Form3Layout::Label2,
                                    Form3Layout::Label8.translated(Form3Layout::Frame1.topLeft()),
                                    Form3Layout::Command2, Form3Layout::OLE1}));
}

void WalkSteps::form3FocusIsMarked()
{
    QVERIFY(focusShows(inner3, kForm3Focus));
}

void WalkSteps::avantiDraws(QRgb colour, const QString &what, bool alone)
{
    driver.click(centre(inner3, Form3Layout::Command2));
    QRect inner;
    QVERIFY2(opens(Screen::Form4, inner), "Form4 is shown maximised");
    // An empty inner4 marks the first opening. Only then is the area stored and the first drawing
    // asked for; later openings must draw on the same area.
    const bool first = inner4.isEmpty();
    if (first)
        inner4 = inner;
    const QRect drawn = first ? driver.firstDrawing(Screen::Form4, inner4) : inner4;
    const double scale = driver.scale();
    QVERIFY(driver.waitFor(
        [=](const QImage &shot) {
            // Without `alone` other colours may stay, as the green figure goes over the blue; with
            // it no blue or green pixel may be left.
            return figureIn(drawn, colour, scale)(shot) &&
                   (!alone || (countPixels(shot, kBlue, drawn) == 0 && countPixels(shot, kGreen, drawn) == 0));
        },
        what));
    QVERIFY(driver.legible(inner4, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}));
}

void WalkSteps::form4DrawsTheBlueFigure()
{
    avantiDraws(kBlue, QStringLiteral("the blue figure"), false);
}

void WalkSteps::form4FocusIsMarked()
{
    QVERIFY(focusShows(inner4, kForm4Focus));
}

void WalkSteps::bringsForm3(const QRect &button)
{
    driver.click(centre(inner4, button));
    // Only shows that the screen came; the check below uses the inner3 stored by form3Opens().
    QRect inner;
    QVERIFY2(opens(Screen::Form3, inner), "Form3 back");
    QVERIFY(driver.waitFor(form3InFront(inner3, driver.scale()), QStringLiteral("Form3 in front")));
}

void WalkSteps::form4RiprendiBringsForm3()
{
    bringsForm3(Form4Layout::Command1);
}

void WalkSteps::form4DrawsGreenOverIt()
{
    avantiDraws(kGreen, QStringLiteral("the green figure"), false);
}

void WalkSteps::form4CancellaBringsForm3()
{
    bringsForm3(Form4Layout::Command2);
}

void WalkSteps::form4DrawsCyanAlone()
{
    avantiDraws(kCyan, QStringLiteral("the cyan figure alone"), true);
}

void WalkSteps::form3BadValueTurnsItsFieldRed()
{
    const QPoint q = centre(inner3, Form3Layout::Text1);
    driver.click(q);
    // Ctrl+A selects the old value, so that "abc" replaces it instead of joining it.
    driver.key(QStringLiteral("a"), true);
    driver.type(QStringLiteral("abc"));
    driver.click(centre(inner3, Form3Layout::Command2));
    QVERIFY(driver.messageComesAndGoes(inner3));
    // The pixel is the one clicked, the field's centre, and must be exactly pure red; a near shade
    // keeps the wait going.
    QVERIFY(driver.waitFor([q](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                           QStringLiteral("the red q field")));
}

void WalkSteps::form4Esci()
{
    driver.click(centre(inner4, Form4Layout::Command3));
    QVERIFY(driver.endsCleanly());
}
