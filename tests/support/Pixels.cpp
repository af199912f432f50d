/*
 * Reads rendered images pixel by pixel, so that tests can judge what a screen drew. One pair of
 * functions looks for an exact colour, over an area or around a point; the other pair turns
 * colours into WCAG contrast ratios through the shared luminance() and ratio(). Areas are clipped
 * to the image before pixels are read, except in focusMarked(), which refuses an area that does
 * not fit.
 */
#include "tests/support/Pixels.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

int countPixels(const QImage &image, QRgb colour, QRect area, QRect *bounds)
{
    // An area partly off the image counts the part on it.
    area = area.isNull() ? image.rect() : area & image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) {
                ++n;
                // Uniting with a null rectangle gives the other one, so a default QRect starts at
                // the first match.
                if (bounds)
                    *bounds |= QRect(x, y, 1, 1);
            }
    return n;
}

bool colourNear(const QImage &image, QPointF p, QRgb colour)
{
    // floor(), not a bare cast, which would round -0.5 to 0 instead of -1.
    const QPoint at(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(at.x() + dx, at.y() + dy) && image.pixel(at.x() + dx, at.y() + dy) == colour)
                return true;
    return false;
}

namespace {

double luminance(QRgb colour)
{
    // Undoes the sRGB gamma: 0 stays 0 and 255 becomes 1.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double ratio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

bool focusMarked(const QImage &focused, const QImage &unfocused, const QRect &area, double scale)
{
    const int edge = int(std::ceil(4 * scale));
    const QRect inside = area & focused.rect() & unfocused.rect();
    // An area too small to have a middle, or partly off either image, counts as unmarked.
    if (inside.width() <= 2 * edge || inside.height() <= 2 * edge || inside != area)
        return false;
    const QRect middle = inside.adjusted(edge, edge, -edge, -edge);
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!middle.contains(x, y) && ratio(luminance(focused.pixel(x, y)), luminance(unfocused.pixel(x, y))) >= 3)
                ++changed;
    // A 100 by 20 area needs 240 changed pixels.
    return changed >= 2 * (area.width() + area.height());
}

double contrastIn(const QImage &image, QRect area, int minimum)
{
    std::unordered_map<QRgb, int> counts;
    area &= image.rect();
    // The alpha is forced opaque, so that only red, green and blue tell colours apart.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = 0;
    for (const auto &[colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    const double back = luminance(background);
    double text = back;
    for (const auto &[colour, count] : counts)
        if (count >= minimum && std::abs(luminance(colour) - back) > std::abs(text - back))
            text = luminance(colour);
    return ratio(back, text);
}
