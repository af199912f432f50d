#pragma once

#include <QRect>
#include <QSize>

// Where the calibration screen's inner area and controls stand, in twips
// (left, top, width, height): the screen builds them here, and the
// end-to-end walk clicks and reads here.
namespace Form2Layout {

constexpr QSize kInner(9855, 6840);
constexpr QRect Label1(360, 240, 9135, 495);
constexpr QRect HScroll1(480, 1080, 5895, 255);
constexpr QRect Command2(360, 1560, 6255, 735);
constexpr QRect Text1(360, 2880, 735, 375);
constexpr QRect Command1(3120, 2880, 1575, 615);
constexpr QRect Command3(360, 4080, 1695, 615);

} // namespace Form2Layout
