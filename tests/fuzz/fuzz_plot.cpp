// The plot screen's activation under arbitrary parameters, Incr and colour counter:
// it returns (within libFuzzer's time-out), draws only inside its area, and steps
// the counter by one in 16 bits or leaves it alone.

#include "app/shell/Registry.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"
#include "surface/DrawingSurface.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Inside.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

Form4 *plot = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static char name[] = "fuzz_plot";
    QApplication *app = startOffscreenApplication(name);
    plot = &screenOf<Form4>();
    plot->open();
    plot->showNormal();
    plot->resize(240, 180); // smaller than the image, so drawing past the area would show
    QCoreApplication::processEvents();
    // The screens, then the application, go before Qt's globals do.
    static QApplication *application = app;
    std::atexit([] {
        resetScreens();
        delete application;
    });
    return 0;
}

// Input: one byte of flags (bits 0-4: that parameter is a rejected entry; bit 5:
// Incr never set), seven doubles (q, m, p, alfa, beta, Incr, spare) and the counter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t bytes[1 + 7 * sizeof(double) + sizeof(int16_t)] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    const uint8_t flags = bytes[0];
    double values[7];
    std::memcpy(values, bytes + 1, sizeof values);
    int16_t counter;
    std::memcpy(&counter, bytes + 1 + sizeof values, sizeof counter);

    auto &form3 = screenOf<Form3>();
    TaggedValue *parameters[] = {&valuesOf(form3).PQ, &valuesOf(form3).PM, &valuesOf(form3).PP, &valuesOf(form3).AA, &valuesOf(form3).AB};
    for (int i = 0; i < 5; ++i)
        *parameters[i] = (flags >> i & 1) ? TaggedValue::emptyText() : TaggedValue(values[i]);
    valuesOf(screenOf<Form2>()).Incr = (flags & 32) ? TaggedValue() : TaggedValue(values[5]);
    valuesOf(form3).Miocolor = counter;

    controlsOf(*plot).surface->ClearSurface();
    plot->Form_Activate();

    check(valuesOf(form3).Miocolor == counter || valuesOf(form3).Miocolor == static_cast<int16_t>(counter + 1));
    const QImage image = controlsOf(*plot).surface->image();
    const QSize area = controlsOf(*plot).surface->size() * controlsOf(*plot).surface->devicePixelRatioF();
    const QRgb background = controlsOf(*plot).surface->backgroundColor().rgb();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = y < area.height() ? area.width() : 0; x < image.width(); ++x)
            check(line[x] == background);
    }
    return 0;
}
