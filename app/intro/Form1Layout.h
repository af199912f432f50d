#pragma once

#include <QRect>
#include <QSize>

// Where the intro screen's inner area and controls stand, in twips
// (left, top, width, height): the screen builds them here, and the
// end-to-end walk clicks and reads here.
namespace Form1Layout {

constexpr QSize kInner(11670, 8565);
constexpr QRect OLE1(810, 570, 10335, 6255);
constexpr QRect Command1(4320, 6720, 2895, 855);

} // namespace Form1Layout
