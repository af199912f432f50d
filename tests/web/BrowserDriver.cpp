/*
 * Finds the program's windows in the page's screenshots by their title bars, and asks the page
 * itself, through JavaScript, about what no picture shows. Both ways poll until a condition holds
 * or time runs out. Areas found are in screenshot pixels; designs come in twips, 15 to one of Qt's
 * pixels, which m_scale turns into the screenshot's.
 */
#include "tests/web/BrowserDriver.h"

#include "tests/web/PageWindows.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace PageWindows;

QRect BrowserDriver::inFront(Screen screen)
{
    // The program's start, on a new page, may take the better part of a minute on a busy machine.
    if (screen == Screen::Form1 &&
        !waitFor([&](const QImage &shot) { return !titleBars(shot, m_scale).isEmpty(); }, QStringLiteral("Form1"), 90000))
        return {};
    return frontInner(designedTwips(screen), screen != Screen::Form1);
}

bool BrowserDriver::waitFor(const Walk::Condition &holds, const QString &what, int timeoutMs)
{
    return m_browser.waitFor(holds, what, QStringLiteral("walk-%1-failed.png").arg(m_name), timeoutMs);
}

QRect BrowserDriver::frontInner(QSize innerTwips, bool maximised, int pageWidth)
{
    QRect inner;
    const bool found = waitFor(
        [&](const QImage &shot) {
            // A normal window is known by its width alone: 6000 twips look for a bar 400 of Qt's
            // pixels wide.
            const QRect bar = maximised ? pageFillingBar(shot, m_scale, pageWidth)
                                        : barOfWidth(shot, innerTwips.width() / 15, m_scale);
            inner = bar.isEmpty() ? QRect() : innerBelow(shot, bar, innerTwips, maximised, m_scale);
            // Nothing over it: no other window's title bar shows inside it.
            const QList<QRect> bars = titleBars(shot, m_scale);
            return !bar.isEmpty() && std::none_of(bars.begin(), bars.end(), [&](const QRect &b) {
                return b != bar && inner.intersects(b);
            });
        },
        QStringLiteral("a window %1 in front").arg(maximised ? "filling the page" : "of its own size"), 30000);
    // A bar seen but covered leaves `inner` set when the time runs out, so only `found` decides.
    return found ? inner : QRect();
}

bool BrowserDriver::legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
{
    // Takes no new picture: the area must come from the wait just before, whose last screenshot
    // this reads.
    return Walk::legibleIn(m_browser.lastScreenshot(), m_name, inner, twipsAreas, m_scale);
}

bool BrowserDriver::messageComesAndGoes(const QRect &over)
{
    // A window of its own size over the screen, its title bar inside the screen's area.
    QRect bar;
    // Narrower than half the screen's area and wholly inside it, which leaves out the screen's own
    // bar above that area.
    const auto boxBar = [&](const QImage &shot) {
        for (const QRect &b : titleBars(shot, m_scale))
            if (b.width() < over.width() / 2 && over.contains(b))
                return b;
        return QRect();
    };
    if (!waitFor([&](const QImage &shot) { return !(bar = boxBar(shot)).isEmpty(); }, QStringLiteral("the message box")))
        return false;
    // The 60 pixels below the title are the 900 twips given to legible(). The width goes back to
    // twips: at scale 2, a bar 600 wide is 4500.
    const QRect box(bar.left(), bar.bottom() + 1 + qRound(BelowTitle * m_scale), bar.width(), qRound(60 * m_scale));
    if (!legible(box, {{0, 0, qRound(box.width() * 15 / m_scale), 900}}))
        return false;
    key(QStringLiteral("Enter"));
    return waitFor([&](const QImage &shot) { return boxBar(shot).isEmpty(); }, QStringLiteral("the box gone"));
}

bool BrowserDriver::clipboardHolds(const QString &text)
{
    const QString read = QStringLiteral("navigator.clipboard.readText()");
    // The promise is awaited by evaluate(), so the wait is for a text of any kind; the comparison
    // comes after, to report a wrong one at once.
    if (!pageSays(QStringLiteral("%1.then(text => text.length > 0)").arg(read), true, QStringLiteral("a copied text")))
        return false;
    const QString copied = m_browser.evaluate(read).toString();
    if (copied == text)
        return true;
    qWarning("%s: the clipboard holds \"%s\", not \"%s\"", qPrintable(m_name), qPrintable(copied), qPrintable(text));
    return false;
}

bool BrowserDriver::endsCleanly()
{
    return pageSays(QStringLiteral("document.getElementById('message').textContent"),
                    QStringLiteral("Il programma è terminato."), QStringLiteral("the line saying the program has ended")) &&
           pageSays(QStringLiteral("getComputedStyle(document.getElementById('screen')).display"), QStringLiteral("none"),
                    QStringLiteral("the screens gone"));
}

bool BrowserDriver::pageSays(const QString &expression, const QJsonValue &value, const QString &what, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QJsonValue now;
    // Asked at least once, even with no time allowed. The comparison is by JSON type too: true is
    // not "true".
    do {
        if ((now = m_browser.evaluate(expression)) == value)
            return true;
    } while (clock.elapsed() < timeoutMs);
    // Wrapped in an array because a JSON document holds only an array or an object at its top.
    qWarning("%s: %s was not seen within %d ms; the page said %s", qPrintable(m_name), qPrintable(what), timeoutMs,
             QJsonDocument(QJsonArray{now}).toJson(QJsonDocument::Compact).constData());
    return false;
}
