// One whole figure of the plot screen (set-up, reference lines, 10,658 dots on a
// 1920 x 1080 surface, on a headless screen of that size) against two baselines
// measured side by side in one run: the same dots drawn with QPainter::drawPoints,
// and the floor, a plain loop that computes the same samples in the same
// precisions and writes the same 2 x 2 dots into a bare buffer, once with the
// cosines and sines of theta taken per sample and once from a table; and the
// figure's three reference lines alone, which the floors do not draw. Prints the
// medians and the ratios.

#include "app/shell/Registry.h"
#include "app/startup/Startup.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"
#include "tests/support/Inside.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double medianMs(std::vector<double> &samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Work>
double timeMs(Work work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The baseline: the figure's dots, projected as the plot screen does, handed to QPainter.
void drawWithPainter(QImage &image, const std::vector<QPointF> &dots)
{
    QPainter painter(&image);
    painter.setPen(QPen(QColor(PaletteColor(1)), 2));
    painter.drawPoints(dots.data(), static_cast<int>(dots.size()));
}

std::vector<QPointF> figureDots(const Form4 &form, double perUnitX, double perUnitY)
{
    std::vector<QPointF> dots;
    const double incr = 0.81;
    for (int phi = 0; phi <= 360; phi += 5)
        for (int theta = 0; theta <= 360; theta += 5) {
            const double f = static_cast<float>(valuesOf(form).P1 * phi), t = static_cast<float>(valuesOf(form).P1 * theta);
            const double r = 10 * std::cos(t) + 20;
            const double x = r * std::cos(f), y = r * std::sin(f), z = 4 * std::sin(t);
            const double m = -x * valuesOf(form).CA + y * valuesOf(form).CB;
            for (double n : {(x * valuesOf(form).SA + y * valuesOf(form).SB - z) * incr, (x * valuesOf(form).SA + y * valuesOf(form).SB + z) * incr})
                dots.emplace_back(float(valuesOf(form).CX + m) * perUnitX, float(valuesOf(form).CY + n) * perUnitY);
        }
    return dots;
}

// The figure's three reference lines alone, drawn as its activation draws them
// but on a surface of their own (M is the lines' own here: the samples leave
// theirs in it).
void drawReferenceLines(DrawingSurface &surface, const Form4 &form)
{
    const auto &v = valuesOf(form);
    const double m = double(-v.CX) * v.CA + double(v.CY) * v.CB;
    surface.DrawLine(v.CX, 0, v.CX, v.CY);
    surface.DrawLine(v.CX, v.CY, static_cast<float>(v.CX + m), static_cast<float>(v.CY + v.N));
    surface.DrawLine(v.CX, v.CY, static_cast<float>(v.CX + v.N), static_cast<float>(v.CY + m));
}

// The floor: nothing but the figure's arithmetic and its stores.
template <bool ThetaTable>
void drawFloor(std::vector<QRgb> &pixels, int stride, const Form4 &form, double perUnitX, double perUnitY)
{
    const double q = 10, m = 4, p = 20, incr = 0.81;
    const QRgb colour = PaletteColor(1);
    double cosTheta[73], sinTheta[73];
    if constexpr (ThetaTable)
        for (int i = 0; i < 73; ++i) {
            const double t = static_cast<float>(valuesOf(form).P1 * (i * 5));
            cosTheta[i] = std::cos(t);
            sinTheta[i] = std::sin(t);
        }
    const int height = static_cast<int>(pixels.size() / stride);
    const auto dot = [&](float x, float y) {
        const int left = static_cast<int>(std::floor(x * perUnitX - 0.5));
        const int top = static_cast<int>(std::floor(y * perUnitY - 0.5));
        if (left < 0 || top < 0 || left + 2 > stride || top + 2 > height)
            return;
        QRgb *at = pixels.data() + qsizetype(top) * stride + left;
        at[0] = at[1] = at[stride] = at[stride + 1] = colour;
    };
    for (int phi = 0; phi <= 360; phi += 5) {
        const double f = static_cast<float>(valuesOf(form).P1 * phi);
        const double cosPhi = std::cos(f), sinPhi = std::sin(f);
        for (int i = 0; i < 73; ++i) {
            double ct, st;
            if constexpr (ThetaTable) {
                ct = cosTheta[i];
                st = sinTheta[i];
            } else {
                const double t = static_cast<float>(valuesOf(form).P1 * (i * 5));
                ct = std::cos(t);
                st = std::sin(t);
            }
            const double r = q * ct + p;
            const double x = r * cosPhi, y = r * sinPhi, z = m * st;
            const double mm = (-x) * valuesOf(form).CA + y * valuesOf(form).CB;
            const double n1 = ((x * valuesOf(form).SA + y * valuesOf(form).SB) - z) * incr;
            const double n2 = ((x * valuesOf(form).SA + y * valuesOf(form).SB) + z) * incr;
            dot(static_cast<float>(valuesOf(form).CX + mm), static_cast<float>(valuesOf(form).CY + n1));
            dot(static_cast<float>(valuesOf(form).CX + mm), static_cast<float>(valuesOf(form).CY + n2));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TORO_BENCH_SCREEN);
    QApplication app(argc, argv);
    prepareScreens(app);

    auto &form2 = screenOf<Form2>();
    valuesOf(form2).Incr = 0.81;
    auto &form3 = screenOf<Form3>();
    valuesOf(form3).PQ = 10.0;
    valuesOf(form3).PM = 4.0;
    valuesOf(form3).PP = 20.0;
    valuesOf(form3).AA = 45.0;
    valuesOf(form3).AB = 45.0;
    auto &form4 = screenOf<Form4>();
    form4.open();
    form4.showNormal();
    form4.resize(1920, 1080);
    QCoreApplication::processEvents();
    form4.Form_Activate();

    const QSize area = controlsOf(form4).surface->size();
    if (area != QSize(1920, 1080)) {
        std::printf("the surface is %d x %d, not 1920 x 1080: is %s readable?\n", area.width(), area.height(),
                    TORO_BENCH_SCREEN);
        resetScreens();
        return 1;
    }
    const QPointF unit = controlsOf(form4).surface->deviceOf(1, 1);
    const std::vector<QPointF> dots = figureDots(form4, unit.x(), unit.y());
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);

    std::vector<QRgb> bare(1920 * 1080, 0xffffffff), bareForTable(bare);

    // Each timed drawing has a target of its own (the figure its image, drawPoints
    // its own, each floor a buffer, the lines a surface), so none finds in the
    // cache what another has just written there.
    DrawingSurface linesSurface(nullptr);
    linesSurface.resize(area);
    linesSurface.setDrawWidth(controlsOf(form4).surface->DrawWidth());
    linesSurface.setScaleWidth(controlsOf(form4).surface->ScaleWidth());
    linesSurface.setScaleHeight(controlsOf(form4).surface->ScaleHeight());

    const int rounds = 300;
    std::vector<double> figure, painter, plainFloor, tableFloor, lines;
    for (int i = 0; i < rounds; ++i) {
        figure.push_back(timeMs([&] { form4.Form_Activate(); }));
        painter.push_back(timeMs([&] { drawWithPainter(image, dots); }));
        plainFloor.push_back(timeMs([&] { drawFloor<false>(bare, 1920, form4, unit.x(), unit.y()); }));
        tableFloor.push_back(timeMs([&] { drawFloor<true>(bareForTable, 1920, form4, unit.x(), unit.y()); }));
        lines.push_back(timeMs([&] { drawReferenceLines(linesSurface, form4); }));
    }
    const double ours = medianMs(figure), theirs = medianMs(painter);
    const double plain = medianMs(plainFloor), table = medianMs(tableFloor), stroked = medianMs(lines);
    std::printf("dots per figure: %zu\n", dots.size());
    std::printf("figure (set-up, lines, dots into the image): median %.3f ms\n", ours);
    std::printf("same dots with QPainter::drawPoints:          median %.3f ms  (figure %.1fx faster)\n", theirs,
                theirs / ours);
    std::printf("floor, plain loop:                            median %.3f ms  (figure at %.2fx)\n", plain,
                ours / plain);
    std::printf("floor, theta's cosines and sines once:        median %.3f ms  (figure at %.2fx)\n", table,
                ours / table);
    std::printf("the figure's three lines alone:                median %.3f ms\n", stroked);
    std::printf("that floor and the three lines:               %.3f ms         (figure at %.2fx)\n",
                table + stroked, ours / (table + stroked));
    // Read, so that no optimiser drops the floor's stores as never used (wasm-opt would);
    // the figure's image holds the same dots, and its lines.
    const auto floorPixels = [](const std::vector<QRgb> &buffer) {
        return std::count_if(buffer.begin(), buffer.end(), [](QRgb p) { return p != 0xffffffff; });
    };
    std::printf("floors' dots in their buffers: %td and %td pixels\n", floorPixels(bare), floorPixels(bareForTable));
    const QImage drawn = controlsOf(form4).surface->drawing();
    const QRgb background = controlsOf(form4).surface->backgroundColor().rgb();
    long long figurePixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            figurePixels += drawn.pixel(x, y) != background;
    std::printf("figure's dots and lines in its image: %lld pixels\n", figurePixels);
    resetScreens();
    return 0;
}
