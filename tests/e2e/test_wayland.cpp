// The built program on Wayland compositors in Xvfb, weston natively and through
// XWayland, the tiling sway and kwin_wayland, walked by the keyboard alone:
// each screen a step shows must be the one in front, with the keyboard focus,
// and each switch draws once.

#include "tests/e2e/Desktop.h"
#include "tests/support/Pixels.h"

#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(Desktop::Session)

namespace {

constexpr QRgb kTitleRed = 0xffff0000, kBlack = 0xff000000;
// Whether a focus mark, two black pixels along a control's edge, went from one
// control and came to another between `before` and `now`: over 400 pixels
// black in each that are not in the other (AVANTI's mark alone has over 500
// at 96 DPI). A mark that only came is the window taking the keys late.
// `came` is where the new mark lies.
bool focusMoved(const QImage &before, const QImage &now, QRect *came)
{
    int cameCount = 0, wentCount = 0;
    QRect bounds;
    for (int y = 0; y < std::min(before.height(), now.height()); ++y)
        for (int x = 0; x < std::min(before.width(), now.width()); ++x) {
            const bool wasBlack = before.pixel(x, y) == kBlack, isBlack = now.pixel(x, y) == kBlack;
            if (isBlack && !wasBlack) {
                ++cameCount;
                bounds |= QRect(x, y, 1, 1);
            }
            wentCount += wasBlack && !isBlack;
        }
    *came = bounds;
    return cameCount > 400 && wentCount > 400;
}

// What each screen shows that no other one in front would: Form1 its black
// document and no red; Form2 its red circle; Form3 its red title and no figure;
// Form4 a figure in the colour and no red title.
bool form1InFront(const QImage &shot) { return countPixels(shot, kBlack) > 2000 && countPixels(shot, kTitleRed) == 0; }
bool form2InFront(const QImage &shot) { return countPixels(shot, kRed) > 100; }
bool form3InFront(const QImage &shot)
{
    return countPixels(shot, kTitleRed) > 300 && countPixels(shot, kBlue) == 0 && countPixels(shot, kGreen) == 0;
}
// Whether any pixel of a figure (blue, green, cyan) appeared, went or moved
// between two screenshots: what a drawing would change, and a focus mark
// arriving on a button would not.
bool figuresDiffer(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return true;
    const auto figure = [](QRgb p) { return p == kBlue || p == kGreen || p == kCyan; };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p != q && (figure(p) || figure(q)))
                return true;
        }
    return false;
}

std::function<bool(const QImage &)> form4InFront(QRgb colour)
{
    return [colour](const QImage &shot) { return countPixels(shot, colour) > 500 && countPixels(shot, kTitleRed) == 0; };
}

// Whether a focus mark shows: a black outline two pixels wide round a control
// of at least 30 by 12 pixels, which no text, figure or reference line draws.
// The program marks the focused control of the active window alone, so the
// mark shows that the keys now reach that window: a compositor may hand them
// over a while after it has put the window in front, and a key pressed before
// goes to the window behind.
bool showsFocusMark(const QImage &shot)
{
    constexpr int kWidth = 30, kHeight = 12;
    const auto black = [&shot](int x, int y) { return shot.pixel(x, y) == kBlack && shot.pixel(x, y + 1) == kBlack; };
    const auto blackAcross = [&](int from, int to, int y) {
        for (int x = from; x < to; ++x)
            if (!black(x, y))
                return false;
        return true;
    };
    const auto blackDown = [&](int x, int from, int to) {
        for (int y = from; y < to; y += 2)
            if (!black(x, y) || !black(x + 1, y))
                return false;
        return true;
    };
    // An outline whose top edge runs along row `top` from `left` to `right`:
    // its left side down to some bottom edge as long, and its right side.
    const auto outlineBelow = [&](int left, int right, int top) {
        if (!blackDown(left, top, top + kHeight - 2))
            return false;
        for (int bottom = top + kHeight - 2; bottom + 1 < shot.height(); ++bottom) {
            if (!blackDown(left, bottom, bottom + 1))
                return false;
            if (blackAcross(left, right, bottom) && blackDown(right - 2, top, bottom))
                return true;
        }
        return false;
    };
    for (int top = 0; top + 1 < shot.height(); ++top)
        for (int left = 0; left < shot.width();) {
            int right = left;
            while (right < shot.width() && black(right, top))
                ++right;
            if (right - left >= kWidth && outlineBelow(left, right, top))
                return true;
            left = std::max(right, left + 1);
        }
    return false;
}

// What `inFront` shows, once the window in front has the keys.
std::function<bool(const QImage &)> withTheKeys(const std::function<bool(const QImage &)> &inFront)
{
    return [inFront](const QImage &shot) { return inFront(shot) && showsFocusMark(shot); };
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
    // The screen once two screenshots in a row are the same: the compositor
    // and the program have drawn what the last step brought about, the
    // window's focus included.
    QImage atRest(const QString &after);
    Desktop *desktop = nullptr;
    QString name;
};

bool WaylandTest::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, int timeoutMs)
{
    return desktop->waitFor(holds, what, QStringLiteral("wayland-%1-failed.png").arg(name), timeoutMs);
}

QImage WaylandTest::atRest(const QString &after)
{
    QImage last;
    const bool rests = waitFor(
        [&last](const QImage &shot) {
            const bool same = shot == last;
            last = shot;
            return same;
        },
        QStringLiteral("the screen at rest after ") + after);
    return rests ? last : QImage();
}

void WaylandTest::walkByKeyboard_data()
{
    QTest::addColumn<Desktop::Session>("compositor");
    QTest::addColumn<QStringList>("platform");
    QTest::newRow("weston, native") << Desktop::Session::Weston << QStringList();
    QTest::newRow("weston, XWayland") << Desktop::Session::Weston << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
    QTest::newRow("sway, native") << Desktop::Session::Sway << QStringList();
    QTest::newRow("kwin_wayland, native") << Desktop::Session::KWin << QStringList();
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
    // background; on sway and kwin on Form1's document, since a click on their
    // background would take the focus from every window. Form1 has the keys
    // once a Tab moves its focus, and its mark, from the document to AVANTI; a
    // click that a compositor just started took before it passed keys on is made again.
    // Under load a compositor may pass the key's release on so late that the
    // toolkit repeats the key, and the focus goes round to the document
    // again: AVANTI must still show its mark once the screen is at rest.
    // kwin_wayland, busy, was seen to pass on neither a space nor its
    // release, AVANTI keeping its mark: the click, Tab and space are made
    // again, as a user would, which a program that lost the space each time
    // would fail still.
    bool pressed = false;
    for (int click = 0; click < 4 && !pressed; ++click) {
        screen.click(compositor == Desktop::Session::Weston ? QPoint(1270, 1010) : QPoint(640, 512));
        const QImage before = atRest(QStringLiteral("the click"));
        QVERIFY(!before.isNull());
        screen.key(QStringLiteral("Tab"));
        QRect mark;
        if (!waitFor([&](const QImage &shot) { return focusMoved(before, shot, &mark); },
                     QStringLiteral("AVANTI focused by Tab"), 3000))
            continue;
        const auto markOnAvanti = [&mark](const QImage &shot) { return countPixels(shot, kBlack, mark) > 400; };
        const QImage after = atRest(QStringLiteral("the Tab"));
        QVERIFY(!after.isNull());
        if (!markOnAvanti(after)) {
            qWarning("the focus mark left AVANTI again as the screen came to rest: the Tab was repeated");
            continue;
        }
        screen.key(QStringLiteral("space"));
        pressed = waitFor(form2InFront, QStringLiteral("Form2"), 5000);
        if (!pressed)
            qWarning("the space pressed nothing; AVANTI %s its mark",
                     markOnAvanti(desktop->lastScreenshot()) ? "keeps" : "lost");
    }
    QVERIFY2(pressed, "Form1 never took the keys");
    QVERIFY(waitFor(withTheKeys(form2InFront), QStringLiteral("Form2 with the keys")));
    screen.key(QStringLiteral("Right")); // the bar, focused first
    screen.key(QStringLiteral("Tab"));
    screen.key(QStringLiteral("Tab"));   // past the value to OK
    screen.key(QStringLiteral("Return"));
    QVERIFY(waitFor(withTheKeys(form3InFront), QStringLiteral("Form3 with the keys")));
    for (int i = 0; i < 3; ++i)
        screen.key(QStringLiteral("Tab")); // from q to AVANTI
    screen.key(QStringLiteral("space"));
    QVERIFY(waitFor(withTheKeys(form4InFront(kBlue)), QStringLiteral("Form4 with the blue figure and the keys")));

    // RIPRENDI: Form3 comes back in front of Form4, and takes the keys.
    screen.key(QStringLiteral("Tab"));
    screen.key(QStringLiteral("Tab"));   // from ESCI to RIPRENDI
    screen.key(QStringLiteral("space"));
    QVERIFY(waitFor(withTheKeys(form3InFront), QStringLiteral("Form3 in front again, with the keys")));
    screen.key(QStringLiteral("space")); // AVANTI still has Form3's focus
    // The next colour, once: a second activation, which the focus coming to
    // Form4 could bring about, would draw cyan over it. Once Form4 has the
    // keys and the screen is at rest, several looks show no figure's pixel changed.
    QVERIFY(waitFor(withTheKeys(form4InFront(kGreen)), QStringLiteral("Form4 with the green figure and the keys")));
    const QImage green = atRest(QStringLiteral("the green figure"));
    QVERIFY(!green.isNull());
    for (int look = 0; look < 4; ++look) {
        const QImage now = screen.screenshot();
        QVERIFY2(countPixels(now, kCyan) == 0, "a cyan figure after the green one");
        QVERIFY2(!figuresDiffer(now, green), "Form4 drew again after the green figure");
    }

    // weston's task switcher, to Form3 and back: each switch is one
    // activation, so Form4 draws the next figure, in cyan.
    if (compositor == Desktop::Session::Weston) {
        screen.key(QStringLiteral("super+Tab"));
        QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 through the task switcher")));
        screen.key(QStringLiteral("super+Tab"));
        QVERIFY(waitFor(withTheKeys(form4InFront(kCyan)),
                        QStringLiteral("Form4 through the task switcher, with the cyan figure and the keys")));
    }

    // A bad q by the keyboard: Return closes the message box once, and the
    // keys go on reaching the screen behind it.
    screen.key(QStringLiteral("space")); // RIPRENDI still has Form4's focus
    QVERIFY(waitFor(withTheKeys(form3InFront), QStringLiteral("Form3 in front for a bad q, with the keys")));
    for (int i = 0; i < 3; ++i)
        screen.key(QStringLiteral("shift+Tab")); // from AVANTI back to q
    screen.key(QStringLiteral("ctrl+a"));
    screen.type(QStringLiteral("abc"));
    for (int i = 0; i < 3; ++i)
        screen.key(QStringLiteral("Tab"));
    // The box stands over Form3 below its fields, where the compositor puts
    // it; the window's frame at the sides changes colour with its focus.
    const QImage behind = atRest(QStringLiteral("the bad q"));
    QVERIFY(!behind.isNull());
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
    QVERIFY(waitFor(withTheKeys([&](const QImage &shot) { return !messageInFront(shot); }),
                    QStringLiteral("the box closed, Form3 with the keys")));

    // ESCI ends the program with status 0: the keys reach it from the
    // rejected q, which has the keyboard once the box is closed.
    for (int i = 0; i < 4; ++i)
        screen.key(QStringLiteral("Tab"));
    screen.key(QStringLiteral("space"));
    QVERIFY(Desktop::endsCleanly(program, 5000));
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "test_wayland.moc"
