#include "surface/Twips.h"

#include <QWidget>

#include <cmath>

namespace {
int edge(double twips, const QWidget *w, TwipsAxis axis)
{
    return static_cast<int>(std::lround(twipsToPixels(twips, w, axis)));
}
} // namespace

double twipsToPixels(double twips, const QWidget *onScreenOf, TwipsAxis axis)
{
    const int dpi = axis == TwipsAxis::Across ? onScreenOf->logicalDpiX() : onScreenOf->logicalDpiY();
    return twips * dpi / kTwipsPerInch;
}

QRect twipsRect(const QWidget *onScreenOf, int left, int top, int width, int height)
{
    const int x = edge(left, onScreenOf, TwipsAxis::Across);
    const int y = edge(top, onScreenOf, TwipsAxis::Down);
    return QRect(QPoint(x, y), QPoint(edge(left + width, onScreenOf, TwipsAxis::Across) - 1,
                                      edge(top + height, onScreenOf, TwipsAxis::Down) - 1));
}

QSize twipsSize(const QWidget *onScreenOf, int width, int height)
{
    return QSize(edge(width, onScreenOf, TwipsAxis::Across), edge(height, onScreenOf, TwipsAxis::Down));
}
