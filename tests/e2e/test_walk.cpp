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
    using Step = void (WalkTest::*)();
    // The steps in order, up to the first that fails.
    void run(std::initializer_list<Step> steps);

    // A desktop under the window manager, and the program started on it by `command`.
    void start(const QString &windowManager, const QStringList &environment, const QString &command,
               const QStringList &arguments);
    // A screen's window once the window manager has put it where it stays:
    // Form1 at its designed size, the others maximised.
    qulonglong settledWindow(const QString &title, const QSize &designed, bool maximised, QRect &inner);

    // The steps, each starting where the one before left the program.
    void form1Legible();
    void form1FocusIsMarked();
    void form1CarriesIconAndClass();
    void form1Avanti();
    void form2Opens();
    void form2FocusIsMarked();
    void form2OkAloneShowsTheMessage();
    void form2CalibratesAndCopiesItsValue();
    void form2Esci();
    void form3Opens();
    void form3FocusIsMarked();
    void form4DrawsAndCopiesTheFirstFigure();
    void form4FocusIsMarked();
    void form4RiprendiDrawsOverIt();
    void form4CancellaDrawsAlone();
    void form3DestroyedReopensOnRiprendi();
    void form3BadValueTurnsItsFieldRed();
    void form4SwitchDrawsNothingNew();
    void form4Esci();

    // Takes screenshots until the condition holds on one, for at most five seconds.
    bool waitFor(const Condition &holds, const QString &what);
    // Whether the areas become legible, as Walk::becomesLegible.
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas);
    // Whether Tab moves a visible mark round the window's controls, as Walk::focusShowsAsTabMoves.
    bool focusShows(const QRect &inner, const QList<QRect> &twipsOrder);
    // With TORO_SCREENSHOTS naming a folder, keeps there a picture of a screen's
    // inner area as it is now, for the README.
    void keep(const QRect &inner, const QString &screen);

    QString name;
    QString incrText;
    std::unique_ptr<Desktop> desktop;
    QProcess *program = nullptr;
    qulonglong form1 = 0, form3 = 0, form4 = 0;
    QRect inner1, inner2, inner3, inner4;
};

void WalkTest::cleanup()
{
    // Ends the program and the X server whether the test passed or not.
    program = nullptr;
    desktop.reset();
}

void WalkTest::run(std::initializer_list<Step> steps)
{
    for (Step step : steps) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

void WalkTest::start(const QString &windowManager, const QStringList &environment, const QString &command,
                     const QStringList &arguments)
{
    name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    desktop = std::make_unique<Desktop>(Desktop::Session::X11, windowManager);
    QVERIFY2(desktop->isReady(), "no X server with a window manager could be started");
    // Without XDG_RUNTIME_DIR Qt warns at start, so a closed standard error is written to at once.
    program = &desktop->launch(command, arguments, QStringList{QStringLiteral("XDG_RUNTIME_DIR=")} + environment);
}

qulonglong WalkTest::settledWindow(const QString &title, const QSize &designed, bool maximised, QRect &inner)
{
    const qulonglong window = desktop->window(title);
    if (!window)
        return 0;
    const QSize pixels = designed / 15;
    inner = desktop->settledGeometry(window, [&](const QRect &r) {
        return maximised ? r.width() > pixels.width() && r.height() > pixels.height() : r.size() == pixels;
    });
    return inner.isEmpty() ? 0 : window;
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
    this->incrText = incrText;
    start(windowManager, QStringList{QStringLiteral("LC_ALL=") + locale} + theme, QStringLiteral(TORO_PROGRAM), {});
    run({&WalkTest::form1Legible, &WalkTest::form1FocusIsMarked, &WalkTest::form1CarriesIconAndClass,
         &WalkTest::form1Avanti, &WalkTest::form2Opens, &WalkTest::form2FocusIsMarked,
         &WalkTest::form2OkAloneShowsTheMessage, &WalkTest::form2CalibratesAndCopiesItsValue, &WalkTest::form3Opens,
         &WalkTest::form3FocusIsMarked, &WalkTest::form4DrawsAndCopiesTheFirstFigure, &WalkTest::form4FocusIsMarked,
         &WalkTest::form4RiprendiDrawsOverIt,
         &WalkTest::form4CancellaDrawsAlone, &WalkTest::form3DestroyedReopensOnRiprendi,
         &WalkTest::form3BadValueTurnsItsFieldRed, &WalkTest::form4SwitchDrawsNothingNew, &WalkTest::form4Esci});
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
    // Qt writes at start and the program at its end: both with the descriptor gone.
    run({&WalkTest::form1Legible, &WalkTest::form1Avanti, &WalkTest::form2Opens, &WalkTest::form2Esci});
}

// Form1: the document and AVANTI legible.
void WalkTest::form1Legible()
{
    form1 = settledWindow(QStringLiteral("Form1"), Form1Layout::kInner, false, inner1);
    QVERIFY(form1);
    QVERIFY(legible(inner1, {Form1Layout::OLE1, Form1Layout::Command1}));
    keep(inner1, QStringLiteral("form1"));
}

// Tab marks the document, then AVANTI, then the document again.
void WalkTest::form1FocusIsMarked()
{
    QVERIFY(focusShows(inner1, kForm1Focus));
}

// The icon for the task bar, and the class the menu entry names.
void WalkTest::form1CarriesIconAndClass()
{
    const QByteArray properties =
        desktop->run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form1),
                                               QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_ICON")});
    QFile entry(QStringLiteral(TORO_DESKTOP_FILE));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("\nStartupWMClass=toro\n"));
    QVERIFY2(properties.contains("WM_CLASS(STRING) = \"toro\", \"toro\""), properties.left(200).constData());
    QVERIFY(properties.contains("Icon (16 x 16)") && properties.contains("Icon (128 x 128)"));
}

void WalkTest::form1Avanti()
{
    desktop->click(centreOf(inner1, Form1Layout::Command1));
}

// Form2 maximised: the red circle where the mapping puts it at Incr 0.51;
// KLICCARE, the value, OK and ESCI legible.
void WalkTest::form2Opens()
{
    QVERIFY2(settledWindow(QStringLiteral("Form2"), Form2Layout::kInner, true, inner2), "Form2 is shown maximised");
    QVERIFY(waitFor(circleAt(inner2, 0.51), QStringLiteral("the red circle at 0.51")));
    QVERIFY(legible(inner2, {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command3}));
}

// Tab marks the bar, the value, OK, KLICCARE and ESCI in turn, and the bar again.
void WalkTest::form2FocusIsMarked()
{
    QVERIFY(focusShows(inner2, kForm2Focus));
}

// OK straight away: the message, legible, closed with its OK.
void WalkTest::form2OkAloneShowsTheMessage()
{
    desktop->click(centreOf(inner2, Form2Layout::Command1));
    const qulonglong box = desktop->window(QStringLiteral("Toro ellittico"));
    QVERIFY(box);
    QVERIFY(messageLegible(*desktop, name, box));
    QVERIFY(dismissMessage(*desktop));
}

// Fourteen clicks on the bar's right arrow: 0.51 + 15 x 0.02; the value copied
// from its field as the locale writes it; OK.
void WalkTest::form2CalibratesAndCopiesItsValue()
{
    stepBarUp(*desktop, inner2, 14);
    QVERIFY(waitFor(circleAt(inner2, 0.81), QStringLiteral("the circle at 0.81")));
    keep(inner2, QStringLiteral("form2"));
    desktop->click(centreOf(inner2, Form2Layout::Text1));
    desktop->key(QStringLiteral("ctrl+a"));
    desktop->key(QStringLiteral("ctrl+c"));
    QCOMPARE(QString::fromUtf8(desktop->run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                                      QStringLiteral("clipboard")})),
             incrText);
    desktop->click(centreOf(inner2, Form2Layout::Command1));
}

// ESCI ends the program at once, with status 0.
void WalkTest::form2Esci()
{
    desktop->click(centreOf(inner2, Form2Layout::Command3));
    QVERIFY(Desktop::endsCleanly(*program, 1000));
}

// Form3 maximised, with its defaults: a field, its label, a label of the
// frame, AVANTI and the hints legible.
void WalkTest::form3Opens()
{
    form3 = settledWindow(QStringLiteral("Form3"), Form3Layout::kInner, true, inner3);
    QVERIFY(form3);
    QVERIFY(legible(inner3, {Form3Layout::Text1, Form3Layout::Label2,
                             Form3Layout::Label8.translated(Form3Layout::Frame1.topLeft()), Form3Layout::Command2,
                             Form3Layout::OLE1}));
    keep(inner3, QStringLiteral("form3"));
}

// Tab marks each field, the two buttons and the hints in turn, and q again.
void WalkTest::form3FocusIsMarked()
{
    QVERIFY(focusShows(inner3, kForm3Focus));
}

// AVANTI draws the first, blue figure on Form4; Ctrl+C puts the drawing on the
// clipboard, as large as the area, with the same blue dots.
void WalkTest::form4DrawsAndCopiesTheFirstFigure()
{
    desktop->click(centreOf(inner3, Form3Layout::Command2));
    form4 = settledWindow(QStringLiteral("Form4"), Form4Layout::kInner, true, inner4);
    QVERIFY(form4);
    QVERIFY(waitFor(figureIn(inner4, kBlue), QStringLiteral("the blue figure")));
    const QImage shown = desktop->lastScreenshot();
    QVERIFY(legible(inner4, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}));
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

// ESCI, which has the focus as the screen opens, is marked; Tab marks
// "Cancella e riprendi", RIPRENDI, and ESCI again.
void WalkTest::form4FocusIsMarked()
{
    QVERIFY(focusShows(inner4, kForm4Focus));
}

// RIPRENDI, AVANTI: the same figure again in green, over the blue.
void WalkTest::form4RiprendiDrawsOverIt()
{
    desktop->click(centreOf(inner4, Form4Layout::Command1));
    QVERIFY(waitFor(form3InFront(inner3), QStringLiteral("Form3 in front")));
    desktop->click(centreOf(inner3, Form3Layout::Command2));
    QVERIFY(waitFor(figureIn(inner4, kGreen), QStringLiteral("the green figure")));
    keep(inner4, QStringLiteral("form4"));
}

// "Cancella e riprendi", AVANTI: only the new, cyan figure.
void WalkTest::form4CancellaDrawsAlone()
{
    desktop->click(centreOf(inner4, Form4Layout::Command2));
    QVERIFY(waitFor(form3InFront(inner3), QStringLiteral("Form3 in front")));
    desktop->click(centreOf(inner3, Form3Layout::Command2));
    const QRect plot = inner4;
    QVERIFY(waitFor(
        [plot](const QImage &shot) {
            return figureIn(plot, kCyan)(shot) && countPixels(shot, kBlue, plot) == 0 &&
                   countPixels(shot, kGreen, plot) == 0;
        },
        QStringLiteral("the cyan figure alone")));
}

// Form3's window destroyed by another program: RIPRENDI opens it in a new one,
// where the old one stood.
void WalkTest::form3DestroyedReopensOnRiprendi()
{
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(form3)});
    QVERIFY(desktop->windowGone(form3));
    desktop->click(centreOf(inner4, Form4Layout::Command1));
    const qulonglong newForm3 = desktop->window(QStringLiteral("Form3"));
    QVERIFY(newForm3 && newForm3 != form3);
    QVERIFY(waitFor(form3InFront(inner3), QStringLiteral("the new Form3 in front")));
    QCOMPARE(desktop->geometry(newForm3), inner3);
}

// A bad q: the message, and the field emptied and red.
void WalkTest::form3BadValueTurnsItsFieldRed()
{
    const QPoint q = centreOf(inner3, Form3Layout::Text1);
    desktop->click(q);
    desktop->key(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("abc"));
    desktop->click(centreOf(inner3, Form3Layout::Command2));
    QVERIFY(desktop->window(QStringLiteral("Toro ellittico")));
    desktop->key(QStringLiteral("Return"));
    QVERIFY(waitFor([q](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                    QStringLiteral("the red q field")));
}

// Switching to the plot screen after the stopped AVANTI draws nothing new: the
// cyan figure alone once the plot screen is in front, and still on the next look.
void WalkTest::form4SwitchDrawsNothingNew()
{
    desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                             QString::number(form4)});
    const QRect plot = inner4;
    const Condition unchanged = [plot](const QImage &shot) {
        return figureIn(plot, kCyan)(shot) && countPixels(shot, kRed, plot) == 0;
    };
    QVERIFY(waitFor(unchanged, QStringLiteral("the plot screen in front")));
    QVERIFY(unchanged(desktop->screenshot()));
    QCOMPARE(program->state(), QProcess::Running);
}

// ESCI ends the program at once, with status 0.
void WalkTest::form4Esci()
{
    desktop->click(centreOf(inner4, Form4Layout::Command3));
    QVERIFY(Desktop::endsCleanly(*program, 1000));
}

bool WalkTest::waitFor(const Condition &holds, const QString &what)
{
    return desktop->waitFor(holds, what, QStringLiteral("walk-%1-failed.png").arg(name), 5000);
}

bool WalkTest::legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
{
    return becomesLegible(*desktop, name, inner, twipsAreas);
}

bool WalkTest::focusShows(const QRect &inner, const QList<QRect> &twipsOrder)
{
    return focusShowsAsTabMoves([this](const Condition &holds, const QString &what) { return waitFor(holds, what); },
                                [this] { desktop->key(QStringLiteral("Tab")); }, inner, twipsOrder);
}

void WalkTest::keep(const QRect &inner, const QString &screen)
{
    const QString folder = qEnvironmentVariable("TORO_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(desktop->screenshot().copy(inner).save(QDir(folder).filePath(screen + QStringLiteral(".png"))));
}

QTEST_GUILESS_MAIN(WalkTest)
#include "test_walk.moc"
