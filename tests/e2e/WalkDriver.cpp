/*
 * Maps a screen to its window title and design size by the enum's position: Form1 is 0 and gives
 * "Form1", so the array must keep the enum's order.
 */
#include "tests/e2e/WalkDriver.h"

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"

#include <array>

QString titleOf(WalkDriver::Screen screen)
{
    return QStringLiteral("Form%1").arg(int(screen) + 1);
}

QSize designedTwips(WalkDriver::Screen screen)
{
    static constexpr std::array<QSize, 4> designed{Form1Layout::kInner, Form2Layout::kInner, Form3Layout::kInner,
                                                   Form4Layout::kInner};
    return designed[size_t(screen)];
}
