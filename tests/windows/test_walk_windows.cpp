// The Windows release's toro.exe under Wine, in a real X server with a window
// manager, walked through as a person would: clicks at the places the screens
// give their controls, typing, screenshots; after each button, the screen it
// shows is the one in front.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdlib>

using namespace Walk;

namespace {

// Twice the distance from the area's top to the first row that is black across
// nearly all its width (the horizontal axis); 0 if there is none.
int drawnHeight(const QImage &shot, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (countPixels(shot, 0xff000000, QRect(area.left(), y, area.width(), 1)) > area.width() * 9 / 10)
            return 2 * (y - area.top()) + 1;
    return 0;
}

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
    bool waitFor(const Condition &holds, const QString &what)
    {
        // Wine draws a little later than a native program: ten seconds, not five.
        return desktop->waitFor(holds, what, QStringLiteral("walk-windows-%1-failed.png").arg(name), 10000);
    }
    // The screen's window once it is the front-most.
    qulonglong inFront(const QString &title);
    // Whether Form2's title shows as wide as on Linux.
    bool titleAsOnLinux(const QRect &inner2);
    // Whether a second start brings back the first copy's minimised Form1 and ends at once.
    bool secondStartBringsBack(qulonglong form1, const QStringList &environment);
    // The window's inner area once it is larger than designed: Wine may map a
    // maximised window before it is; an empty rectangle if it never is.
    QRect maximised(qulonglong window, QSize designTwips);
    // Whether Tab moves a visible mark round the window's controls, as Walk::focusShowsAsTabMoves.
    bool focusShows(const QRect &inner, const QList<QRect> &twipsOrder)
    {
        return focusShowsAsTabMoves([this](const Condition &holds, const QString &what) { return waitFor(holds, what); },
                                    [this] { desktop->key(QStringLiteral("Tab")); }, inner, twipsOrder);
    }
    QString name;
    Desktop *desktop = nullptr;
};

qulonglong WindowsWalkTest::inFront(const QString &title)
{
    // Wine 8 raises a window the program activates but does not ask the window
    // manager to focus it, so the window manager's stacking order tells what
    // is in front, not its active window.
    const qulonglong window = desktop->window(title);
    for (int tries = 0; window && tries < 50; ++tries) {
        const QByteArray stacking =
            desktop->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        if (stacking.trimmed().split(' ').last().toULongLong(nullptr, 16) == window)
            return window;
        QThread::msleep(100);
    }
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("walk-windows-%1-front.png").arg(name));
    desktop->screenshot().save(file);
    qWarning("%s is not in front; the screenshot is kept in %s", qPrintable(title), qPrintable(file));
    return 0;
}

bool WindowsWalkTest::titleAsOnLinux(const QRect &inner2)
{
    // The design face stands for a face of its metrics on Windows as on Linux:
    // a caption takes the width it was laid out for, and wraps where it did.
    const int onLinux = form2TitleWidthOnLinux();
    if (waitFor([&](const QImage &shot) { return std::abs(form2TitleWidth(shot, inner2) - onLinux) <= 2; },
                QStringLiteral("Form2's title %1 px wide, as on Linux").arg(onLinux)))
        return true;
    qWarning("Form2's title is %d px wide", form2TitleWidth(desktop->lastScreenshot(), inner2));
    return false;
}

bool WindowsWalkTest::secondStartBringsBack(qulonglong form1, const QStringList &environment)
{
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(form1)});
    QProcess second;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &pair : environment)
        variables.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    variables.insert(QStringLiteral("DISPLAY"), desktop->display());
    second.setProcessEnvironment(variables);
    second.start(QStringLiteral("wine"), {QStringLiteral(TORO_WINDOWS_PROGRAM)});
    if (!Desktop::endsCleanly(second, 60000)) {
        qWarning("the second start did not end with status 0 within a minute");
        Desktop::end(second);
        return false;
    }
    if (desktop->run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--name"), QStringLiteral("^Form1$")})
            .trimmed() != QByteArray::number(form1)) {
        qWarning("Form1 is not the first copy's alone");
        return false;
    }
    return inFront(QStringLiteral("Form1")) == form1;
}

QRect WindowsWalkTest::maximised(qulonglong window, QSize designTwips)
{
    return desktop->settledGeometry(window, [&](const QRect &inner) { return inner.width() > designTwips.width() / 15; });
}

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
    const QStringList environment{QStringLiteral("LC_ALL=") + locale, prefix.variable()};
    QProcess &program = screen.launch(QStringLiteral("wine"), {QStringLiteral(TORO_WINDOWS_PROGRAM)}, environment);

    // Form1: the document and AVANTI legible, then AVANTI.
    const qulonglong form1 = inFront(QStringLiteral("Form1"));
    QVERIFY(form1);
    const QRect inner1 =
        screen.settledGeometry(form1, [](const QRect &inner) { return inner.size() == Form1Layout::kInner / 15; });
    QVERIFY2(!inner1.isEmpty(), "Form1 at its designed size");
    QVERIFY(legible(screen, name, inner1, {Form1Layout::OLE1, Form1Layout::Command1}));
    // The keyboard focus marked on each control in turn as Tab moves it, on every screen.
    QVERIFY(focusShows(inner1, kForm1Focus));
    QVERIFY(secondStartBringsBack(form1, environment));
    // Back in front but not focused (Wine 8 leaves the window manager's focus
    // where it was): the user's first click on it only gives it the focus,
    // and nothing shows when it has; as a user would, the walk clicks AVANTI
    // again while no Form2 comes.
    const QPoint avanti1 = centreOf(inner1, Form1Layout::Command1);
    screen.click(avanti1);
    if (!screen.window(QStringLiteral("Form2"), 5000))
        screen.click(avanti1);

    // Form2 in front, the red circle at Incr 0.51, its controls legible; the
    // orange KLICCARE button keeps its colour.
    const qulonglong form2 = inFront(QStringLiteral("Form2"));
    QVERIFY(form2);
    const QRect inner2 = maximised(form2, Form2Layout::kInner);
    QVERIFY2(inner2.isValid(), "Form2 is shown maximised");
    // Wine sizes a maximised window's client area by its own frame, then by the
    // window manager's, a few pixels apart; the first drawing fills the first.
    // Its height is read from the horizontal axis, drawn halfway down it.
    QVERIFY(waitFor([&](const QImage &shot) { return drawnHeight(shot, inner2) > 0; }, QStringLiteral("the axes")));
    const QRect drawn2(inner2.topLeft(), QSize(inner2.width(), drawnHeight(screen.lastScreenshot(), inner2)));
    QVERIFY2(std::abs(drawn2.height() - inner2.height()) <= 4, qPrintable(QString::number(drawn2.height())));
    QVERIFY(waitFor(circleAt(drawn2, 0.51), QStringLiteral("the red circle at 0.51")));
    QVERIFY(titleAsOnLinux(inner2));
    QVERIFY(legible(screen, name, inner2,
                    {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command3}));
    const QColor kliccare = screen.lastScreenshot().pixel(at(inner2, Form2Layout::Command2.bottomLeft() + QPoint(90, -90)));
    QVERIFY2(std::abs(kliccare.hsvHue() - QColor(255, 192, 128).hsvHue()) <= 5 && kliccare.hsvSaturation() > 60,
             qPrintable(kliccare.name()));
    QVERIFY(focusShows(inner2, kForm2Focus));

    // OK straight away: the message box in front, legible, closed with its OK.
    const QPoint ok = centreOf(inner2, Form2Layout::Command1);
    screen.click(ok);
    const qulonglong box = inFront(QStringLiteral("Toro ellittico"));
    QVERIFY(box);
    QVERIFY(messageLegible(screen, name, box));
    QVERIFY(dismissMessage(screen));

    // Fourteen clicks on the bar's right arrow: 0.51 + 15 x 0.02, written in the locale's way.
    stepBarUp(screen, inner2, 14);
    QVERIFY(waitFor(circleAt(inner2, 0.81), QStringLiteral("the circle at 0.81")));
    screen.click(centreOf(inner2, Form2Layout::Text1));
    screen.key(QStringLiteral("ctrl+a"));
    screen.key(QStringLiteral("ctrl+c"));
    QString copied;
    QVERIFY(screen.waitUntil([&] {
        copied = QString::fromUtf8(screen.run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                                       QStringLiteral("clipboard")}));
        return copied == incrText;
    }, QStringLiteral("Incr on the clipboard as %1").arg(incrText), 5000));
    screen.click(ok);

    // Form3 in front with its defaults: AVANTI draws the first, blue figure on Form4, in front.
    const qulonglong form3 = inFront(QStringLiteral("Form3"));
    QVERIFY(form3);
    const QRect inner3 = maximised(form3, Form3Layout::kInner);
    QVERIFY2(inner3.isValid(), "Form3 is shown maximised");
    QVERIFY(legible(screen, name, inner3,
                    {Form3Layout::Text1, Form3Layout::Label2, Form3Layout::Label8.translated(Form3Layout::Frame1.topLeft()),
                     Form3Layout::Command2, Form3Layout::OLE1}));
    QVERIFY(focusShows(inner3, kForm3Focus));
    const QPoint avanti = centreOf(inner3, Form3Layout::Command2);
    const Condition form3Shown = form3InFront(inner3);
    screen.click(avanti);
    const qulonglong form4 = inFront(QStringLiteral("Form4"));
    QVERIFY(form4);
    const QRect inner4 = maximised(form4, Form4Layout::kInner);
    QVERIFY2(inner4.isValid(), "Form4 is shown maximised");
    // Drawn, like Form2's first circle, on the area Wine first gave the maximised window.
    const QRect drawn4(inner4.topLeft(), inner4.size() + QSize(0, drawn2.height() - inner2.height()));
    QVERIFY(waitFor(figureIn(drawn4, kBlue), QStringLiteral("the blue figure")));
    QVERIFY(legible(screen, name, inner4, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}));
    QVERIFY(focusShows(inner4, kForm4Focus));

    // RIPRENDI, AVANTI: the same figure again in green, over the blue.
    const QPoint riprendi = centreOf(inner4, Form4Layout::Command1);
    const QPoint cancella = centreOf(inner4, Form4Layout::Command2);
    screen.click(riprendi);
    QVERIFY(inFront(QStringLiteral("Form3")));
    QVERIFY(waitFor(form3Shown, QStringLiteral("Form3 in front")));
    screen.click(avanti);
    QVERIFY(inFront(QStringLiteral("Form4")));
    QVERIFY(waitFor(figureIn(inner4, kGreen), QStringLiteral("the green figure")));

    // "Cancella e riprendi" and a bad q: the message in front, and the field
    // emptied and red.
    screen.click(cancella);
    QVERIFY(inFront(QStringLiteral("Form3")));
    QVERIFY(waitFor(form3Shown, QStringLiteral("Form3 in front")));
    const QPoint q = centreOf(inner3, Form3Layout::Text1);
    screen.click(q);
    screen.key(QStringLiteral("ctrl+a"));
    screen.type(QStringLiteral("abc"));
    screen.click(avanti);
    QVERIFY(inFront(QStringLiteral("Toro ellittico")));
    screen.key(QStringLiteral("Return"));
    QVERIFY(waitFor([&](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                    QStringLiteral("the red q field")));

    // Switching to the plot screen after the stopped AVANTI activates it, which
    // then draws nothing on its cleared drawing, not even the axes it draws
    // before a figure: once it is in front, several looks show the drawing's
    // right half, where the axes and the figure would be, blank.
    screen.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(form4)});
    QVERIFY(inFront(QStringLiteral("Form4")));
    const QRect rightHalf(inner4.center().x(), inner4.top(), inner4.right() - inner4.center().x(), inner4.height());
    const auto staysBlank = [&](const QString &after) {
        const auto blank = [&](const QImage &shot) {
            return countPixels(shot, shot.pixel(rightHalf.topRight()), rightHalf) == rightHalf.width() * rightHalf.height();
        };
        if (!waitFor(blank, QStringLiteral("the plot screen's cleared drawing ") + after))
            return false;
        for (int look = 0; look < 4; ++look)
            if (!blank(screen.screenshot())) {
                qWarning("the plot screen drew %s", qPrintable(after));
                return false;
            }
        return true;
    };
    QVERIFY(staysBlank(QStringLiteral("after the stopped AVANTI")));
    QCOMPARE(program.state(), QProcess::Running);

    // Form3 closed through its frame (Alt+F4), as a Windows user closes a window:
    // the plot screen is in front again and, with q rejected, draws nothing.
    screen.click(riprendi);
    QVERIFY(inFront(QStringLiteral("Form3")));
    screen.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(form3)});
    screen.key(QStringLiteral("alt+F4"));
    QVERIFY(screen.waitUntil([&] { return !screen.windowExists(QStringLiteral("Form3")); },
                             QStringLiteral("Form3 closed by Alt+F4"), 5000));
    QVERIFY(inFront(QStringLiteral("Form4")));
    QVERIFY(staysBlank(QStringLiteral("after Form3 closed")));

    // RIPRENDI opens Form3 anew, in front, where it was; AVANTI with q 10: only
    // the new, cyan figure.
    screen.click(riprendi);
    const qulonglong newForm3 = inFront(QStringLiteral("Form3"));
    QVERIFY(newForm3);
    QVERIFY(waitFor(form3Shown, QStringLiteral("the reopened Form3 in front")));
    QCOMPARE(screen.geometry(newForm3), inner3);
    screen.click(q);
    screen.key(QStringLiteral("ctrl+a"));
    screen.type(QStringLiteral("10"));
    screen.click(avanti);
    QVERIFY(inFront(QStringLiteral("Form4")));
    QVERIFY(waitFor(
        [&](const QImage &shot) {
            return figureIn(inner4, kCyan)(shot) && countPixels(shot, kBlue, inner4) == 0 &&
                   countPixels(shot, kGreen, inner4) == 0;
        },
        QStringLiteral("the cyan figure alone")));

    // Its ESCI ends the program at once, with status 0.
    screen.click(centreOf(inner4, Form4Layout::Command3));
    QVERIFY(Desktop::endsCleanly(program, 5000));
}

// A Gui application, for the faces the Linux program draws in.
QTEST_MAIN(WindowsWalkTest)
#include "test_walk_windows.moc"
