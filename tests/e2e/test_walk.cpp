// The built program in a real X server, walked through as a person would:
// clicks at the places the screens give their controls, typing, screenshots.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <functional>

using namespace Walk;

class WalkTest : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();

private:
    // Takes screenshots until the condition holds on one, for at most five seconds.
    bool waitFor(const std::function<bool(const QImage &)> &holds, const QString &what);
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
    {
        return Walk::legible(*desktop, name, inner, twipsAreas);
    }
    // With TORO_SCREENSHOTS naming a folder, keeps there a picture of a screen's
    // inner area as it is now, for the README.
    void keep(const QRect &inner, const QString &screen);
    QString name;
    Desktop *desktop = nullptr;
};

bool WalkTest::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what)
{
    return desktop->waitFor(holds, what, QStringLiteral("walk-%1-failed.png").arg(name), 5000);
}

void WalkTest::keep(const QRect &inner, const QString &screen)
{
    const QString folder = qEnvironmentVariable("TORO_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(desktop->screenshot().copy(inner).save(QDir(folder).filePath(screen + QStringLiteral(".png"))));
}

void WalkTest::walk_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("incrText");
    // Started with one of the standard descriptors closed, as `toro 2>&-` does.
    QTest::addColumn<int>("closedDescriptor");
    QTest::addColumn<QStringList>("theme");
    QTest::addColumn<QString>("windowManager");
    const QStringList dark{QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3"), QStringLiteral("GTK_THEME=Adwaita:dark")};
    const QString openbox = QStringLiteral("openbox");
    QTest::newRow("italian") << "it_IT.UTF-8" << "0,81" << -1 << QStringList() << openbox;
    QTest::newRow("C") << "C" << "0.81" << -1 << QStringList() << openbox;
    QTest::newRow("dark theme") << "it_IT.UTF-8" << "0,81" << -1 << dark << openbox;
    QTest::newRow("stdin closed") << "it_IT.UTF-8" << "0,81" << 0 << QStringList() << openbox;
    QTest::newRow("stdout closed") << "it_IT.UTF-8" << "0,81" << 1 << QStringList() << openbox;
    QTest::newRow("stderr closed") << "it_IT.UTF-8" << "0,81" << 2 << QStringList() << openbox;
    // These two map a window at its restored size and maximise it a moment later.
    QTest::newRow("kwin_x11") << "it_IT.UTF-8" << "0,81" << -1 << QStringList() << QStringLiteral("kwin_x11");
    QTest::newRow("fluxbox") << "it_IT.UTF-8" << "0,81" << -1 << QStringList() << QStringLiteral("fluxbox");
}

void WalkTest::walk()
{
    QFETCH(QString, locale);
    QFETCH(QString, incrText);
    QFETCH(int, closedDescriptor);
    QFETCH(QStringList, theme);
    QFETCH(QString, windowManager);
    name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    Desktop screen(Desktop::Session::X11, windowManager);
    desktop = &screen;
    QVERIFY2(screen.isReady(), "no X server with a window manager could be started");
    // Without XDG_RUNTIME_DIR Qt warns at start, so a closed standard error is written to at once.
    const QStringList environment =
        QStringList{QStringLiteral("LC_ALL=") + locale, QStringLiteral("XDG_RUNTIME_DIR=")} + theme;
    QProcess &program =
        closedDescriptor < 0
            ? screen.launch(QStringLiteral(TORO_PROGRAM), {}, environment)
            : screen.launch(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("exec \"$0\" %1>&-").arg(closedDescriptor),
                             QStringLiteral(TORO_PROGRAM)},
                            environment);

    // Form1: the document and AVANTI legible, then AVANTI.
    const qulonglong form1 = screen.window(QStringLiteral("Form1"));
    QVERIFY(form1);
    QThread::msleep(300);
    const QRect inner1 = screen.geometry(form1);
    // The icon for the task bar, and the class the menu entry names.
    const QByteArray properties = screen.run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form1),
                                                                      QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_ICON")});
    QFile entry(QStringLiteral(TORO_DESKTOP_FILE));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("\nStartupWMClass=toro\n"));
    QVERIFY2(properties.contains("WM_CLASS(STRING) = \"toro\", \"toro\""), properties.left(200).constData());
    QVERIFY(properties.contains("Icon (16 x 16)") && properties.contains("Icon (128 x 128)"));
    QVERIFY(legible(inner1, {Form1Layout::OLE1, Form1Layout::Command1}));
    keep(inner1, QStringLiteral("form1"));
    screen.click(centreOf(inner1, Form1Layout::Command1));

    // Form2: the red circle where the mapping puts it, at Incr 0.51.
    const qulonglong form2 = screen.window(QStringLiteral("Form2"));
    QVERIFY(form2);
    QThread::msleep(300);
    const QRect inner2 = screen.geometry(form2);
    QVERIFY2(inner2.width() > Form2Layout::kInner.width() / 15, "Form2 is shown maximised");
    QVERIFY(waitFor(circleAt(inner2, 0.51), QStringLiteral("the red circle at 0.51")));
    // KLICCARE, the value, OK and ESCI.
    QVERIFY(legible(inner2, {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command3}));

    // OK straight away: the message, legible, closed with its OK.
    const QPoint ok = centreOf(inner2, Form2Layout::Command1);
    screen.click(ok);
    const qulonglong box = screen.window(QStringLiteral("Toro ellittico"));
    QVERIFY(box);
    QVERIFY(messageLegible(screen, name, box));
    QVERIFY(dismissMessage(screen));

    // Fourteen clicks on the bar's right arrow: 0.51 + 15 x 0.02.
    stepBarUp(screen, inner2, 14);
    QVERIFY(waitFor(circleAt(inner2, 0.81), QStringLiteral("the circle at 0.81")));
    keep(inner2, QStringLiteral("form2"));
    screen.click(centreOf(inner2, Form2Layout::Text1));
    screen.key(QStringLiteral("ctrl+a"));
    screen.key(QStringLiteral("ctrl+c"));
    QCOMPARE(QString::fromUtf8(screen.run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                                    QStringLiteral("clipboard")})),
             incrText);
    screen.click(ok);

    // Form3 with its defaults: AVANTI draws the first, blue figure on Form4.
    const qulonglong form3 = screen.window(QStringLiteral("Form3"));
    QVERIFY(form3);
    QThread::msleep(300);
    const QRect inner3 = screen.geometry(form3);
    // A field, its label, a label of the frame, AVANTI and the hints.
    QVERIFY(legible(inner3, {Form3Layout::Text1, Form3Layout::Label2,
                             Form3Layout::Label8.translated(Form3Layout::Frame1.topLeft()), Form3Layout::Command2,
                             Form3Layout::OLE1}));
    keep(inner3, QStringLiteral("form3"));
    const QPoint avanti = centreOf(inner3, Form3Layout::Command2);
    const Condition form3InFront = Walk::form3InFront(inner3);
    screen.click(avanti);
    const qulonglong form4 = screen.window(QStringLiteral("Form4"));
    QVERIFY(form4);
    QThread::msleep(300);
    const QRect inner4 = screen.geometry(form4);
    const auto figureIn = [&](QRgb colour) { return Walk::figureIn(inner4, colour); };
    QVERIFY(waitFor(figureIn(kBlue), QStringLiteral("the blue figure")));
    QVERIFY(legible(inner4, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}));

    // Ctrl+C: the drawing on the clipboard, as large as the area, with the same blue dots.
    screen.key(QStringLiteral("ctrl+c"));
    const QImage copied = QImage::fromData(
        screen.run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                             QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png")}),
        "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), inner4.size());
    QCOMPARE(countPixels(copied, kBlue), countPixels(screen.lastScreenshot(), kBlue, inner4));

    // RIPRENDI, AVANTI: the same figure again in green, over the blue.
    const QPoint riprendi = centreOf(inner4, Form4Layout::Command1);
    const QPoint cancella = centreOf(inner4, Form4Layout::Command2);
    screen.click(riprendi);
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front")));
    screen.click(avanti);
    QVERIFY(waitFor(figureIn(kGreen), QStringLiteral("the green figure")));
    keep(inner4, QStringLiteral("form4"));

    // "Cancella e riprendi", AVANTI: only the new, cyan figure.
    screen.click(cancella);
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front")));
    screen.click(avanti);
    QVERIFY(waitFor(
        [&](const QImage &shot) {
            return figureIn(kCyan)(shot) && countPixels(shot, kBlue, inner4) == 0 && countPixels(shot, kGreen, inner4) == 0;
        },
        QStringLiteral("the cyan figure alone")));

    // Form3's window destroyed by another program: RIPRENDI opens it in a new one.
    screen.run(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(form3)});
    QThread::msleep(300);
    screen.click(riprendi);
    const qulonglong newForm3 = screen.window(QStringLiteral("Form3"));
    QVERIFY(newForm3 && newForm3 != form3);
    QVERIFY(waitFor(form3InFront, QStringLiteral("the new Form3 in front")));
    QCOMPARE(screen.geometry(newForm3), inner3);

    // A bad q: the message, and the field emptied and red.
    const QPoint q = centreOf(inner3, Form3Layout::Text1);
    screen.click(q);
    screen.key(QStringLiteral("ctrl+a"));
    screen.type(QStringLiteral("abc"));
    screen.click(avanti);
    QVERIFY(screen.window(QStringLiteral("Toro ellittico")));
    screen.key(QStringLiteral("Return"));
    QVERIFY(waitFor([&](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                    QStringLiteral("the red q field")));

    // Switching to the plot screen after the stopped AVANTI draws nothing new.
    screen.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                           QString::number(form4)});
    QThread::msleep(500);
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(waitFor([&](const QImage &shot) { return figureIn(kCyan)(shot) && countPixels(shot, kRed, inner4) == 0; },
                    QStringLiteral("the plot screen unchanged")));

    // ESCI ends the program at once, with status 0.
    screen.click(centreOf(inner4, Form4Layout::Command3));
    QVERIFY(Desktop::endsCleanly(program, 1000));
}

QTEST_GUILESS_MAIN(WalkTest)
#include "test_walk.moc"
