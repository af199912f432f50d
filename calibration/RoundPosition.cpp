/*
 * Inverts the bar's linear formula on physical lengths: a height-to-width ratio of 0.75 gives 0.24
 * / 0.02, position 12.
 */
#include "calibration/RoundPosition.h"

#include <algorithm>
#include <cmath>

int roundPosition(QSizeF screenMillimetres, QSize screenPixels, QSize areaPixels)
{
    // Keeps zero out of the divisors below.
    if (screenMillimetres.isEmpty() || screenPixels.isEmpty() || areaPixels.isEmpty())
        return 0;
    const double height = areaPixels.height() * screenMillimetres.height() / screenPixels.height();
    const double width = areaPixels.width() * screenMillimetres.width() / screenPixels.width();
    // Incr is the position x 0.02 + 0.51.
    return std::clamp(int(std::lround((height / width - 0.51) / 0.02)), 1, 30);
}
