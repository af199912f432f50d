#pragma once

#include "app/shell/Registry.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class QWindow;
class Screen;

// A fresh program state for a test: no screens, messages collected instead of
// shown, and EndProgram recorded instead of quitting the test.
class ProgramFixture
{
public:
    void begin();
    void end();

    QStringList messages;
    int exits = 0;

    // ShowScreen, then wait until the window is exposed and its activation has run.
    Screen &show(ScreenId id);
    template <typename Form>
    Form &show()
    {
        return static_cast<Form &>(show(Form::kId));
    }

    // The user's move of the focus to `window`, once it has counted.
    void switchTo(QWindow *window);

    // The screen as the registry holds it, created without opening its window.
    Screen &screen(ScreenId id);
    template <typename Form>
    Form &screen()
    {
        return screenOf<Form>();
    }
};

// The base of the widget tests: the program's appearance and the Italian
// locale once per test program, a fresh fixture for every test function.
class ProgramTest : public QObject
{
    Q_OBJECT
protected:
    ProgramFixture fixture;

protected slots:
    void initTestCase();
    void init();
    void cleanup();
};

// The widgets that hold the keyboard focus after each of `presses` Tab keys.
QList<QWidget *> tabWalk(int presses);

// Once per test program, what start-up does but open a screen: the screens'
// table handed to the shell, the program's appearance (style, palette, fonts,
// Qt's Italian texts) and the activation tracking; and it silences the
// offscreen platform's warning that it cannot raise a window.
void setupTestAppearance();
