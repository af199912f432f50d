// The Windows release's toro.exe under Wine, in a real X server with a window
// manager, walked through as a person would: clicks at the places the screens
// give their controls, typing, screenshots; after each button, the screen it
// shows is the one in front. The steps every platform's walk makes are
// WalkSteps'; these are Windows' own.

#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/Walk.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/support/Pixels.h"
#include "tests/windows/WineDriver.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace Walk;
using Screen = WalkDriver::Screen;

namespace {

// A fresh Wine prefix for each row: Wine takes the Windows user's locale from
// the Unix one when it makes the prefix. Its server, and any process left in
// it, end with it.
struct WalkPrefix
{
    QTemporaryDir folder{QDir::current().absoluteFilePath(QStringLiteral("wine-walk-XXXXXX"))};
    QString variable() const { return QStringLiteral("WINEPREFIX=") + folder.path(); }
    // Made, with Wine's own faces in its Fonts folder as Windows has its own
    // there, MS Sans Serif as a bitmap face among them: Debian's Wine leaves
    // them out of a prefix it makes (fonts-wine). The prefix's own processes,
    // its desktop among them, live on in it and show on `display`.
    bool makeWithWineFonts(const QString &display) const
    {
        QProcess boot;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), folder.path());
        environment.insert(QStringLiteral("DISPLAY"), display);
        boot.setProcessEnvironment(environment);
        boot.start(QStringLiteral("wineboot"), {QStringLiteral("--init")});
        if (!boot.waitForFinished(120000) || boot.exitCode() != 0) {
            qWarning("wineboot did not make the prefix in two minutes");
            return false;
        }
        const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
        const QStringList faces = wineFonts.entryList({QStringLiteral("*.fon"), QStringLiteral("*.ttf")});
        const QDir fonts(folder.filePath(QStringLiteral("drive_c/windows/Fonts")));
        if (!faces.contains(QStringLiteral("sserife.fon")) || !fonts.exists()) {
            qWarning("no Wine faces in %s (fonts-wine) or no Fonts folder in the prefix", qPrintable(wineFonts.path()));
            return false;
        }
        return std::all_of(faces.begin(), faces.end(),
                           [&](const QString &face) { return QFile::copy(wineFonts.filePath(face), fonts.filePath(face)); });
    }
    ~WalkPrefix()
    {
        QProcess server;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), folder.path());
        server.setProcessEnvironment(environment);
        server.start(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
        server.waitForFinished();
        server.start(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
        server.waitForFinished();
    }
};

} // namespace

class WindowsWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();

private:
    // One of this walk's own steps, to run among the shared ones.
    WalkSteps::Step own(void (WindowsWalkTest::*step)())
    {
        return [this, step](WalkSteps &) { (this->*step)(); };
    }

    // The steps of Windows alone, each starting where the one before left the program.
    void secondStartBringsBack();
    void form2TitleAsOnLinux();
    void form2KliccareKeepsItsColour();
    void form4SwitchDrawsNothing();
    void form3ClosedByAltF4DrawsNothing();
    void form3ReopensWhereItWas();

    // Whether the plot screen's drawing stays blank on several looks, its
    // right half, where the axes and the figure would be.
    bool staysBlank(const QString &after);
    QPoint centre(const QRect &inner, const QRect &twips) const { return centreOf(inner, twips); }

    QString name;
    QStringList environment;
    Desktop *desktop = nullptr;
    QProcess *program = nullptr;
    WineDriver *driver = nullptr;
    WalkSteps *steps = nullptr;
};

void WindowsWalkTest::walk_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("incrText");
    QTest::newRow("italian") << "it_IT.UTF-8" << "0,81";
    QTest::newRow("C") << "C" << "0.81";
}

void WindowsWalkTest::walk()
{
    QFETCH(QString, locale);
    QFETCH(QString, incrText);
    name = QString::fromLatin1(QTest::currentDataTag());
    const WalkPrefix prefix;
    QVERIFY(prefix.folder.isValid());
    Desktop screen;
    desktop = &screen;
    QVERIFY2(screen.isReady(), "no X server with a window manager could be started");
    QVERIFY(prefix.makeWithWineFonts(screen.display()));
    environment = QStringList{QStringLiteral("LC_ALL=") + locale, prefix.variable()};
    QProcess &started = screen.launch(QStringLiteral("wine"), {QStringLiteral(TORO_WINDOWS_PROGRAM)}, environment);
    program = &started;
    WineDriver wine(screen, started, QStringLiteral("windows-") + name);
    driver = &wine;
    WalkSteps walk(wine, incrText);
    steps = &walk;

    // The keyboard focus marked on each control in turn as Tab moves it, on
    // every screen. After "Cancella e riprendi" comes the bad q, so that the
    // plot screen is seen to draw nothing on its cleared drawing; the cyan
    // figure comes last, from a Form3 opened anew.
    walk.run({&WalkSteps::form1Legible, &WalkSteps::form1FocusIsMarked, own(&WindowsWalkTest::secondStartBringsBack),
              &WalkSteps::form1Avanti, &WalkSteps::form2Opens, own(&WindowsWalkTest::form2TitleAsOnLinux),
              own(&WindowsWalkTest::form2KliccareKeepsItsColour), &WalkSteps::form2FocusIsMarked,
              &WalkSteps::form2OkAloneShowsTheMessage, &WalkSteps::form2CalibratesTo081, &WalkSteps::form2CopiesItsValue,
              &WalkSteps::form3Opens, &WalkSteps::form3FocusIsMarked, &WalkSteps::form4DrawsTheBlueFigure,
              &WalkSteps::form4FocusIsMarked, &WalkSteps::form4RiprendiBringsForm3, &WalkSteps::form4DrawsGreenOverIt,
              &WalkSteps::form4CancellaBringsForm3, &WalkSteps::form3BadValueTurnsItsFieldRed,
              own(&WindowsWalkTest::form4SwitchDrawsNothing), own(&WindowsWalkTest::form3ClosedByAltF4DrawsNothing),
              own(&WindowsWalkTest::form3ReopensWhereItWas), &WalkSteps::form4DrawsCyanAlone, &WalkSteps::form4Esci});
}

// A second start brings back the first copy's minimised Form1, in front, and ends at once.
void WindowsWalkTest::secondStartBringsBack()
{
    const qulonglong form1 = driver->windowOf(Screen::Form1);
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(form1)});
    QProcess second;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &pair : environment)
        variables.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    variables.insert(QStringLiteral("DISPLAY"), desktop->display());
    second.setProcessEnvironment(variables);
    second.start(QStringLiteral("wine"), {QStringLiteral(TORO_WINDOWS_PROGRAM)});
    if (!Desktop::endsCleanly(second, 60000)) {
        Desktop::end(second);
        QFAIL("the second start did not end with status 0 within a minute");
    }
    QVERIFY2(desktop->run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                      QStringLiteral("--name"), QStringLiteral("^Form1$")})
                     .trimmed() == QByteArray::number(form1),
             "Form1 is not the first copy's alone");
    QVERIFY(!driver->inFront(Screen::Form1).isEmpty());
    QCOMPARE(driver->windowOf(Screen::Form1), form1);
}

// The design face stands for a face of its metrics on Windows as on Linux:
// a caption takes the width it was laid out for, and wraps where it did.
void WindowsWalkTest::form2TitleAsOnLinux()
{
    const QRect inner2 = steps->inner2;
    const int onLinux = form2TitleWidthOnLinux();
    if (!driver->waitFor([&](const QImage &shot) { return std::abs(form2TitleWidth(shot, inner2) - onLinux) <= 2; },
                         QStringLiteral("Form2's title %1 px wide, as on Linux").arg(onLinux)))
        QFAIL(qPrintable(QStringLiteral("Form2's title is %1 px wide")
                             .arg(form2TitleWidth(desktop->lastScreenshot(), inner2))));
}

// The orange KLICCARE button keeps its colour.
void WindowsWalkTest::form2KliccareKeepsItsColour()
{
    const QColor kliccare =
        desktop->screenshot().pixel(at(steps->inner2, Form2Layout::Command2.bottomLeft() + QPoint(90, -90)));
    QVERIFY2(std::abs(kliccare.hsvHue() - QColor(255, 192, 128).hsvHue()) <= 5 && kliccare.hsvSaturation() > 60,
             qPrintable(kliccare.name()));
}

bool WindowsWalkTest::staysBlank(const QString &after)
{
    const QRect inner4 = steps->inner4;
    const QRect rightHalf(inner4.center().x(), inner4.top(), inner4.right() - inner4.center().x(), inner4.height());
    const auto blank = [&](const QImage &shot) {
        return countPixels(shot, shot.pixel(rightHalf.topRight()), rightHalf) == rightHalf.width() * rightHalf.height();
    };
    if (!driver->waitFor(blank, QStringLiteral("the plot screen's cleared drawing ") + after))
        return false;
    for (int look = 0; look < 4; ++look)
        if (!blank(desktop->screenshot())) {
            qWarning("the plot screen drew %s", qPrintable(after));
            return false;
        }
    return true;
}

// Switching to the plot screen after the stopped AVANTI activates it, which
// then draws nothing on its cleared drawing, not even the axes it draws
// before a figure: once it is in front, several looks show it blank.
void WindowsWalkTest::form4SwitchDrawsNothing()
{
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                             QString::number(driver->windowOf(Screen::Form4))});
    QVERIFY(!driver->inFront(Screen::Form4).isEmpty());
    QVERIFY(staysBlank(QStringLiteral("after the stopped AVANTI")));
    QCOMPARE(program->state(), QProcess::Running);
}

// Form3 closed through its frame (Alt+F4), as a Windows user closes a window:
// the plot screen is in front again and, with q rejected, draws nothing.
void WindowsWalkTest::form3ClosedByAltF4DrawsNothing()
{
    desktop->click(centre(steps->inner4, Form4Layout::Command1));
    QVERIFY(!driver->inFront(Screen::Form3).isEmpty());
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                             QString::number(driver->windowOf(Screen::Form3))});
    desktop->key(QStringLiteral("alt+F4"));
    QVERIFY(desktop->waitUntil([&] { return !desktop->windowExists(QStringLiteral("Form3")); },
                               QStringLiteral("Form3 closed by Alt+F4"), 5000));
    QVERIFY(!driver->inFront(Screen::Form4).isEmpty());
    QVERIFY(staysBlank(QStringLiteral("after Form3 closed")));
}

// RIPRENDI opens Form3 anew, in front, where it was; q 10 again, for the
// cyan figure AVANTI draws next.
void WindowsWalkTest::form3ReopensWhereItWas()
{
    const QRect inner3 = steps->inner3;
    desktop->click(centre(steps->inner4, Form4Layout::Command1));
    QVERIFY(!driver->inFront(Screen::Form3).isEmpty());
    QVERIFY(driver->waitFor(form3InFront(inner3), QStringLiteral("the reopened Form3 in front")));
    QCOMPARE(desktop->geometry(driver->windowOf(Screen::Form3)), inner3);
    desktop->click(centre(inner3, Form3Layout::Text1));
    desktop->key(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("10"));
}

// A Gui application, for the faces the Linux program draws in.
QTEST_MAIN(WindowsWalkTest)
#include "test_walk_windows.moc"
