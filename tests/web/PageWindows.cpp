#include "tests/web/PageWindows.h"

#include <cmath>

namespace PageWindows {

namespace {

constexpr QRgb kTitle = 0xff308cc6;
// Narrower runs of the colour are a control's, not a title bar's.
constexpr int kNarrowest = 100;
constexpr int kLowest = 10;

// Where the screenshot's pixels are Qt's scaled, an edge falls between two
// of them, blended: a pixel either way.
bool near(double measured, double expected, double scale)
{
    return std::abs(measured - expected) <= std::ceil(scale);
}

} // namespace

QList<QRect> titleBars(const QImage &shot, double scale)
{
    const auto title = [&](int x, int y) { return shot.valid(x, y) && shot.pixel(x, y) == kTitle; };
    QList<QRect> bars;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0, left = -1; x <= shot.width(); ++x) {
            const bool on = x < shot.width() && row[x] == kTitle;
            if (on && left < 0)
                left = x;
            if (on || left < 0)
                continue;
            // A bar's top row is a run of the colour with none above it; its
            // title and buttons lie inside, its edges are the colour all down.
            const int right = x - 1;
            if (x - left >= kNarrowest * scale && !title(left, y - 1) && !title(right, y - 1)) {
                int bottom = y;
                while (title(left, bottom + 1) && title(right, bottom + 1))
                    ++bottom;
                if (bottom - y + 1 >= kLowest * scale)
                    bars.append(QRect(QPoint(left, y), QPoint(right, bottom)));
            }
            left = -1;
        }
    }
    return bars;
}

QRect pageFillingBar(const QImage &shot, double scale, int pageWidth)
{
    // Its right end is the frame's, or the screenshot's edge where the page goes on.
    const double frame = FrameSide * scale;
    const double right = pageWidth > 0 ? std::min(pageWidth * scale - frame, double(shot.width())) : shot.width() - frame;
    for (const QRect &bar : titleBars(shot, scale))
        if (near(bar.left(), frame, scale) && near(bar.right() + 1, right, scale))
            return bar;
    return {};
}

QRect barOfWidth(const QImage &shot, int width, double scale)
{
    // Where the page goes on past the screenshot's right edge, so may the bar.
    for (const QRect &bar : titleBars(shot, scale))
        if (near(bar.width(), width * scale, scale) || (bar.right() == shot.width() - 1 && bar.width() < width * scale))
            return bar;
    return {};
}

QRect innerBelow(const QImage &shot, const QRect &bar, QSize innerTwips, bool maximised, double scale)
{
    const int top = bar.bottom() + 1 + qRound(BelowTitle * scale);
    if (maximised)
        return QRect(bar.left(), top, bar.width(), shot.height() - top - qRound(FrameSide * scale));
    return QRect(QPoint(bar.left(), top), (QSizeF(innerTwips) / 15 * scale).toSize());
}

} // namespace PageWindows
