#pragma once

#include <QRect>
#include <QSize>

// Where the parameter screen's inner area and controls stand, in twips
// (left, top, width, height): the screen builds them here, and the
// end-to-end walk clicks and reads here.
namespace Form3Layout {

constexpr QSize kInner(13410, 8925);
constexpr QRect Label1(6720, 360, 6135, 375);
constexpr QRect Label2(8160, 1320, 1455, 375);
constexpr QRect Text1(10320, 1320, 735, 495);
constexpr QRect Label3(8160, 2280, 1695, 375);
constexpr QRect Text2(10320, 2160, 735, 495);
constexpr QRect Label4(7680, 3120, 2415, 375);
constexpr QRect Text3(10320, 3000, 735, 495);
constexpr QRect Frame1(360, 1440, 4455, 2655);
constexpr QRect Label8(480, 600, 2055, 495); // inside Frame1
constexpr QRect Text6(3240, 600, 615, 495); // inside Frame1
constexpr QRect Label9(480, 1440, 2055, 495); // inside Frame1
constexpr QRect Text7(3240, 1440, 615, 495); // inside Frame1
constexpr QRect Command1(6120, 4560, 1935, 735);
constexpr QRect Command2(8880, 4560, 1935, 735);
constexpr QRect OLE1(330, 5850, 10815, 2175);

} // namespace Form3Layout
