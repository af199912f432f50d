#include "tests/support/Pixels.h"

int countPixels(const QImage &image, QRgb colour, QRect area, QRect *bounds)
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) {
                ++n;
                if (bounds)
                    *bounds |= QRect(x, y, 1, 1);
            }
    return n;
}
