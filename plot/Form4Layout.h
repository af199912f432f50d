#pragma once

#include <QRect>
#include <QSize>

// Where the plot screen's inner area and controls stand, in twips
// (left, top, width, height): the screen builds them here, and the
// end-to-end walk clicks and reads here.
namespace Form4Layout {

constexpr QSize kInner(10605, 6780);
constexpr QRect Command1(960, 720, 1695, 615);
constexpr QRect Command2(3000, 720, 1695, 615);
constexpr QRect Command3(960, 1800, 1695, 615);

} // namespace Form4Layout
