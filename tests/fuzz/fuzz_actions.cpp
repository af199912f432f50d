// What a user does, in any order: the input is a sequence of actions on the real
// screens (button clicks, closes through the frame, windows destroyed by another
// program, focus switches, resizes, field texts, scroll-bar steps, keys,
// minimising), with the events they queue delivered where the input says, so
// that an action can come before the last one's events. While a message box is
// up, the actions that follow are those still possible then: its OK, its window
// or a screen's destroyed, minimising, focus switches, delivering events.
// The sanitizers catch a handler that runs on deleted controls; the program's
// state must stay whole: an open screen has its controls, and the colour
// counter stays in its range.

#include "app/shell/Message.h"
#include "app/shell/Registry.h"
#include "app/shell/Screen.h"
#include "app/startup/DestroyedWindows.h"
#include "parameters/Form3.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/DestroyNotify.h"
#include "tests/support/Inside.h"
#include "tests/support/ScreenControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::array kScreens{ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form4};

// A window of another kind, as a message box is: switching to it activates nothing.
QWidget *outsider = nullptr;

// The input being run, pair by pair: at most 64 actions, none after the end.
const uint8_t *input = nullptr;
size_t inputSize = 0, inputAt = 0;

bool nextAction(uint8_t &kind, uint8_t &arg)
{
    if (inputAt + 1 >= inputSize || inputAt >= 128 || programEnded())
        return false;
    kind = input[inputAt];
    arg = input[inputAt + 1];
    inputAt += 2;
    return true;
}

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

void switchFocus(uint8_t arg)
{
    if (Screen *screen = openScreen(arg); screen && !(arg & 4))
        screen->activateWindow();
    else if (arg & 4)
        outsider->activateWindow();
}

void minimise(uint8_t arg)
{
    if (Screen *screen = openScreen(arg))
        (arg & 4) ? screen->showMinimized() : screen->showNormal();
}

void checkState()
{
    for (uint8_t pick = 0; pick < kScreens.size(); ++pick)
        if (Screen *screen = openScreen(pick))
            check(showsItsControls(*screen));
    if (isScreenCreated(ScreenId::Form3)) {
        const int16_t counter = valuesOf(screenOf<Form3>()).Miocolor;
        check(counter >= 0 && counter <= 7); // 0 to 6 on Form3, one more after a figure
    }
}

// While a message box is up, inside its own event loop: the actions that
// follow act on what can still be acted on. An input that ends first closes
// the box through its OK.
void actWhileBoxIsUp()
{
    while (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        uint8_t kind = 0, arg = 0;
        if (!nextAction(kind, arg) || kind % 6 == 0) {
            box->done(QMessageBox::Ok);
            return;
        }
        switch (kind % 6) {
        case 1:
            destroyNotify(box);
            settle();
            break;
        case 2:
            if (Screen *screen = openScreen(arg))
                destroyNotify(screen);
            break;
        case 3:
            minimise(arg);
            break;
        case 4:
            switchFocus(arg);
            break;
        case 5:
            settle();
            break;
        }
        checkState();
    }
}

// Starts the actions on a message box the moment one shows.
class BoxWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            QTimer::singleShot(0, &actWhileBoxIsUp);
        return false;
    }
};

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
            (arg & 8) ? destroyNotify(screen) : void(screen->close());
        break;
    case 2:
        switchFocus(arg);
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
        minimise(arg);
        break;
    case 8:
        settle();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static char name[] = "fuzz_actions";
    QApplication *app = startOffscreenApplication(name);
    trackActivation(*app);
    watchDestroyedWindows(*app);
    static BoxWatcher boxes;
    app->installEventFilter(&boxes);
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
// the events still queued are delivered at the end. The actions run inside an
// event loop, as the program's handlers do, so that a message box's loop is
// one nested in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetScreens();
    ShowScreen(ScreenId::Form1);
    settle();
    input = data;
    inputSize = size;
    inputAt = 0;
    QEventLoop program;
    QTimer::singleShot(0, &program, [&program] {
        uint8_t kind = 0, arg = 0;
        while (nextAction(kind, arg)) {
            act(kind, arg);
            checkState();
        }
        program.quit();
    });
    program.exec();
    settle();
    checkState();
    return 0;
}
