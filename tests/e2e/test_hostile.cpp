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
#include <QTest>
#include <QThread>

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

    // Form1's AVANTI, the bar calibrated to 0.81 as the default figure's
    // places are worked out for, OK: the parameter screen.
    bool toForm3()
    {
        const qulonglong form1 = desktop.window(QStringLiteral("Form1"));
        if (!form1)
            return false;
        QThread::msleep(300);
        desktop.click(centreOf(desktop.geometry(form1), Form1Layout::Command1));
        const qulonglong form2 = desktop.window(QStringLiteral("Form2"));
        if (!form2)
            return false;
        QThread::msleep(500);
        const QRect inner2 = desktop.geometry(form2);
        stepBarUp(desktop, inner2, 14);
        desktop.click(centreOf(inner2, Form2Layout::Command1));
        form3 = desktop.window(QStringLiteral("Form3"));
        if (!form3)
            return false;
        QThread::msleep(500);
        inner3 = desktop.geometry(form3);
        return true;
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
        form4 = desktop.window(QStringLiteral("Form4"));
        if (!form4)
            return false;
        QThread::msleep(300);
        inner4 = desktop.geometry(form4);
        return waitFor(figureIn(inner4, colour), QStringLiteral("the figure"));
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

    void destroy(qulonglong window)
    {
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(window)});
        QThread::msleep(300);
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
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(run.form3)});
    QThread::msleep(500);
    run.desktop.click(centreOf(run.inner4, Form4Layout::Command1));
    QVERIFY(run.waitFor(form3InFront(run.inner3), QStringLiteral("Form3 in front")));

    // AVANTI with the plot screen minimised: it comes back with the next figure.
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(run.form4)});
    QThread::msleep(500);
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
    run.destroy(box);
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
    run.destroy(run.form3);
    // The box outlives its screen until its OK.
    QVERIFY(run.desktop.windowExists(QStringLiteral("Toro ellittico")));
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(box)});
    run.desktop.key(QStringLiteral("Return"));
    QThread::msleep(300);
    QCOMPARE(run.program->state(), QProcess::Running);
    QVERIFY(!run.desktop.windowExists(QStringLiteral("Toro ellittico")));

    // RIPRENDI opens the parameter screen in a new window.
    run.desktop.click(centreOf(run.inner4, Form4Layout::Command1));
    const qulonglong form3 = run.desktop.window(QStringLiteral("Form3"));
    QVERIFY(form3 && form3 != run.form3);
    QVERIFY(run.waitFor(form3InFront(run.inner3), QStringLiteral("the new Form3 in front")));
    run.desktop.click(centreOf(run.inner3, Form3Layout::Command1));
    QVERIFY(Desktop::endsCleanly(*run.program, 5000));
}

void HostileTest::plotScreenReopensMaximised()
{
    QFETCH(QString, windowManager);
    Run run(windowManager);
    QVERIFY(run.program && run.toForm4());
    const qulonglong first = run.form4;
    run.destroy(first);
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
    run.desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
                                               QStringLiteral("remove,maximized_vert,maximized_horz")});
    QThread::msleep(500);
    run.desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id, QStringLiteral("32000"),
                                                QStringLiteral("32000")});
    QThread::msleep(1000);
    const QRect inner = run.desktop.geometry(run.form4);
    QVERIFY2(inner.width() <= 1280 && inner.height() <= 1024,
             qPrintable(QStringLiteral("Form4 grew to %1 x %2").arg(inner.width()).arg(inner.height())));
    QFile status(QStringLiteral("/proc/%1/status").arg(run.program->processId()));
    QVERIFY(status.open(QIODevice::ReadOnly));
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM"))
            qInfo("peak resident memory after the resize: %s", line.mid(6).simplified().constData());
    QCOMPARE(run.program->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(HostileTest)
#include "test_hostile.moc"
