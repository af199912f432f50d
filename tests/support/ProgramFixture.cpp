#include "tests/support/ProgramFixture.h"

#include "app/Appearance.h"
#include "app/Message.h"
#include "app/Screen.h"

#include <QApplication>
#include <QTest>

ProgramFixture::ProgramFixture()
{
    resetScreens();
    setMessageSink([this](const QString &text) { messages << text; });
    setProgramExit([this] { ++exits; });
}

ProgramFixture::~ProgramFixture()
{
    resetScreens();
    setMessageSink({});
    setProgramExit({});
}

Screen &ProgramFixture::show(ScreenId id)
{
    ShowScreen(id);
    Screen &screen = screenOf(id);
    if (!QTest::qWaitForWindowExposed(&screen))
        qFatal("the screen's window was never exposed");
    QCoreApplication::processEvents();
    return screen;
}

void setupTestAppearance()
{
    setupAppearance(*qApp);
    trackActivation(*qApp);
}
