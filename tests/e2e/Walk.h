#pragma once

#include "tests/e2e/Desktop.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>
#include <initializer_list>

// What the walks through the real program look for on screen, shared by the
// Linux walks, the Windows one under Wine and the page's in the browsers.
// Places are in twips on a screen's inner area, as points on the screenshot
// (the X server runs at 96 DPI: 15 twips to the pixel), whose pixels may be
// `scale` of those (a tablet's two in a browser, a phone's zoomed-out page's fewer).
namespace Walk {

using Condition = std::function<bool(const QImage &)>;

// On a display too small for the intro screen the program draws every screen
// smaller by one factor; the walk learns it from the intro screen's inner
// area, which has its designed size elsewhere. 1 until then.
void learnDesignScale(const QRect &form1Inner);

QPoint at(const QRect &inner, QPoint twips, double scale = 1);
QPoint centreOf(const QRect &inner, const QRect &twips, double scale = 1);
QRect areaOf(const QRect &inner, const QRect &twips, double scale = 1);

// Whether the text in each twips area of a window has 4.5 : 1 contrast with its
// background; if not, keeps the screenshot as walk-<name>-illegible.png.
bool legible(Desktop &desktop, const QString &name, const QRect &inner, std::initializer_list<QRect> twipsAreas);
// The same on a screenshot taken elsewhere (in a browser).
bool legibleIn(const QImage &shot, const QString &name, const QRect &inner, std::initializer_list<QRect> twipsAreas,
               double scale = 1);
// As legible(), waiting up to five seconds for it on a window that may still be drawing.
bool becomesLegible(Desktop &desktop, const QString &name, const QRect &inner,
                    std::initializer_list<QRect> twipsAreas);

// Whether the whole of a message box's window is legible, as above.
bool messageLegible(Desktop &desktop, const QString &name, qulonglong box);
// Return on the message box in front, and whether it then went.
bool dismissMessage(Desktop &desktop);
// Clicks on Form2's scroll-bar right arrow, each one step up.
void stepBarUp(const std::function<void(QPoint)> &click, const QRect &inner2, int clicks, double scale = 1);
void stepBarUp(Desktop &desktop, const QRect &inner2, int clicks);

// Form2's red test circle where the mapping puts it at this Incr, wherever
// Form2's controls do not hide it.
Condition circleAt(const QRect &inner2, double incr);
// The default figure in this colour on Form4: its samples, and no dot outside its box.
Condition figureIn(const QRect &inner4, QRgb colour, double scale = 1);
// Form3 in front, over the plot screen: its red title shows, and no figure.
Condition form3InFront(const QRect &inner3, double scale = 1);

// The width of Form2's red title as it shows, from its first red column to its last.
int form2TitleWidth(const QImage &shot, const QRect &inner2);
// The same title's width as the Linux program draws it, in Liberation Sans 13.5 pt
// at 96 DPI, the face start-up gives its design face "MS Sans Serif" there.
int form2TitleWidthOnLinux();
// Each screen's controls that take the keyboard focus, in their tab order, in
// twips on its inner area; the first has the focus as the screen opens.
extern const QList<QRect> kForm1Focus, kForm2Focus, kForm3Focus, kForm4Focus;
// A walk's own wait for a condition on its screenshots, saying what it awaited.
using Waiter = std::function<bool(const Condition &, const QString &what)>;
// Whether the keyboard focus can be seen as `tab` (one Tab) moves it once
// round a window's controls, from the first back to it: each is marked while
// it has the focus and is no longer once it has passed it on.
bool focusShowsAsTabMoves(const Waiter &waitFor, const std::function<void()> &tab, const QRect &inner,
                          const QList<QRect> &twipsOrder, double scale = 1);

} // namespace Walk
