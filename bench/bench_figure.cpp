// One whole figure of the plot screen (set-up, reference lines, 10,658 dots on a
// 1920 x 1080 surface) against the same dots drawn with QPainter::drawPoints,
// measured side by side in one run. Prints the medians and their ratio.

#include "app/Appearance.h"
#include "app/Screens.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "surface/DrawingSurface.h"
#include "surface/PaletteColor.h"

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
            const double f = static_cast<float>(form.P1 * phi), t = static_cast<float>(form.P1 * theta);
            const double r = 10 * std::cos(t) + 20;
            const double x = r * std::cos(f), y = r * std::sin(f), z = 4 * std::sin(t);
            const double m = -x * form.CA + y * form.CB;
            for (double n : {(x * form.SA + y * form.SB - z) * incr, (x * form.SA + y * form.SB + z) * incr})
                dots.emplace_back(float(form.CX + m) * perUnitX, float(form.CY + n) * perUnitY);
        }
    return dots;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setupAppearance(app);

    auto &form2 = static_cast<Form2 &>(screenOf(ScreenId::Form2));
    form2.Incr = 0.81;
    auto &form3 = static_cast<Form3 &>(screenOf(ScreenId::Form3));
    form3.PQ = 10.0;
    form3.PM = 4.0;
    form3.PP = 20.0;
    form3.AA = 45.0;
    form3.AB = 45.0;
    auto &form4 = static_cast<Form4 &>(screenOf(ScreenId::Form4));
    form4.open();
    form4.showNormal();
    form4.resize(1920, 1080);
    QCoreApplication::processEvents();
    form4.Form_Activate();

    const QPointF unit = form4.Surface->deviceOf(1, 1);
    const std::vector<QPointF> dots = figureDots(form4, unit.x(), unit.y());
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);

    const int rounds = 300;
    std::vector<double> figure, painter;
    for (int i = 0; i < rounds; ++i) {
        figure.push_back(timeMs([&] { form4.Form_Activate(); }));
        painter.push_back(timeMs([&] { drawWithPainter(image, dots); }));
    }
    const double ours = medianMs(figure), theirs = medianMs(painter);
    std::printf("dots per figure: %zu\n", dots.size());
    std::printf("figure (set-up, lines, dots into the image): median %.3f ms\n", ours);
    std::printf("same dots with QPainter::drawPoints:          median %.3f ms\n", theirs);
    std::printf("ratio: %.1fx faster than QPainter::drawPoints\n", theirs / ours);
    resetScreens();
    return 0;
}
