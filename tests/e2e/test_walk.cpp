// The built program in a real X server, walked through as a person would:
// clicks at the places the screens give their controls, typing, screenshots.
// The steps every platform's walk makes are WalkSteps'; these are the X11 desktop's own.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/DesktopDriver.h"
#include "tests/e2e/Walk.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/support/Pixels.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace Walk;

class WalkTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void walk_data();
    void walk();
    void closedDescriptor_data();
    void closedDescriptor();

private:
    // A desktop under the window manager, and the program started on it by `command`.
    void start(const QString &windowManager, const QStringList &environment, const QString &command,
               const QStringList &arguments, const QString &incrText = {});
    // One of this walk's own steps, to run among the shared ones.
    WalkSteps::Step own(void (WalkTest::*step)())
    {
        return [this, step](WalkSteps &) { (this->*step)(); };
    }
    // A step that keeps, with TORO_SCREENSHOTS naming a folder, a picture of a
    // screen's inner area as it is now, for the README.
    WalkSteps::Step keep(QRect WalkSteps::*inner, const QString &screen);

    // The steps of this desktop alone, each starting where the one before left the program.
    void form1CarriesIconAndClass();
    void form4CopiesTheDrawing();
    void form3DestroyedReopensOnRiprendi();
    void form4SwitchDrawsNothingNew();

    QString name;
    std::unique_ptr<Desktop> desktop;
    QProcess *program = nullptr;
    std::unique_ptr<DesktopDriver> driver;
    std::unique_ptr<WalkSteps> steps;
};

void WalkTest::cleanup()
{
    // Ends the program and the X server whether the test passed or not.
    steps.reset();
    driver.reset();
    program = nullptr;
    desktop.reset();
}

void WalkTest::start(const QString &windowManager, const QStringList &environment, const QString &command,
                     const QStringList &arguments, const QString &incrText)
{
    name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    desktop = std::make_unique<Desktop>(Desktop::Session::X11, windowManager);
    QVERIFY2(desktop->isReady(), "no X server with a window manager could be started");
    // Without XDG_RUNTIME_DIR Qt warns at start, so a closed standard error is written to at once.
    program = &desktop->launch(command, arguments, QStringList{QStringLiteral("XDG_RUNTIME_DIR=")} + environment);
    driver = std::make_unique<DesktopDriver>(*desktop, *program, name);
    steps = std::make_unique<WalkSteps>(*driver, incrText);
}

WalkSteps::Step WalkTest::keep(QRect WalkSteps::*inner, const QString &screen)
{
    return [this, inner, screen](WalkSteps &walk) {
        const QString folder = qEnvironmentVariable("TORO_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(desktop->screenshot().copy(walk.*inner).save(QDir(folder).filePath(screen + QStringLiteral(".png"))));
    };
}

void WalkTest::walk_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("incrText");
    QTest::addColumn<QStringList>("theme");
    QTest::addColumn<QString>("windowManager");
    const QStringList dark{QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3"), QStringLiteral("GTK_THEME=Adwaita:dark")};
    const QString openbox = QStringLiteral("openbox");
    QTest::newRow("italian") << "it_IT.UTF-8" << "0,81" << QStringList() << openbox;
    QTest::newRow("C") << "C" << "0.81" << QStringList() << openbox;
    QTest::newRow("dark theme") << "it_IT.UTF-8" << "0,81" << dark << openbox;
    // These two map a window at its restored size and maximise it a moment later.
    QTest::newRow("kwin_x11") << "it_IT.UTF-8" << "0,81" << QStringList() << QStringLiteral("kwin_x11");
    QTest::newRow("fluxbox") << "it_IT.UTF-8" << "0,81" << QStringList() << QStringLiteral("fluxbox");
}

void WalkTest::walk()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, theme);
    QFETCH(QString, windowManager);
    QFETCH(QString, incrText);
    start(windowManager, QStringList{QStringLiteral("LC_ALL=") + locale} + theme, QStringLiteral(TORO_PROGRAM), {},
          incrText);
    if (QTest::currentTestFailed())
        return;
    steps->run({&WalkSteps::form1Legible, keep(&WalkSteps::inner1, QStringLiteral("form1")),
                &WalkSteps::form1FocusIsMarked, own(&WalkTest::form1CarriesIconAndClass), &WalkSteps::form1Avanti,
                &WalkSteps::form2Opens, &WalkSteps::form2FocusIsMarked, &WalkSteps::form2OkAloneShowsTheMessage,
                &WalkSteps::form2CalibratesTo081, keep(&WalkSteps::inner2, QStringLiteral("form2")),
                &WalkSteps::form2CopiesItsValue, &WalkSteps::form3Opens, keep(&WalkSteps::inner3, QStringLiteral("form3")),
                &WalkSteps::form3FocusIsMarked, &WalkSteps::form4DrawsTheBlueFigure, own(&WalkTest::form4CopiesTheDrawing),
                &WalkSteps::form4FocusIsMarked, &WalkSteps::form4RiprendiBringsForm3, &WalkSteps::form4DrawsGreenOverIt,
                keep(&WalkSteps::inner4, QStringLiteral("form4")), &WalkSteps::form4CancellaBringsForm3,
                &WalkSteps::form4DrawsCyanAlone, own(&WalkTest::form3DestroyedReopensOnRiprendi),
                &WalkSteps::form3BadValueTurnsItsFieldRed, own(&WalkTest::form4SwitchDrawsNothingNew),
                &WalkSteps::form4Esci});
}

void WalkTest::closedDescriptor_data()
{
    // Started with one of the standard descriptors closed, as `toro 2>&-` does.
    QTest::addColumn<int>("descriptor");
    QTest::newRow("stdin closed") << 0;
    QTest::newRow("stdout closed") << 1;
    QTest::newRow("stderr closed") << 2;
}

void WalkTest::closedDescriptor()
{
    QFETCH(int, descriptor);
    start(QStringLiteral("openbox"), {QStringLiteral("LC_ALL=it_IT.UTF-8")}, QStringLiteral("/bin/sh"),
          {QStringLiteral("-c"), QStringLiteral("exec \"$0\" %1>&-").arg(descriptor), QStringLiteral(TORO_PROGRAM)});
    if (QTest::currentTestFailed())
        return;
    // Qt writes at start and the program at its end: both with the descriptor gone.
    steps->run({&WalkSteps::form1Legible, &WalkSteps::form1Avanti, &WalkSteps::form2Opens, &WalkSteps::form2Esci});
}

// The icon for the task bar, and the class the menu entry names.
void WalkTest::form1CarriesIconAndClass()
{
    const QByteArray properties = desktop->run(
        QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(driver->windowOf(WalkDriver::Screen::Form1)),
                                  QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_ICON")});
    QFile entry(QStringLiteral(TORO_DESKTOP_FILE));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("\nStartupWMClass=toro\n"));
    QVERIFY2(properties.contains("WM_CLASS(STRING) = \"toro\", \"toro\""), properties.left(200).constData());
    QVERIFY(properties.contains("Icon (16 x 16)") && properties.contains("Icon (128 x 128)"));
}

// Ctrl+C puts the drawing on the clipboard, as large as the area, with the
// same blue dots as the screen shows.
void WalkTest::form4CopiesTheDrawing()
{
    const QRect inner4 = steps->inner4;
    const QImage shown = desktop->screenshot();
    desktop->key(QStringLiteral("ctrl+c"));
    const QImage copied =
        QImage::fromData(desktop->run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                                QStringLiteral("clipboard"), QStringLiteral("-t"),
                                                                QStringLiteral("image/png")}),
                         "PNG")
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), inner4.size());
    QCOMPARE(countPixels(copied, kBlue), countPixels(shown, kBlue, inner4));
}

// Form3's window destroyed by another program: RIPRENDI opens it in a new one,
// where the old one stood.
void WalkTest::form3DestroyedReopensOnRiprendi()
{
    const qulonglong form3 = driver->windowOf(WalkDriver::Screen::Form3);
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(form3)});
    QVERIFY(desktop->windowGone(form3));
    desktop->click(centreOf(steps->inner4, Form4Layout::Command1));
    const qulonglong newForm3 = desktop->window(QStringLiteral("Form3"));
    QVERIFY(newForm3 && newForm3 != form3);
    QVERIFY(driver->waitFor(form3InFront(steps->inner3), QStringLiteral("the new Form3 in front")));
    QCOMPARE(desktop->geometry(newForm3), steps->inner3);
}

// Switching to the plot screen after the stopped AVANTI draws nothing new: the
// cyan figure alone once the plot screen is in front, and still on the next look.
void WalkTest::form4SwitchDrawsNothingNew()
{
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                             QString::number(driver->windowOf(WalkDriver::Screen::Form4))});
    const QRect plot = steps->inner4;
    const Condition unchanged = [plot](const QImage &shot) {
        return figureIn(plot, kCyan)(shot) && countPixels(shot, kRed, plot) == 0;
    };
    QVERIFY(driver->waitFor(unchanged, QStringLiteral("the plot screen in front")));
    QVERIFY(unchanged(desktop->screenshot()));
    QCOMPARE(program->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WalkTest)
#include "test_walk.moc"
