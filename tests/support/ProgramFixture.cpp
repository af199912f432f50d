/*
 * Gives each widget test a clean program and drives its screens. begin() and end() bracket a test:
 * both reset the screens, and the sinks set in between capture the fixture, so end() has to take
 * them away before it goes.
 */
#include "tests/support/ProgramFixture.h"

#include "app/shell/Message.h"
#include "app/shell/Registry.h"
#include "app/shell/Screen.h"
#include "app/startup/Startup.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWidget>

void ProgramFixture::begin()
{
    resetScreens();
    messages.clear();
    exits = 0;
    setMessageSink([this](const QString &text) { messages << text; });
    setProgramExit([this] { ++exits; });
}

void ProgramFixture::end()
{
    resetScreens();
    setMessageSink({});
    setProgramExit({});
}

Screen &ProgramFixture::show(ScreenId id)
{
    ShowScreen(id);
    Screen &shown = screen(id);
    if (!QTest::qWaitForWindowExposed(&shown))
        qFatal("the screen's window was never exposed");
    // Delivers what the expose left queued, so that the caller finds a settled screen.
    QCoreApplication::processEvents();
    return shown;
}

// Reports the focus change directly, then waits out the hold, since a switch counts only once it
// has lasted.
void ProgramFixture::switchTo(QWindow *window)
{
    focusWindowChanged(window);
    if (!QTest::qWaitFor([] { return !switchHeld(); }))
        qFatal("a switch to a screen never counted");
}

Screen &ProgramFixture::screen(ScreenId id)
{
    return screenOf(id);
}

void ProgramTest::initTestCase()
{
    setupTestAppearance();
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
}

void ProgramTest::init()
{
    fixture.begin();
}

void ProgramTest::cleanup()
{
    fixture.end();
}

QList<QWidget *> tabWalk(int presses)
{
    QList<QWidget *> seen;
    for (int i = 0; i < presses; ++i) {
        // The focus is asked for anew at each press, because the press before moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget();
    }
    return seen;
}

namespace {
// The offscreen platform cannot raise a window; saying so for every ShowScreen is noise.
QtMessageHandler originalHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text != QLatin1String("This plugin does not support raise()"))
        originalHandler(type, context, text);
}
} // namespace

// Call it once: a second call would make quietHandler() its own original handler, and it would
// recurse.
void setupTestAppearance()
{
    originalHandler = qInstallMessageHandler(quietHandler);
    prepareScreens(*qApp);
    trackActivation(*qApp);
}
