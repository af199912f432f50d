#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

// A straight line `width` pixels thick with flat ends, from a to b in the
// image's pixels, in one colour, row by row, within `clip`: the pixels that
// QPainter's aliased stroke writes, without setting a painter up for each line.
void drawThickLine(QImage &image, QPointF a, QPointF b, double width, QRgb colour, const QRect &clip);
