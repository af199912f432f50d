#include "tests/e2e/Walk.h"

#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "tests/support/DefaultFigure.h"
#include "tests/support/Pixels.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace Walk {

QPoint at(const QRect &inner, QPoint twips, double scale)
{
    return inner.topLeft() + (QPointF(twips) / 15 * scale).toPoint();
}

QPoint centreOf(const QRect &inner, const QRect &twips, double scale)
{
    return at(inner, twips.center(), scale);
}

QRect areaOf(const QRect &inner, const QRect &twips, double scale)
{
    return QRect(at(inner, twips.topLeft(), scale), (QSizeF(twips.size()) / 15 * scale).toSize());
}

namespace {
constexpr double kLegible = 4.5;

// A few pixels in from the edges: a control's frame is not its text.
QRect textArea(const QRect &inner, const QRect &twips, double scale = 1)
{
    const int in = qRound(4 * scale);
    return areaOf(inner, twips, scale).adjusted(in, in, -in, -in);
}

Condition readable(const QRect &inner, std::initializer_list<QRect> twipsAreas)
{
    const QList<QRect> areas(twipsAreas);
    return [=](const QImage &shot) {
        return std::all_of(areas.begin(), areas.end(),
                           [&](const QRect &t) { return contrastIn(shot, textArea(inner, t)) >= kLegible; });
    };
}
} // namespace

bool legible(Desktop &desktop, const QString &name, const QRect &inner, std::initializer_list<QRect> twipsAreas)
{
    return legibleIn(desktop.screenshot(), name, inner, twipsAreas);
}

bool legibleIn(const QImage &shot, const QString &name, const QRect &inner, std::initializer_list<QRect> twipsAreas,
               double scale)
{
    for (const QRect &t : twipsAreas) {
        const QRect area = textArea(inner, t, scale);
        const double ratio = contrastIn(shot, area);
        if (ratio < kLegible) {
            const QString file = QDir::current().absoluteFilePath(QStringLiteral("walk-%1-illegible.png").arg(name));
            shot.save(file);
            qWarning("contrast %.2f : 1 in %d,%d %dx%d; the screenshot is kept in %s", ratio, area.x(), area.y(),
                     area.width(), area.height(), qPrintable(file));
            return false;
        }
    }
    return true;
}

bool becomesLegible(Desktop &desktop, const QString &name, const QRect &inner,
                    std::initializer_list<QRect> twipsAreas)
{
    // Said by how much it misses, and the picture kept, if it never does.
    return desktop.waitFor(readable(inner, twipsAreas), QStringLiteral("legible text"),
                           QStringLiteral("walk-%1-illegible.png").arg(name), 5000) ||
           legible(desktop, name, inner, twipsAreas);
}

bool messageLegible(Desktop &desktop, const QString &name, qulonglong box)
{
    const QRect area = desktop.settledGeometry(box, [](const QRect &) { return true; });
    return becomesLegible(desktop, name, area, {{0, 0, area.width() * 15, area.height() * 15}});
}

bool dismissMessage(Desktop &desktop)
{
    const qulonglong box = desktop.window(QStringLiteral("Toro ellittico"), 0);
    desktop.key(QStringLiteral("Return"));
    return box && desktop.windowGone(box);
}

void stepBarUp(Desktop &desktop, const QRect &inner2, int clicks)
{
    const QRect bar = Form2Layout::HScroll1;
    const QPoint rightArrow = at(inner2, QPoint(bar.x() + bar.width() - 120, bar.center().y()));
    for (int i = 0; i < clicks; ++i)
        desktop.click(rightArrow);
}

Condition circleAt(const QRect &inner2, double incr)
{
    const double width = 146367.359375, height = double(float(width * incr));
    const double cx = double(float(width / 2 + 20000)), cy = double(float(height / 2)), r = 36367.36328125;
    return [=](const QImage &shot) {
        for (int degrees = 0; degrees < 360; degrees += 30) {
            const double a = degrees * M_PI / 180;
            const QPointF p(inner2.left() + (cx + r * std::cos(a)) / width * inner2.width(),
                            inner2.top() + (cy + r * std::sin(a)) / height * inner2.height());
            if (!colourNear(shot, p, kRed))
                return false;
        }
        return true;
    };
}

Condition figureIn(const QRect &inner4, QRgb colour, double scale)
{
    // A dot is larger where the screenshot's pixels are smaller than Qt's.
    const double larger = 2 * (scale - 1);
    const QRectF box = DefaultFigure::boxOn(inner4).adjusted(-larger, -larger, larger, larger);
    return [=](const QImage &shot) {
        for (QPointF p : DefaultFigure::kSamples)
            if (!colourNear(shot, DefaultFigure::on(inner4, p), colour))
                return false;
        QRect bounds;
        return countPixels(shot, colour, inner4.intersected(shot.rect()), &bounds) >= 500 && box.contains(bounds);
    };
}

Condition form3InFront(const QRect &inner3, double scale)
{
    const QRect title3 = areaOf(inner3, Form3Layout::Label1, scale);
    return [=](const QImage &shot) {
        return countPixels(shot, 0xffff0000, title3.intersected(shot.rect())) > 50 && countPixels(shot, kBlue, inner3) == 0 &&
               countPixels(shot, kGreen, inner3) == 0 && countPixels(shot, kCyan, inner3) == 0;
    };
}

} // namespace Walk
