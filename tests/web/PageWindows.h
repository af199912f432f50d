#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// Where the page's windows stand in a screenshot. Qt draws the screens'
// windows on the page's canvas, each with its title bar; the active one's bar
// is in the palette's highlight colour, so the screenshot tells which window is
// in front and where its inner area lies.
namespace PageWindows {

// Between a window's title bar and its inner area, Qt's frame leaves these rows.
constexpr int BelowTitle = 4;

// The active window's title bar: the topmost wide run of its colour; empty if there is none.
QRect activeTitleBar(const QImage &shot);

// The inner area of the active window, whose designed inner size is given: a
// maximised one fills the page below its title bar.
QRect activeInner(const QImage &shot, QSize innerTwips, bool maximised);

} // namespace PageWindows
