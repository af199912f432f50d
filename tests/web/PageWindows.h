#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

// Where the page's windows stand in a screenshot. Qt draws the screens' and
// message boxes' windows on the page's canvas, one over another, each with its
// title bar in the palette's highlight colour; the screenshot shows which title
// bars are uncovered and where their windows' inner areas lie. `scale` is the
// screenshot's pixels to one of Qt's: 1 on a laptop, 2 on a tablet, and
// whatever a phone's zoomed-out page makes it.
namespace PageWindows {

// Between a window's title bar and its inner area, Qt's frame leaves these
// of its pixels; beside and below the inner area, these.
constexpr int BelowTitle = 4;
constexpr int FrameSide = 4;

// The title bars the screenshot shows whole, topmost first.
QList<QRect> titleBars(const QImage &shot, double scale = 1);

// The title bar of a maximised window, whose frame fills the page (`pageWidth`
// of Qt's pixels wide, more than the screenshot shows where the page scrolls);
// empty if none shows.
QRect pageFillingBar(const QImage &shot, double scale = 1, int pageWidth = 0);

// The title bar of a window whose inner area is `width` of Qt's pixels wide,
// or cut by the screenshot's right edge where the page scrolls; empty if none shows.
QRect barOfWidth(const QImage &shot, int width, double scale = 1);

// The inner area of the window with this title bar: a maximised one's reaches
// down to the page's frame, another's has its designed size.
QRect innerBelow(const QImage &shot, const QRect &bar, QSize innerTwips, bool maximised, double scale = 1);

} // namespace PageWindows
