// The built web page in headless Chromium, walked through as a person would:
// clicks at the places the screens give their controls, typing, screenshots.

#include "app/intro/Form1Layout.h"
#include "calibration/Form2Layout.h"
#include "parameters/Form3Layout.h"
#include "plot/Form4Layout.h"
#include "tests/e2e/Walk.h"
#include "tests/support/Pixels.h"
#include "tests/web/Browser.h"
#include "tests/web/PageMemory.h"
#include "tests/web/PageWindows.h"

#include <QJsonValue>
#include <QTest>
#include <QThread>

#include <algorithm>

using namespace Walk;

using namespace PageWindows;

class WebWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void openedAsAFile();

private:
    bool waitFor(const Condition &holds, const QString &what)
    {
        return browser->waitFor(holds, what, QStringLiteral("walk-web-%1-failed.png").arg(name));
    }
    bool legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
    {
        return legibleIn(browser->screenshot(), QStringLiteral("web-") + name, inner, twipsAreas);
    }
    // The active window's inner area, once one of that kind is in front.
    QRect frontInner(QSize innerTwips, bool maximised);
    // Whether a message box came in front of the screen, legible, and went after Enter.
    bool messageBox(const QRect &screenInner);
    // Whether Tab moves a visible mark round the window's controls, as Walk::focusShowsAsTabMoves.
    bool focusShows(const QRect &inner, const QList<QRect> &twipsOrder)
    {
        return focusShowsAsTabMoves([this](const Condition &holds, const QString &what) { return waitFor(holds, what); },
                                    [this] { browser->key(QStringLiteral("Tab")); }, inner, twipsOrder);
    }
    QString clipboardAfterCopy();

    QString name;
    Browser *browser = nullptr;
};

QRect WebWalkTest::frontInner(QSize innerTwips, bool maximised)
{
    QRect inner;
    const bool found = browser->waitFor(
        [&](const QImage &shot) {
            const QRect bar = maximised ? pageFillingBar(shot) : barOfWidth(shot, innerTwips.width() / 15);
            inner = bar.isEmpty() ? QRect() : innerBelow(shot, bar, innerTwips, maximised);
            // Nothing over it: no other window's title bar shows inside it.
            const QList<QRect> bars = titleBars(shot);
            return !bar.isEmpty() && std::none_of(bars.begin(), bars.end(), [&](const QRect &b) {
                return b != bar && inner.intersects(b);
            });
        },
        QStringLiteral("a window %1 in front").arg(maximised ? "filling the page" : "of its own size"),
        QStringLiteral("walk-web-%1-front.png").arg(name));
    return found ? inner : QRect();
}

bool WebWalkTest::messageBox(const QRect &screenInner)
{
    // A window of its own size over the screen, its title bar inside the screen's area.
    QRect bar;
    const auto boxBar = [&](const QImage &shot) {
        for (const QRect &b : titleBars(shot))
            if (b.width() < screenInner.width() / 2 && screenInner.contains(b))
                return b;
        return QRect();
    };
    if (!waitFor([&](const QImage &shot) { return !(bar = boxBar(shot)).isEmpty(); }, QStringLiteral("the message box")))
        return false;
    const QRect box(bar.left(), bar.bottom() + 1 + BelowTitle, bar.width(), 60);
    if (!legible(box, {{0, 0, box.width() * 15, box.height() * 15}}))
        return false;
    browser->key(QStringLiteral("Enter"));
    return waitFor([&](const QImage &shot) { return boxBar(shot).isEmpty(); }, QStringLiteral("the box gone"));
}

QString WebWalkTest::clipboardAfterCopy()
{
    browser->key(QStringLiteral("a"), true);
    browser->key(QStringLiteral("c"), true);
    QThread::msleep(300);
    return browser->evaluate(QStringLiteral("navigator.clipboard.readText()")).toString();
}

void WebWalkTest::walk_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("incrText");
    QTest::newRow("italian") << "it-IT" << "0,81";
    QTest::newRow("english") << "en-US" << "0.81";
}

void WebWalkTest::walk()
{
    QFETCH(QString, language);
    QFETCH(QString, incrText);
    name = QString::fromLatin1(QTest::currentDataTag());
    Browser page(QStringLiteral(TORO_WEB_FOLDER), QSize(1280, 800), language);
    browser = &page;
    QVERIFY2(page.isReady(), "no headless Chromium could be started on the served page");
    QVERIFY(page.open([](const QImage &shot) { return !titleBars(shot).isEmpty(); }, 60000) >= 0);
    QCOMPARE(page.evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("Toro ellittico"));
    QCOMPARE(page.evaluate(QStringLiteral("navigator.language")).toString(), language);

    // Form1, a window of its own size: the document and AVANTI legible, then AVANTI.
    const QRect inner1 = frontInner(Form1Layout::kInner, false);
    QVERIFY(!inner1.isEmpty());
    QVERIFY(legible(inner1, {Form1Layout::OLE1, Form1Layout::Command1}));
    // The keyboard focus marked on each control in turn as Tab moves it, on every screen.
    QVERIFY(focusShows(inner1, kForm1Focus));
    page.click(centreOf(inner1, Form1Layout::Command1));

    // Form2, maximised: the red circle where the mapping puts it, at Incr 0.51.
    const QRect inner2 = frontInner(Form2Layout::kInner, true);
    QVERIFY(!inner2.isEmpty());
    QVERIFY(waitFor(circleAt(inner2, 0.51), QStringLiteral("the red circle at 0.51")));
    QVERIFY(legible(inner2, {Form2Layout::Command2, Form2Layout::Text1, Form2Layout::Command1, Form2Layout::Command3}));
    QVERIFY(focusShows(inner2, kForm2Focus));

    // OK straight away: the message, legible, closed by Enter.
    const QPoint ok = centreOf(inner2, Form2Layout::Command1);
    page.click(ok);
    QVERIFY(messageBox(inner2));

    // Fourteen clicks on the bar's right arrow: 0.51 + 15 x 0.02, written in the page's language.
    const QPoint rightArrow = at(inner2, QPoint(Form2Layout::HScroll1.right() - 120, Form2Layout::HScroll1.center().y()));
    for (int i = 0; i < 14; ++i)
        page.click(rightArrow);
    QVERIFY(waitFor(circleAt(inner2, 0.81), QStringLiteral("the circle at 0.81")));
    page.click(centreOf(inner2, Form2Layout::Text1));
    QCOMPARE(clipboardAfterCopy(), incrText);
    page.click(ok);

    // Form3 with its defaults: AVANTI draws the first, blue figure on Form4.
    const QRect inner3 = frontInner(Form3Layout::kInner, true);
    QVERIFY(!inner3.isEmpty());
    const Condition form3InFront = Walk::form3InFront(inner3);
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front")));
    QVERIFY(legible(inner3, {Form3Layout::Text1, Form3Layout::Label2,
                             Form3Layout::Label8.translated(Form3Layout::Frame1.topLeft()), Form3Layout::Command2}));
    QVERIFY(focusShows(inner3, kForm3Focus));
    const QPoint avanti = centreOf(inner3, Form3Layout::Command2);
    page.click(avanti);
    const QRect inner4 = frontInner(Form4Layout::kInner, true);
    QVERIFY(!inner4.isEmpty());
    const auto figureIn = [&](QRgb colour) { return Walk::figureIn(inner4, colour); };
    QVERIFY(waitFor(figureIn(kBlue), QStringLiteral("the blue figure")));
    QVERIFY(legible(inner4, {Form4Layout::Command1, Form4Layout::Command2, Form4Layout::Command3}));
    QVERIFY(focusShows(inner4, kForm4Focus));

    // RIPRENDI, AVANTI: the same figure again in green, over the blue.
    const QPoint riprendi = centreOf(inner4, Form4Layout::Command1);
    page.click(riprendi);
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front")));
    page.click(avanti);
    QVERIFY(waitFor(figureIn(kGreen), QStringLiteral("the green figure")));

    // "Cancella e riprendi", AVANTI: only the new, cyan figure.
    page.click(centreOf(inner4, Form4Layout::Command2));
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front")));
    page.click(avanti);
    QVERIFY(waitFor(
        [&](const QImage &shot) {
            return figureIn(kCyan)(shot) && countPixels(shot, kBlue, inner4) == 0 && countPixels(shot, kGreen, inner4) == 0;
        },
        QStringLiteral("the cyan figure alone")));

    // RIPRENDI, then a bad q: the message, and the field emptied and red.
    page.click(riprendi);
    QVERIFY(waitFor(form3InFront, QStringLiteral("Form3 in front")));
    const QPoint q = centreOf(inner3, Form3Layout::Text1);
    page.click(q);
    page.key(QStringLiteral("a"), true);
    page.type(QStringLiteral("abc"));
    page.click(avanti);
    QVERIFY(messageBox(inner3));
    QVERIFY(waitFor([&](const QImage &shot) { return shot.pixel(q) == qRgb(255, 0, 0); },
                    QStringLiteral("the red q field")));

    // The page follows the browser's window: the maximised screen fills the new size.
    page.resize(QSize(1100, 760));
    QVERIFY(waitFor(
        [&](const QImage &shot) {
            return shot.width() < inner3.width() && !pageFillingBar(shot).isEmpty();
        },
        QStringLiteral("Form3 filling the smaller page")));

    // What the page holds after every screen, as the browser's renderer for it takes it.
    const PageMemory memory = pageMemory(page.processId());
    qInfo("the page's renderer process after every screen: %.0f MB resident, at most %.0f MB", memory.residentMb,
          memory.peakMb);

    // ESCI ends the program at once; the page says so in place of the screens.
    const QRect smaller3 = frontInner(Form3Layout::kInner, true);
    page.click(centreOf(smaller3, Form3Layout::Command1));
    QVERIFY(waitFor([&](const QImage &) {
        return page.evaluate(QStringLiteral("document.getElementById('status').innerText")).toString() ==
               QStringLiteral("Il programma è terminato.");
    }, QStringLiteral("the line saying the program has ended")));
    QCOMPARE(page.evaluate(QStringLiteral("getComputedStyle(document.getElementById('screen')).display")).toString(),
             QStringLiteral("none"));
}

void WebWalkTest::openedAsAFile()
{
    // From a USB stick, say: the browser loads nothing beside the page, and the page says why.
    name = QStringLiteral("file");
    Browser page(QStringLiteral(TORO_WEB_FOLDER), QSize(800, 600), QStringLiteral("it-IT"));
    QVERIFY2(page.isReady(), "no headless Chromium could be started");
    const auto status = [&] {
        return page.evaluate(QStringLiteral("document.getElementById('status').innerText")).toString();
    };
    const QString expected =
        QStringLiteral("Il programma non può partire da un file: la cartella va aperta da un server web.");
    QVERIFY(page.open([&](const QImage &) { return status() == expected; }, 30000,
                      QStringLiteral("file://" TORO_WEB_FOLDER "/index.html")) >= 0);
}

QTEST_GUILESS_MAIN(WebWalkTest)
#include "test_walk_web.moc"
