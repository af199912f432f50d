/*
 * Converts design measures to whole pixels, multiplying by the screen's DPI and by one shared
 * scale that must be set before anything is laid out.
 */
#include "surface/Twips.h"

#include <QWidget>

#include <cmath>

namespace {
double g_designScale = 1;

int edge(double twips, const QWidget *w, TwipsAxis axis)
{
    return static_cast<int>(std::lround(twipsToPixels(twips, w, axis)));
}
} // namespace

void setDesignScale(double factor)
{
    g_designScale = factor;
}

double designScale()
{
    return g_designScale;
}

double twipsToPixels(double twips, const QWidget *onScreenOf, TwipsAxis axis)
{
    const int dpi = axis == TwipsAxis::Across ? onScreenOf->logicalDpiX() : onScreenOf->logicalDpiY();
    return twips * dpi / kTwipsPerInch * g_designScale;
}

QRect twipsRect(const QWidget *onScreenOf, const QRect &twips)
{
    const int x = edge(twips.x(), onScreenOf, TwipsAxis::Across);
    const int y = edge(twips.y(), onScreenOf, TwipsAxis::Down);
    // QRect's second corner is inclusive, hence the -1. At 96 DPI and scale 1, x 100 and width 100
    // give edges 7 and 13, so pixels 7 to 12; a neighbour at 200 starts at 13.
    return QRect(QPoint(x, y), QPoint(edge(twips.x() + twips.width(), onScreenOf, TwipsAxis::Across) - 1,
                                      edge(twips.y() + twips.height(), onScreenOf, TwipsAxis::Down) - 1));
}

QSize twipsSize(const QWidget *onScreenOf, const QSize &twips)
{
    return QSize(edge(twips.width(), onScreenOf, TwipsAxis::Across), edge(twips.height(), onScreenOf, TwipsAxis::Down));
}
