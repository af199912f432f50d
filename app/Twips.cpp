/*
 * Maps twips to whole pixels, taking the horizontal DPI for heights too.
 */
#include "app/Twips.h"

#include <QWidget>

#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;

int edge(double twips, const QWidget *w)
{
    return static_cast<int>(std::lround(twipsToPixels(twips, w)));
}
} // namespace

double twipsToPixels(double twips, const QWidget *onScreenOf)
{
    return twips * onScreenOf->logicalDpiX() / kTwipsPerInch;
}

QRect twipsRect(const QWidget *onScreenOf, int left, int top, int width, int height)
{
    const int x = edge(left, onScreenOf);
    const int y = edge(top, onScreenOf);
    // QRect's second corner is inclusive, hence the - 1. At 96 DPI, left 810 and width 10335 give
    // edges 54 and 743: columns 54 to 742.
    return QRect(QPoint(x, y), QPoint(edge(left + width, onScreenOf) - 1, edge(top + height, onScreenOf) - 1));
}

QSize twipsSize(const QWidget *onScreenOf, int width, int height)
{
    return QSize(edge(width, onScreenOf), edge(height, onScreenOf));
}
