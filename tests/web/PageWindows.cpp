#include "tests/web/PageWindows.h"

namespace PageWindows {

namespace {

constexpr QRgb kTitle = 0xff308cc6;
// Narrower runs of the colour are a control's, not a title bar's.
constexpr int kNarrowest = 100;
constexpr int kLowest = 10;

} // namespace

QList<QRect> titleBars(const QImage &shot)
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
            if (x - left >= kNarrowest && !title(left, y - 1) && !title(right, y - 1)) {
                int bottom = y;
                while (title(left, bottom + 1) && title(right, bottom + 1))
                    ++bottom;
                if (bottom - y + 1 >= kLowest)
                    bars.append(QRect(QPoint(left, y), QPoint(right, bottom)));
            }
            left = -1;
        }
    }
    return bars;
}

QRect pageFillingBar(const QImage &shot)
{
    for (const QRect &bar : titleBars(shot))
        if (bar.left() == FrameSide && bar.width() == shot.width() - 2 * FrameSide)
            return bar;
    return {};
}

QRect barOfWidth(const QImage &shot, int width)
{
    for (const QRect &bar : titleBars(shot))
        if (bar.width() == width)
            return bar;
    return {};
}

QRect innerBelow(const QImage &shot, const QRect &bar, QSize innerTwips, bool maximised)
{
    const int top = bar.bottom() + 1 + BelowTitle;
    if (maximised)
        return QRect(bar.left(), top, bar.width(), shot.height() - top - FrameSide);
    const QSize size = innerTwips / 15;
    return QRect(QPoint(bar.right() - size.width() + 1, top), size);
}

} // namespace PageWindows
