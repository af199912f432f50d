#pragma once

#include "surface/DrawingSurface.h"

#include <algorithm>

// Dots of one colour on a surface, as many as a loop plots, each the dot
// DrawingSurface::PlotPoint draws. The surface's mapping is copied in when the
// writer is made, and nothing a dot does reaches beyond the writer, so that a
// loop keeps it all in registers instead of reading the surface back at each
// dot. While a writer lives the surface is not to be resized, re-scaled or
// drawn on otherwise; when it goes, the surface counts the dots that missed
// it and repaints if any landed.
class DotWriter
{
public:
    DotWriter(DrawingSurface &surface, QRgb color)
        : m_surface(surface), m_color(color), m_pixels(surface.m_pixels), m_stride(surface.m_stride),
          m_perUnitX(surface.m_perUnitX), m_perUnitY(surface.m_perUnitY), m_pen(surface.m_penPixels),
          m_halfPen(surface.m_halfPen), m_dotShift(surface.m_dotShift), m_insideRight(surface.m_insideRight),
          m_insideBottom(surface.m_insideBottom), m_areaWidth(surface.m_areaWidth),
          m_areaHeight(surface.m_areaHeight), m_areaPixelsX(surface.m_areaPixelsX),
          m_areaPixelsY(surface.m_areaPixelsY)
    {
    }
    DotWriter(const DotWriter &) = delete;
    DotWriter &operator=(const DotWriter &) = delete;

    ~DotWriter()
    {
        m_surface.m_dotsMissed += m_missed;
        if (m_landed)
            m_surface.changed();
    }

    // A dot at (x, y) in user units, m_pen device pixels square around it.
    void PlotPoint(float x, float y)
    {
        const double atX = x * m_perUnitX, atY = y * m_perUnitY;
        // The dot's first pixel is floor(at - pen / 2 + 1 / 2): shifted by pen + 1
        // to be positive wherever the dot touches the area, so that truncation floors.
        const double left = atX - m_halfPen + 0.5 + m_dotShift;
        const double top = atY - m_halfPen + 0.5 + m_dotShift;
        // Written this way round so that NaN fails too.
        if (!(left >= m_dotShift && left < m_insideRight && top >= m_dotShift && top < m_insideBottom)) {
            plotAtEdge(atX, atY);
            return;
        }
        const int shift = m_pen + 1;
        QRgb *corner = m_pixels + (static_cast<int>(top) - shift) * m_stride + (static_cast<int>(left) - shift);
        // The usual widths with their rows and columns known, so each dot is a few stores.
        switch (m_pen) {
        case 1: fillDot<1>(corner); break;
        case 2: fillDot<2>(corner); break;
        case 3: fillDot<3>(corner); break;
        case 4: fillDot<4>(corner); break;
        default:
            for (int row = 0; row < m_pen; ++row, corner += m_stride)
                std::fill(corner, corner + m_pen, m_color);
        }
        m_landed = true;
    }

private:
    // A dot that reaches past the area's edge, lies outside it, or is not finite.
    void plotAtEdge(double atX, double atY)
    {
        const int pen = m_pen;
        // Written this way round so that NaN fails too.
        if (!(atX > -pen && atX < m_areaWidth + pen && atY > -pen && atY < m_areaHeight + pen)) {
            ++m_missed;
            return;
        }
        // The first pixel as PlotPoint finds it, then the part of the dot inside.
        const int shift = pen + 1;
        const int left = static_cast<int>(atX - pen * 0.5 + 0.5 + shift) - shift;
        const int top = static_cast<int>(atY - pen * 0.5 + 0.5 + shift) - shift;
        const int x0 = std::max(left, 0), x1 = std::min(left + pen, m_areaPixelsX);
        const int y0 = std::max(top, 0), y1 = std::min(top + pen, m_areaPixelsY);
        if (x0 >= x1 || y0 >= y1) {
            ++m_missed;
            return;
        }
        for (int row = y0; row < y1; ++row) {
            QRgb *line = m_pixels + row * m_stride;
            std::fill(line + x0, line + x1, m_color);
        }
        m_landed = true;
    }

    template <int Pen>
    void fillDot(QRgb *corner) const
    {
        for (int row = 0; row < Pen; ++row, corner += m_stride)
            for (int column = 0; column < Pen; ++column)
                corner[column] = m_color;
    }

    DrawingSurface &m_surface;
    const QRgb m_color;
    QRgb *const m_pixels;
    const qsizetype m_stride;
    const double m_perUnitX, m_perUnitY;
    const int m_pen;
    const double m_halfPen, m_dotShift, m_insideRight, m_insideBottom;
    const double m_areaWidth, m_areaHeight;
    const int m_areaPixelsX, m_areaPixelsY;
    qint64 m_missed = 0;
    bool m_landed = false;
};
