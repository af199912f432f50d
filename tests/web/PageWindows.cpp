#include "tests/web/PageWindows.h"

namespace PageWindows {

namespace {

constexpr QRgb kActiveTitle = 0xff308cc6;

} // namespace

QRect activeTitleBar(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        int left = -1, best = 0, bestLeft = 0;
        for (int x = 0; x <= shot.width(); ++x) {
            const bool on = x < shot.width() && row[x] == kActiveTitle;
            if (on && left < 0)
                left = x;
            if (!on && left >= 0) {
                if (x - left > best)
                    best = x - left, bestLeft = left;
                left = -1;
            }
        }
        // Narrower runs are the blue of a control, not a title bar.
        if (best < 100)
            continue;
        int bottom = y;
        while (bottom + 1 < shot.height() && shot.pixel(bestLeft + best - 1, bottom + 1) == kActiveTitle)
            ++bottom;
        return QRect(QPoint(bestLeft, y), QPoint(bestLeft + best - 1, bottom));
    }
    return {};
}

QRect activeInner(const QImage &shot, QSize innerTwips, bool maximised)
{
    const QRect bar = activeTitleBar(shot);
    if (bar.isEmpty())
        return {};
    const int top = bar.bottom() + 1 + BelowTitle;
    if (maximised)
        return QRect(0, top, shot.width(), shot.height() - top);
    const QSize size = innerTwips / 15;
    return QRect(QPoint(bar.right() - size.width() + 1, top), size);
}

} // namespace PageWindows
