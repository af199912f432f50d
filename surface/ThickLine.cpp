#include "surface/ThickLine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// floor and ceil for values well within int's range (a line clipped to its
// image), without the calls the baseline x86-64 makes of std::floor.
int floorOf(double x)
{
    const int i = static_cast<int>(x);
    return i - (x < i);
}

int ceilOf(double x)
{
    const int i = static_cast<int>(x);
    return i + (x > i);
}

// The pixels whose centres lie in [from, to): a wide line's band, filled as
// QPainter fills a polygon; or, for a line one pixel thin, in (from, to], as
// QPainter draws one (a line at x = 815.0 or 815.7 covers column 815).
std::pair<int, int> covered(double from, double to, bool thin)
{
    // Clamped first: a row's span may reach out to an infinity.
    from = std::clamp(from, -1e6, 1e6);
    to = std::clamp(to, -1e6, 1e6);
    if (thin)
        return {floorOf(from - 0.5) + 1, floorOf(to - 0.5)};
    return {ceilOf(from - 0.5), ceilOf(to - 0.5) - 1};
}

// Where, along a row dy below the line's start, a point's (p - a)·direction
// lies in [low, high]: between two x that move linearly with dy; every x,
// or none, where the direction has no part across.
class RowSpan
{
public:
    RowSpan(QPointF direction, QPointF start, double low, double high)
    {
        if (direction.x() == 0) {
            m_across = false;
            m_low = low;
            m_high = high;
            m_slope = direction.y();
            return;
        }
        const double ends[] = {start.x() + low / direction.x(), start.x() + high / direction.x()};
        m_low = std::min(ends[0], ends[1]);
        m_high = std::max(ends[0], ends[1]);
        m_slope = -direction.y() / direction.x();
    }

    std::pair<double, double> at(double dy) const
    {
        if (!m_across) {
            const double value = dy * m_slope;
            return m_low <= value && value <= m_high ? std::pair{-INFINITY, INFINITY} : std::pair{INFINITY, -INFINITY};
        }
        return {m_low + dy * m_slope, m_high + dy * m_slope};
    }

private:
    bool m_across = true;
    double m_low, m_high, m_slope;
};

} // namespace

void drawThickLine(QImage &image, QPointF a, QPointF b, double width, QRgb colour, const QRect &clip)
{
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    if (!(length > 0) || !(width > 0))
        return;
    // A point p is on the line where its distance across, (p - a)·normal, is
    // within half the width, and its way along, (p - a)·tangent, within the
    // length.
    const QPointF tangent = along / length, normal(-tangent.y(), tangent.x());
    const QPointF across = normal * (width / 2);
    const QRect area = clip & image.rect();
    const bool thin = width <= 1;
    const double top = std::min({a.y() + across.y(), a.y() - across.y(), b.y() + across.y(), b.y() - across.y()});
    const double bottom = std::max({a.y() + across.y(), a.y() - across.y(), b.y() + across.y(), b.y() - across.y()});
    const auto [firstRow, lastRow] = covered(top, bottom, thin);
    const RowSpan acrossSpan(normal, a, -width / 2, width / 2), alongSpan(tangent, a, 0, length);
    QRgb *const pixels = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int row = std::max(area.top(), firstRow); row <= std::min(area.bottom(), lastRow); ++row) {
        // The row's centre line.
        const double dy = row + 0.5 - a.y();
        const auto [acrossFrom, acrossTo] = acrossSpan.at(dy);
        const auto [alongFrom, alongTo] = alongSpan.at(dy);
        const double left = std::max(acrossFrom, alongFrom), right = std::min(acrossTo, alongTo);
        if (!(left < right))
            continue;
        const auto [first, last] = covered(left, right, thin);
        const int from = std::max(area.left(), first), to = std::min(area.right(), last);
        if (from > to)
            continue;
        QRgb *const line = pixels + row * stride;
        std::fill(line + from, line + to + 1, colour);
    }
}
