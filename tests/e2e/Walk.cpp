/*
 * Turns twips on a screen's inner area into screenshot pixels and builds the pixel checks the
 * walks wait for. The functions that return a Condition copy what they need into it, because a
 * wait runs it later on one screenshot after another; those that take a Desktop click, wait or
 * take the screenshot themselves. Twips are converted by at() and areaOf() with one shared factor,
 * so on a shrunken display learnDesignScale() has to run before places are worked out.
 */
#include "tests/e2e/Walk.h"

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/support/DefaultFigure.h"
#include "tests/support/Pixels.h"

#include <QDir>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Walk {

namespace {
// Device-independent pixels to the twip: 15 twips to the pixel at 96 DPI, at the design's scale.
double g_pixelsPerTwip = 1.0 / 15;
} // namespace

void learnDesignScale(const QRect &form1Inner)
{
    // An inner width of 600 pixels for a design of 12000 twips, say, gives 0.05 pixels to the twip
    // instead of 1/15, three quarters of full size.
    g_pixelsPerTwip = double(form1Inner.width()) / Form1Layout::kInner.width();
}

QPoint at(const QRect &inner, QPoint twips, double scale)
{
    return inner.topLeft() + (QPointF(twips) * g_pixelsPerTwip * scale).toPoint();
}

QPoint centreOf(const QRect &inner, const QRect &twips, double scale)
{
    return at(inner, twips.center(), scale);
}

QRect areaOf(const QRect &inner, const QRect &twips, double scale)
{
    // Corner and size are rounded apart, so the far edge may be a pixel off its own rounding: at
    // 1/15, 20 twips from 20 give 1 + 1 = 2 pixels, while 40 twips round to 3.
    return QRect(at(inner, twips.topLeft(), scale), (QSizeF(twips.size()) * g_pixelsPerTwip * scale).toSize());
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
    // The list is copied because an initializer_list does not own its elements, and the condition
    // may run after they are gone.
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

// legible() takes a screenshot of its own after the wait fails, so text that became readable just
// then still passes.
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
    // Pixels go back to twips because the check converts them again: a box 300 wide becomes 4500
    // twips, and 300 pixels at 1/15.
    return becomesLegible(desktop, name, area, {{0, 0, area.width() * 15, area.height() * 15}});
}

bool dismissMessage(Desktop &desktop)
{
    // Looked up before Return, as the id is needed to see the box go. Return is sent even if none
    // was found, and the result is then false.
    const qulonglong box = desktop.window(QStringLiteral("Toro ellittico"), 0);
    desktop.key(QStringLiteral("Return"));
    return box && desktop.windowGone(box);
}

void stepBarUp(const std::function<void(QPoint)> &click, const QRect &inner2, int clicks, double scale)
{
    const QRect bar = Form2Layout::HScroll1;
    // 120 twips, 8 pixels at 1/15, in from the bar's right end, to land on the arrow.
    const QPoint rightArrow = at(inner2, QPoint(bar.x() + bar.width() - 120, bar.center().y()), scale);
    for (int i = 0; i < clicks; ++i)
        click(rightArrow);
}

void stepBarUp(Desktop &desktop, const QRect &inner2, int clicks)
{
    stepBarUp([&desktop](QPoint at) { desktop.click(at); }, inner2, clicks);
}

Condition circleAt(const QRect &inner2, double incr)
{
    // The drawing is `width` units wide and incr times as high, stretched over the inner area, so
    // the circle looks round where that area's height over width equals incr. Its centre lies at
    // 93183.68 / 146367.36, about 0.64 of the inner width, and its radius spans about 0.25 of it.
    const double width = 146367.359375, height = double(float(width * incr));
    const double cx = double(float(width / 2 + 20000)), cy = double(float(height / 2)), r = 36367.36328125;
    // On an area smaller than a maximised one the circle runs under some of
    // the controls, which hide it there; the rest of it must show.
    const QList<QRect> controls{areaOf(inner2, Form2Layout::Label1),   areaOf(inner2, Form2Layout::HScroll1),
                                areaOf(inner2, Form2Layout::Command2), areaOf(inner2, Form2Layout::Text1),
                                areaOf(inner2, Form2Layout::Command1), areaOf(inner2, Form2Layout::Command3)};
    QList<QPointF> points;
    // Twenty-four points, one each 15 degrees; those on a control or within 2 pixels of it are
    // dropped.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double a = degrees * M_PI / 180;
        const QPointF p(inner2.left() + (cx + r * std::cos(a)) / width * inner2.width(),
                        inner2.top() + (cy + r * std::sin(a)) / height * inner2.height());
        if (std::none_of(controls.begin(), controls.end(), [p](const QRect &c) { return c.adjusted(-2, -2, 2, 2).contains(p.toPoint()); }))
            points << p;
    }
    return [=](const QImage &shot) {
        // all_of is true of an empty list, so at least 16 of the 24 points must be left; with
        // fewer the condition never holds and the wait runs out.
        return points.size() >= 16 && std::all_of(points.begin(), points.end(), [&](QPointF p) {
                   return inner2.contains(p.toPoint()) && colourNear(shot, p, kRed);
               });
    };
}

Condition figureIn(const QRect &inner4, QRgb colour, double scale)
{
    // A dot is larger where the screenshot's pixels are smaller than Qt's.
    const double larger = 2 * (scale - 1);
    // Nothing is added at a scale of 1 and 2 pixels a side at 2, while at 0.5 the box shrinks by
    // 1.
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
        // The red title shows that Form3 is drawn, and the absence of the three colours that no
        // figure is left on its area.
        return countPixels(shot, 0xffff0000, title3.intersected(shot.rect())) > 50 && countPixels(shot, kBlue, inner3) == 0 &&
               countPixels(shot, kGreen, inner3) == 0 && countPixels(shot, kCyan, inner3) == 0;
    };
}

namespace {
// Form2's title, red in its 13.5-point design face.
const QString kForm2Title = QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO");

int redWidth(const QImage &shot, const QRect &area)
{
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb p = shot.pixel(x, y);
            // Red must lead green and blue by more than 60, so paler edge pixels of smoothed text
            // count too: (255, 180, 180) does, (255, 200, 200) does not. One such pixel is enough
            // for a column.
            if (qRed(p) - qGreen(p) > 60 && qRed(p) - qBlue(p) > 60) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}
} // namespace

int form2TitleWidth(const QImage &shot, const QRect &inner2)
{
    // Cut to the screenshot, since redWidth() reads pixels without checking bounds.
    return redWidth(shot, areaOf(inner2, Form2Layout::Label1) & shot.rect());
}

int form2TitleWidthOnLinux()
{
    QImage picture(areaOf(QRect(), Form2Layout::Label1).size(), QImage::Format_RGB32);
    picture.fill(0xffefefef);
    constexpr int kDotsPerMetre = 3780; // 96 DPI
    // 3780 dots per metre are 96 per inch, which makes 13.5 points 13.5 × 96 / 72 = 18 pixels.
    picture.setDotsPerMeterX(kDotsPerMetre);
    picture.setDotsPerMeterY(kDotsPerMetre);
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(13.5);
    QPainter painter(&picture);
    painter.setFont(face);
    painter.setPen(Qt::red);
    painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kForm2Title);
    painter.end();
    return redWidth(picture, picture.rect());
}

const QList<QRect> kForm1Focus{Form1Layout::OLE1, Form1Layout::Command1};
const QList<QRect> kForm2Focus{Form2Layout::HScroll1, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command2,
                               Form2Layout::Command3};
// Text6 and Text7 are placed within Frame1, whose corner is added to bring them onto the inner
// area.
const QList<QRect> kForm3Focus{Form3Layout::Text1,
                               Form3Layout::Text2,
                               Form3Layout::Text3,
                               Form3Layout::Command2,
                               Form3Layout::Command1,
                               Form3Layout::Text6.translated(Form3Layout::Frame1.topLeft()),
                               Form3Layout::Text7.translated(Form3Layout::Frame1.topLeft()),
                               Form3Layout::OLE1};
const QList<QRect> kForm4Focus{Form4Layout::Command3, Form4Layout::Command2, Form4Layout::Command1};

bool focusShowsAsTabMoves(const Waiter &waitFor, const std::function<void()> &tab, const QRect &inner,
                          const QList<QRect> &twipsOrder, double scale)
{
    // A pixel beyond each side: the control's own edge, where its mark lies, is
    // rounded from twips as the program rounds it.
    QList<QRect> areas;
    for (const QRect &twips : twipsOrder)
        areas << areaOf(inner, twips, scale).adjusted(-1, -1, 1, 1);
    QImage before;
    if (!waitFor([&](const QImage &shot) { return !(before = shot).isNull(); }, QStringLiteral("a first screenshot")))
        return false;
    // Runs to the size itself, and the modulo closes the round: three controls give 0 to 1, 1 to
    // 2, 2 to 0. The first in the list must hold the focus on entry.
    for (qsizetype i = 1; i <= areas.size(); ++i) {
        const QRect left = areas[i - 1], reached = areas[i % areas.size()];
        tab();
        QImage after;
        const auto moved = [&](const QImage &shot) {
            after = shot;
            // One check used both ways: the control left was marked in the earlier picture and is
            // not now, the one reached is marked now and was not before.
            return focusMarked(before, shot, left, scale) && focusMarked(shot, before, reached, scale);
        };
        if (!waitFor(moved, QStringLiteral("the focus mark moved by Tab from control %1 to the next").arg(i)))
            return false;
        before = after;
    }
    return true;
}

} // namespace Walk
