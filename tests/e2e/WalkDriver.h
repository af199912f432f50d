#pragma once

#include "tests/e2e/Walk.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>

// How a walk drives the program, wherever it runs: the Linux program under an
// X11 window manager, toro.exe under Wine, or the page in a browser. The
// steps the walks share (WalkSteps) know the program only through this.
// Points and areas are on the driver's screenshots.
class WalkDriver
{
public:
    enum class Screen { Form1, Form2, Form3, Form4 };

    virtual ~WalkDriver() = default;

    // The screenshot's pixels to one of the program's own, as last measured.
    virtual double scale() const = 0;

    // The screen in front once its window has settled where it stays (Form1
    // at its designed size, the others filling the display): its inner area;
    // empty, having said what was not seen, if that does not come.
    virtual QRect inFront(Screen screen) = 0;
    // Where a screen's first drawing lies on its inner area: the area itself,
    // unless the platform sized the window once more after it drew.
    virtual QRect firstDrawing(Screen, const QRect &inner) { return inner; }

    virtual void click(QPoint at) = 0;
    // A click on a button that opens `next`.
    virtual void clickOpening(QPoint at, Screen next)
    {
        Q_UNUSED(next);
        click(at);
    }
    // One key as a browser names it ("Tab", "Enter", a character), with Ctrl held when asked.
    virtual void key(const QString &key, bool control = false) = 0;
    virtual void type(const QString &text) = 0;

    // Takes screenshots until `holds` is true of one, within the platform's
    // patience; if none comes, keeps the last and says what was not seen.
    virtual bool waitFor(const Walk::Condition &holds, const QString &what) = 0;
    // Whether the text in each twips area of the inner area is legible, as Walk::legibleIn.
    virtual bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas) = 0;
    // The program's message box over the screen: shown, legible, and gone after Enter.
    virtual bool messageComesAndGoes(const QRect &over) = 0;
    // Whether the clipboard holds `text` after a copy.
    virtual bool clipboardHolds(const QString &text) = 0;
    // Whether the program, told to end, ends at once and cleanly.
    virtual bool endsCleanly() = 0;
};

// The title and designed inner size in twips of each screen.
QString titleOf(WalkDriver::Screen screen);
QSize designedTwips(WalkDriver::Screen screen);
