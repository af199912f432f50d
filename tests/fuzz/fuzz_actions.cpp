// What a user does, in any order: the input is a sequence of actions on the real
// screens (button clicks, closes through the frame, focus switches, resizes,
// field texts, scroll-bar steps, keys), with the events they queue delivered
// where the input says, so that an action can come before the last one's events.
// The sanitizers catch a handler that runs on deleted controls; the program's
// state must stay whole: an open screen has its controls, and the colour
// counter stays in its range.

#include "app/Message.h"
#include "app/Screen.h"
#include "app/Registry.h"
#include "parameters/Form3.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::array kScreens{ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form4};

// A window of another kind, as a message box is: switching to it activates nothing.
QWidget *outsider = nullptr;

Screen *openScreen(uint8_t pick)
{
    const ScreenId id = kScreens[pick % kScreens.size()];
    if (!isScreenCreated(id) || !screenOf(id).isOpen())
        return nullptr;
    return &screenOf(id);
}

template <typename Control>
Control *controlOf(Screen *screen, uint8_t pick)
{
    if (!screen)
        return nullptr;
    const QList<Control *> controls = screen->findChildren<Control *>();
    return controls.isEmpty() ? nullptr : controls[pick % controls.size()];
}

const std::array<QString, 12> kTexts{
    QString(), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("-3,5"),
    QStringLiteral("abc"), QStringLiteral("1e308"), QStringLiteral("1e-320"), QStringLiteral("  2,5 "),
    QStringLiteral("&H7FFF"), QStringLiteral("1.5"), QString(40000, QLatin1Char('9'))};

constexpr std::array kScrollActions{QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                                    QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
                                    QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};

constexpr std::array kKeys{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
                           Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One action: its kind, and an argument byte saying on what.
void act(uint8_t kind, uint8_t arg)
{
    switch (kind % 9) {
    case 0:
        if (auto *button = controlOf<QAbstractButton>(openScreen(arg), arg >> 2))
            button->click();
        break;
    case 1:
        if (Screen *screen = openScreen(arg))
            screen->close();
        break;
    case 2:
        if (Screen *screen = openScreen(arg); screen && !(arg & 4))
            screen->activateWindow();
        else if (arg & 4)
            outsider->activateWindow();
        break;
    case 3:
        if (Screen *screen = openScreen(arg))
            screen->resize(1 + (arg >> 2 & 7) * 400, 1 + (arg >> 5) * 500);
        break;
    case 4:
        if (auto *field = controlOf<QLineEdit>(openScreen(2), arg))
            field->setText(kTexts[(arg >> 3) % kTexts.size()]);
        break;
    case 5:
        if (auto *bar = controlOf<QScrollBar>(openScreen(1), 0))
            bar->triggerAction(kScrollActions[arg % kScrollActions.size()]);
        break;
    case 6:
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, kKeys[arg % kKeys.size()]);
        break;
    case 7:
        if (Screen *screen = openScreen(arg))
            (arg & 4) ? screen->showMinimized() : screen->showNormal();
        break;
    case 8:
        settle();
        break;
    }
}

void checkState()
{
    for (uint8_t pick = 0; pick < kScreens.size(); ++pick)
        if (Screen *screen = openScreen(pick))
            check(!screen->findChildren<QWidget *>().isEmpty());
    if (isScreenCreated(ScreenId::Form3)) {
        const int16_t counter = screenOf<Form3>().Miocolor;
        check(counter >= 0 && counter <= 7); // 0 to 6 on Form3, one more after a figure
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static char name[] = "fuzz_actions";
    QApplication *app = startOffscreenApplication(name);
    trackActivation(*app);
    setMessageSink([](const QString &) {});
    setProgramExit([] {});
    // Qt's style caches the pictures of the controls it paints under names
    // that hold their palettes', and every run makes its palettes anew: Qt 6.4
    // keeps each name for good (even QPixmapCache::clear() leaves them), so
    // the fuzzer's memory would grow run after run. A real run has a handful.
    QPixmapCache::setCacheLimit(0);
    outsider = new QWidget;
    outsider->show();
    // Each screen once, so that Qt's globals their windows use are made before
    // the clean-up below is registered, and so are destroyed after it runs.
    for (ScreenId id : kScreens) {
        ShowScreen(id);
        settle();
    }
    resetScreens();
    // The screens, then the application, go before Qt's globals do.
    static QApplication *application = app;
    std::atexit([] {
        resetScreens();
        delete outsider;
        delete application;
    });
    return 0;
}

// Input: pairs of bytes, an action's kind and its argument, at most 64 of them;
// the events still queued are delivered at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetScreens();
    ShowScreen(ScreenId::Form1);
    settle();
    for (size_t at = 0; at + 1 < size && at < 128 && !programEnded(); at += 2) {
        act(data[at], data[at + 1]);
        checkState();
    }
    settle();
    checkState();
    return 0;
}
