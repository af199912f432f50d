#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

// The figure the parameter screen's defaults draw (q 10, m 4, distance 20,
// alfa and beta 45) after calibrating to Incr 0.81, in the plot screen's user
// units: three samples worked out by hand, and the box that holds every sample.
namespace DefaultFigure {

constexpr QSizeF kUnits(200, 162);
constexpr std::array kSamples{QPointF(88.7868, 98.1827), QPointF(124.1421, 89.2151), QPointF(124.1421, 95.6951)};
constexpr QRectF kBox(QPointF(80, 56.08), QPointF(140, 105.92));

// A point in user units where it lands on an area that shows the units whole.
inline QPointF on(const QRectF &area, QPointF units)
{
    return {area.left() + units.x() / kUnits.width() * area.width(),
            area.top() + units.y() / kUnits.height() * area.height()};
}

// The box on such an area, three pixels wider on each side for a dot's size
// and the rounding of the area's and the dot's places (a window at -1,-1, say).
inline QRectF boxOn(const QRectF &area)
{
    return QRectF(on(area, kBox.topLeft()), on(area, kBox.bottomRight())).adjusted(-3, -3, 3, 3);
}

} // namespace DefaultFigure
