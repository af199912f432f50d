#pragma once

#include <QSize>
#include <QSizeF>

// The scroll bar's position (1 to 30) at which the test circle is roundest on
// a display of that physical size and resolution, drawn on an area of that
// many pixels: where Incr comes nearest the area's physical height over its
// width. 0 when the display reports no physical size.
int roundPosition(QSizeF screenMillimetres, QSize screenPixels, QSize areaPixels);
