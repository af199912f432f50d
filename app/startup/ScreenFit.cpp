#include "app/startup/ScreenFit.h"

#include "app/intro/Form1Layout.h"

#include "surface/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// What window managers add around a window's inner area, borders and a title
// bar, at their largest (kwin_x11: 41 pixels above it).
constexpr int kFrameAcross = 16, kFrameDown = 56;
} // namespace

double designFitFactor(QSize workArea)
{
    if (workArea.isEmpty())
        return 1;
    // The frame keeps its size: only the inner area is drawn smaller.
    const QSize inner = Form1Layout::kInner / 15;
    const double factor = std::min({1.0, double(workArea.width() - kFrameAcross) / inner.width(),
                                    double(workArea.height() - kFrameDown) / inner.height()});
    // Two decimals, rounded down, so that the window fits whole.
    return std::floor(factor * 100) / 100;
}

void fitTheDesignToTheDisplay()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setDesignScale(designFitFactor(screen->availableSize() * (96.0 / screen->logicalDotsPerInch())));
}
