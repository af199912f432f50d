// The one file that knows every screen: the shell reaches them through the
// table made here.
#include "app/startup/Screens.h"

#include "app/intro/Form1.h"
#include "app/shell/Registry.h"
#include "app/shell/ScreenTable.h"
#include "calibration/Form2.h"
#include "parameters/Form3.h"
#include "plot/Form4.h"

namespace {

std::unique_ptr<Screen> create(ScreenId id)
{
    // With no default case, the compiler can warn when a new ScreenId has no screen here.
    switch (id) {
    case ScreenId::Form1: return std::make_unique<Form1>();
    case ScreenId::Form2: return std::make_unique<Form2>();
    case ScreenId::Form3: return std::make_unique<Form3>();
    case ScreenId::Form4: return std::make_unique<Form4>();
    }
    // A value outside the enum is undefined behaviour, not a null screen.
    Q_UNREACHABLE();
}

} // namespace

const ScreenTable &programScreens()
{
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid. The lambdas capture nothing and call screenOf() each time they run, so building the
    // table touches no screen.
    static const ScreenTable table{
        .create = create,
        .incr = [] { return screenOf<Form2>().incr(); },
        .pq = [] { return screenOf<Form3>().pq(); },
        .pm = [] { return screenOf<Form3>().pm(); },
        .pp = [] { return screenOf<Form3>().pp(); },
        .aa = [] { return screenOf<Form3>().aa(); },
        .ab = [] { return screenOf<Form3>().ab(); },
        .miocolor = [] { return screenOf<Form3>().miocolor(); },
        .setMiocolor = [](int16_t value) { screenOf<Form3>().setMiocolor(value); },
    };
    return table;
}
