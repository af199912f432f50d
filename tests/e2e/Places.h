#pragma once

#include <QPoint>
#include <QRect>

// Places in twips on a screen's inner area, as points and areas on the root
// window (the test X server runs at 96 DPI: 15 twips to the pixel).
inline QPoint at(const QRect &inner, QPoint twips)
{
    return inner.topLeft() + twips / 15;
}

inline QPoint centreOf(const QRect &inner, const QRect &twips)
{
    return at(inner, twips.center());
}

inline QRect areaOf(const QRect &inner, const QRect &twips)
{
    return QRect(at(inner, twips.topLeft()), twips.size() / 15);
}
