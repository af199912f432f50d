// The built program on Wayland compositors in Xvfb, weston natively and through
// XWayland and the tiling sway, walked by the keyboard alone: each screen a step
// shows must be the one in front, with the keyboard focus, and each switch
// draws once.

#include "tests/e2e/Desktop.h"
#include "tests/support/Pixels.h"

#include <QTest>
#include <QThread>

#include <functional>

Q_DECLARE_METATYPE(Desktop::Session)

namespace {

constexpr QRgb kTitleRed = 0xffff0000, kBlack = 0xff000000;

// What each screen shows that no other one in front would: Form1 its black
// document and no red; Form2 its red circle; Form3 its red title and no figure;
// Form4 a figure in the colour and no red title.
bool form1InFront(const QImage &shot) { return countPixels(shot, kBlack) > 2000 && countPixels(shot, kTitleRed) == 0; }
bool form2InFront(const QImage &shot) { return countPixels(shot, kRed) > 100; }
bool form3InFront(const QImage &shot)
{
    return countPixels(shot, kTitleRed) > 300 && countPixels(shot, kBlue) == 0 && countPixels(shot, kGreen) == 0;
}
std::function<bool(const QImage &)> form4InFront(QRgb colour)
{
    return [colour](const QImage &shot) { return countPixels(shot, colour) > 500 && countPixels(shot, kTitleRed) == 0; };
}

} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT
private slots:
    void walkByKeyboard_data();
    void walkByKeyboard();

private:
    bool waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, int timeoutMs = 8000);
    Desktop *desktop = nullptr;
    QString name;
};

bool WaylandTest::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, int timeoutMs)
{
    return desktop->waitFor(holds, what, QStringLiteral("wayland-%1-failed.png").arg(name), timeoutMs);
}

void WaylandTest::walkByKeyboard_data()
{
    QTest::addColumn<Desktop::Session>("compositor");
    QTest::addColumn<QStringList>("platform");
    QTest::newRow("weston, native") << Desktop::Session::Weston << QStringList();
    QTest::newRow("weston, XWayland") << Desktop::Session::Weston << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
    QTest::newRow("sway, native") << Desktop::Session::Sway << QStringList();
}

void WaylandTest::walkByKeyboard()
{
    QFETCH(Desktop::Session, compositor);
    QFETCH(QStringList, platform);
    name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1String(", "), QLatin1String("-"));
    Desktop screen(compositor);
    desktop = &screen;
    QVERIFY2(screen.isReady(), "no compositor could be started in Xvfb");
    QProcess &program = screen.launch(QStringLiteral(TORO_PROGRAM), {}, screen.clientEnvironment() + platform);

    // The first start on a new, busy machine may take half a minute.
    QVERIFY(waitFor(form1InFront, QStringLiteral("Form1"), 60000));
    // A click, so that the compositor's window takes the keys: on weston's
    // background; on sway on the floating Form1's document, since a click on
    // its background would take the focus from every window.
    screen.click(compositor == Desktop::Session::Weston ? QPoint(1270, 1010) : QPoint(640, 512));
    QThread::msleep(300);
    screen.key(QStringLiteral("Tab"));   // from the document to AVANTI
    screen.key(QStringLiteral("space"));
    QVERIFY(waitFor(form2InFront, QStringLiteral("Form2")));
    screen.key(QStringLiteral("Right")); // the bar, focused first
    screen.key(QStringLiteral("Tab"));
    screen.key(QStringLiteral("Tab"));   // past the value to OK
    screen.key(QStringLiteral("Return"));
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3")));
    for (int i = 0; i < 3; ++i)
        screen.key(QStringLiteral("Tab")); // from q to AVANTI
    screen.key(QStringLiteral("space"));
    QVERIFY(waitFor(form4InFront(kBlue), QStringLiteral("Form4 with the blue figure")));

    // RIPRENDI: Form3 comes back in front of Form4, and takes the keys.
    screen.key(QStringLiteral("Tab"));
    screen.key(QStringLiteral("Tab"));   // from ESCI to RIPRENDI
    screen.key(QStringLiteral("space"));
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front again")));
    screen.key(QStringLiteral("space")); // AVANTI still has Form3's focus
    // The next colour, once: a second activation would draw cyan over it.
    QVERIFY(waitFor(form4InFront(kGreen), QStringLiteral("Form4 with the green figure")));
    QThread::msleep(500);
    QCOMPARE(countPixels(screen.screenshot(), kCyan), 0);

    // weston's task switcher, to Form3 and back: each switch is one
    // activation, so Form4 draws the next figure, in cyan.
    if (compositor == Desktop::Session::Weston) {
        screen.key(QStringLiteral("super+Tab"));
        QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 through the task switcher")));
        screen.key(QStringLiteral("super+Tab"));
        QVERIFY(waitFor(form4InFront(kCyan), QStringLiteral("Form4 through the task switcher, with the cyan figure")));
    }

    // A bad q by the keyboard: Return closes the message box once, and the
    // keys go on reaching the screen behind it.
    screen.key(QStringLiteral("space")); // RIPRENDI still has Form4's focus
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front for a bad q")));
    for (int i = 0; i < 3; ++i)
        screen.key(QStringLiteral("shift+Tab")); // from AVANTI back to q
    screen.key(QStringLiteral("ctrl+a"));
    screen.type(QStringLiteral("abc"));
    for (int i = 0; i < 3; ++i)
        screen.key(QStringLiteral("Tab"));
    // The box stands over Form3 below its fields, where the compositor puts
    // it; the window's frame at the sides changes colour with its focus.
    QThread::msleep(500);
    const QImage behind = screen.screenshot();
    const auto messageInFront = [&behind](const QImage &shot) {
        const QRect middle(20, 300, shot.width() - 40, 600);
        int changed = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                changed += shot.pixel(x, y) != behind.pixel(x, y);
        return changed > 2000;
    };
    screen.key(QStringLiteral("Return"));
    QVERIFY(waitFor(messageInFront, QStringLiteral("the message")));
    // Once Form3 has painted where the box stood, no box is left; one that
    // came back would also take the keys that follow, and ESCI would not end
    // the program.
    screen.key(QStringLiteral("Return"));
    QVERIFY(waitFor([&](const QImage &shot) { return !messageInFront(shot); }, QStringLiteral("the box closed")));

    // ESCI ends the program with status 0: the keys reach it from the
    // rejected q, which has the keyboard once the box is closed.
    for (int i = 0; i < 4; ++i)
        screen.key(QStringLiteral("Tab"));
    screen.key(QStringLiteral("space"));
    QVERIFY(Desktop::endsCleanly(program, 5000));
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "test_wayland.moc"
