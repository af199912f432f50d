// The built program under the window managers people run, while another
// program (xdotool, wmctrl) minimises, destroys and resizes its windows.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Walk;

namespace {

// The program on a desktop of its own, walked to the parameter screen and the
// plot screen with the default figure.
struct Run
{
    explicit Run(const QString &windowManager) : desktop(Desktop::Session::X11, windowManager)
    {
        if (desktop.isReady())
            program = &desktop.launch(QStringLiteral(TORO_PROGRAM), {}, {QStringLiteral("LC_ALL=it_IT.UTF-8")});
    }

    bool waitFor(const std::function<bool(const QImage &)> &holds, const QString &what)
    {
        return desktop.waitFor(holds, what, QStringLiteral("hostile-%1-failed.png").arg(QTest::currentTestFunction()),
                               10000);
    }

    // A screen's window, and its inner area once the window manager has put
    // it where it stays: Form1 at its designed size, the others maximised.
    qulonglong settled(const QString &title, QSize designed, bool maximised, QRect &inner)
    {
        const qulonglong window = desktop.window(title);
        if (!window)
            return 0;
        const QSize pixels = designed / 15;
        inner = desktop.settledGeometry(window, [&](const QRect &r) {
            return maximised ? r.width() > pixels.width() && r.height() > pixels.height() : r.size() == pixels;
        });
        return inner.isEmpty() ? 0 : window;
    }

    // Form1's AVANTI, the bar calibrated to 0.81 as the default figure's
    // places are worked out for, OK: the parameter screen.
    bool toForm3()
    {
        QRect inner1, inner2;
        if (!settled(QStringLiteral("Form1"), Form1Layout::kInner, false, inner1))
            return false;
        desktop.click(centreOf(inner1, Form1Layout::Command1));
        if (!settled(QStringLiteral("Form2"), Form2Layout::kInner, true, inner2) ||
            !waitFor(circleAt(inner2, 0.51), QStringLiteral("the red circle at 0.51")))
            return false;
        stepBarUp(desktop, inner2, 14);
        if (!waitFor(circleAt(inner2, 0.81), QStringLiteral("the red circle at 0.81")))
            return false;
        desktop.click(centreOf(inner2, Form2Layout::Command1));
        form3 = settled(QStringLiteral("Form3"), Form3Layout::kInner, true, inner3);
        return form3 && waitFor(form3InFront(inner3), QStringLiteral("Form3 with its red title"));
    }

    // AVANTI with the default numbers: the plot screen and its first, blue figure.
    bool toForm4()
    {
        if (!toForm3())
            return false;
        desktop.click(centreOf(inner3, Form3Layout::Command2));
        return awaitForm4(kBlue);
    }

    bool awaitForm4(QRgb colour)
    {
        form4 = settled(QStringLiteral("Form4"), Form4Layout::kInner, true, inner4);
        return form4 && waitFor(figureIn(inner4, colour), QStringLiteral("the figure"));
    }

    // A bad q and AVANTI: the message box, whose window is returned.
    qulonglong rejectQ()
    {
        desktop.click(centreOf(inner3, Form3Layout::Text1));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("abc"));
        desktop.click(centreOf(inner3, Form3Layout::Command2));
        return desktop.window(QStringLiteral("Toro ellittico"), 10000);
    }

    bool qIsRed()
    {
        const QPoint q = centreOf(inner3, Form3Layout::Text1);
        return waitFor([q](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                       QStringLiteral("the red q field"));
    }

    // Another program destroys the window: it is seen to go.
    bool destroy(qulonglong window)
    {
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(window)});
        return desktop.windowGone(window);
    }

    Desktop desktop;
    QProcess *program = nullptr;
    qulonglong form3 = 0, form4 = 0;
    QRect inner3, inner4;
};

void windowManagers()
{
    QTest::addColumn<QString>("windowManager");
    for (const char *name : {"openbox", "kwin_x11", "fluxbox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

} // namespace

class HostileTest : public QObject
{
    Q_OBJECT
private slots:
    void minimisedScreensComeToTheFront_data() { windowManagers(); }
    void minimisedScreensComeToTheFront();
    void destroyedBoxEndsAsItsOk_data() { windowManagers(); }
    void destroyedBoxEndsAsItsOk();
    void screenDestroyedUnderItsBox_data() { windowManagers(); }
    void screenDestroyedUnderItsBox();
    void heldReturnPressesNothingOnThePlotScreen_data() { windowManagers(); }
    void heldReturnPressesNothingOnThePlotScreen();
    void sessionEndClosesItWithABoxUp_data() { windowManagers(); }
    void sessionEndClosesItWithABoxUp();
    void plotScreenReopensMaximised_data() { windowManagers(); }
    void plotScreenReopensMaximised();
    void windowStaysWithinTheScreen_data() { windowManagers(); }
    void windowStaysWithinTheScreen();
};

void HostileTest::minimisedScreensComeToTheFront()
{
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm4());

    // RIPRENDI with the parameter screen minimised: it comes back, in front.
    QVERIFY2(run.desktop.minimise(run.form3), "Form3 minimised");
    run.desktop.click(centreOf(run.inner4, Form4Layout::Command1));
    QVERIFY(run.waitFor(form3InFront(run.inner3), QStringLiteral("Form3 in front")));

    // AVANTI with the plot screen minimised: it comes back with the next figure.
    QVERIFY2(run.desktop.minimise(run.form4), "Form4 minimised");
    run.desktop.click(centreOf(run.inner3, Form3Layout::Command2));
    QVERIFY(run.waitFor(figureIn(run.inner4, kGreen), QStringLiteral("the green figure")));

    run.desktop.click(centreOf(run.inner4, Form4Layout::Command3));
    QVERIFY(Desktop::endsCleanly(*run.program, 5000));
}

void HostileTest::destroyedBoxEndsAsItsOk()
{
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm3());
    const qulonglong box = run.rejectQ();
    QVERIFY(box);
    QVERIFY2(run.destroy(box), "the message box destroyed");
    // The handler goes on as after OK, and the screen answers again.
    QVERIFY(run.qIsRed());
    run.desktop.click(centreOf(run.inner3, Form3Layout::Command1));
    QVERIFY(Desktop::endsCleanly(*run.program, 5000));
}

void HostileTest::screenDestroyedUnderItsBox()
{
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm4());
    run.desktop.click(centreOf(run.inner4, Form4Layout::Command1));
    QVERIFY(run.waitFor(form3InFront(run.inner3), QStringLiteral("Form3 in front")));
    const qulonglong box = run.rejectQ();
    QVERIFY(box);
    QVERIFY2(run.destroy(run.form3), "Form3 destroyed");
    // The box outlives its screen until its OK, and the program goes on after
    // it; kwin_x11 hides it a moment as its screen goes.
    QVERIFY2(run.desktop.window(QStringLiteral("Toro ellittico"), 5000) == box, "the box after its screen went");
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(box)});
    run.desktop.key(QStringLiteral("Return"));
    QVERIFY2(run.desktop.windowGone(box), "the message box closed by Return");
    QCOMPARE(run.program->state(), QProcess::Running);

    // RIPRENDI opens the parameter screen in a new window.
    run.desktop.click(centreOf(run.inner4, Form4Layout::Command1));
    const qulonglong form3 = run.desktop.window(QStringLiteral("Form3"));
    QVERIFY(form3 && form3 != run.form3);
    QVERIFY(run.waitFor(form3InFront(run.inner3), QStringLiteral("the new Form3 in front")));
    run.desktop.click(centreOf(run.inner3, Form3Layout::Command1));
    QVERIFY(Desktop::endsCleanly(*run.program, 5000));
}

void HostileTest::heldReturnPressesNothingOnThePlotScreen()
{
    // Return held on Form3's AVANTI for a second and a half, as a hand rests
    // on it: Form4 opens with ESCI focused, and the keyboard's repeats reach
    // it; they press nothing, and a new press does.
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm3());
    run.desktop.click(centreOf(run.inner3, Form3Layout::Text1));
    for (int field = 0; field < 3; ++field)
        run.desktop.key(QStringLiteral("Tab")); // from q past m and p to AVANTI
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Return"),
                                                QStringLiteral("sleep"), QStringLiteral("1.5"),
                                                QStringLiteral("keyup"), QStringLiteral("Return")});
    QVERIFY(run.awaitForm4(kBlue));
    QCOMPARE(run.program->state(), QProcess::Running);
    QCOMPARE(countPixels(run.desktop.screenshot(), kGreen, run.inner4), 0);
    run.desktop.key(QStringLiteral("Return"));
    QVERIFY2(Desktop::endsCleanly(*run.program, 5000), "a new Return on ESCI ended the program");
}

void HostileTest::sessionEndClosesItWithABoxUp()
{
    // A session's end asks every window to close at once, through the window
    // manager (WM_DELETE_WINDOW), with a message box up: one round ends the program.
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm3());
    QVERIFY(run.rejectQ());
    const QList<QByteArray> windows =
        run.desktop
            .run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("^(Form[1-4]|Toro ellittico)$")})
            .trimmed()
            .split('\n');
    QCOMPARE(windows.size(), 4); // Form1, Form2, Form3 and the box
    for (const QByteArray &window : windows)
        run.desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), QString::fromLatin1(window)});
    QVERIFY2(Desktop::endsCleanly(*run.program, 10000), "the program ended by one round of closes");
}

void HostileTest::plotScreenReopensMaximised()
{
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm4());
    const qulonglong first = run.form4;
    QVERIFY2(run.destroy(first), "Form4 destroyed");
    QVERIFY(run.waitFor(form3InFront(run.inner3), QStringLiteral("Form3 uncovered")));
    // A new window, maximised before its figure is scaled to it.
    run.desktop.click(centreOf(run.inner3, Form3Layout::Command2));
    QVERIFY(run.awaitForm4(kGreen));
    QVERIFY(run.form4 != first);
    QVERIFY2(run.inner4.width() > Form4Layout::kInner.width() / 15, "Form4 is shown maximised");
}

void HostileTest::windowStaysWithinTheScreen()
{
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm4());
    const QString id = QString::number(run.form4);
    // The window tells every window manager how large it may grow: no larger
    // than the screen (kwin_x11 keeps a window within the screen by itself, so
    // only this shows there that the program does too).
    const QByteArray hints = run.desktop.run(QStringLiteral("xprop"), {QStringLiteral("-id"), id,
                                                                       QStringLiteral("WM_NORMAL_HINTS")});
    const QRegularExpressionMatch limit =
        QRegularExpression(QStringLiteral("program specified maximum size: (\\d+) by (\\d+)")).match(QString::fromLatin1(hints));
    QVERIFY2(limit.hasMatch(), hints.constData());
    QVERIFY2(limit.captured(1).toInt() <= 1280 && limit.captured(2).toInt() <= 1024, hints.constData());
    // Restored first, which the window manager answers with the restored size
    // (a maximised window is not resized by another program's request)…
    run.desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
                                               QStringLiteral("remove,maximized_vert,maximized_horz")});
    const QSize restored = Form4Layout::kInner / 15;
    QVERIFY2(!run.desktop.settledGeometry(run.form4, [&](const QRect &r) { return r.size() == restored; }).isEmpty(),
             "Form4 restored to its own size");
    // …then made far larger than the screen: it grows, and stops within the screen.
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id, QStringLiteral("32000"),
                                                QStringLiteral("32000")});
    const QRect grown = run.desktop.settledGeometry(run.form4, [&](const QRect &r) {
        return r.width() > restored.width() && r.height() > restored.height();
    });
    QVERIFY2(!grown.isEmpty(), "Form4 grown beyond its own size");
    QVERIFY2(grown.width() <= 1280 && grown.height() <= 1024,
             qPrintable(QStringLiteral("Form4 grew to %1 x %2").arg(grown.width()).arg(grown.height())));
    QFile status(QStringLiteral("/proc/%1/status").arg(run.program->processId()));
    QVERIFY(status.open(QIODevice::ReadOnly));
    qlonglong peakKb = -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            peakKb = line.mid(6).simplified().split(' ').first().toLongLong();
    qInfo("peak resident memory after the resize: %lld kB", peakKb);
    // A drawing, or a window's own buffer, the size of the request would be 4 GB.
    constexpr qlonglong kBoundKb = 1024 * 1024;
    QVERIFY2(peakKb > 0 && peakKb < kBoundKb, qPrintable(QStringLiteral("peak resident memory %1 kB").arg(peakKb)));
    QCOMPARE(run.program->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(HostileTest)
#include "test_hostile.moc"
