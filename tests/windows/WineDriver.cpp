#include "tests/windows/WineDriver.h"

#include "tests/support/Pixels.h"

#include <QDir>

#include <cstdlib>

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

} // namespace

QRect WineDriver::firstDrawing(Screen screen, const QRect &inner)
{
    // Wine sizes a maximised window's client area by its own frame, then by the
    // window manager's, a few pixels apart; the first drawing fills the first.
    // Its height is read from Form2's horizontal axis, drawn halfway down it;
    // Form4's first figure is drawn on an area as much taller.
    if (screen == Screen::Form4)
        return inner.adjusted(0, 0, 0, m_firstDrawingTaller);
    if (screen != Screen::Form2)
        return inner;
    if (!waitFor([&](const QImage &shot) { return drawnHeight(shot, inner) > 0; }, QStringLiteral("the axes")))
        return {};
    const int height = drawnHeight(m_desktop.lastScreenshot(), inner);
    if (std::abs(height - inner.height()) > 4) {
        qWarning("Form2's first drawing is %d px high on an area of %d", height, inner.height());
        return {};
    }
    m_firstDrawingTaller = height - inner.height();
    return QRect(inner.topLeft(), QSize(inner.width(), height));
}

void WineDriver::clickOpening(QPoint at, Screen next)
{
    // A window brought back in front is not focused (Wine 8 leaves the window
    // manager's focus where it was): the user's first click on it only gives
    // it the focus, and nothing shows when it has; as a user would, the walk
    // clicks again while no next screen comes.
    click(at);
    if (!m_desktop.window(titleOf(next), 5000))
        click(at);
}

bool WineDriver::legible(const QRect &inner, std::initializer_list<QRect> twipsAreas)
{
    // Once in front and settled Wine has drawn the screen's controls: legible on the first look.
    return Walk::legible(m_desktop, m_name, inner, twipsAreas);
}

qulonglong WineDriver::frontWindow(const QString &title)
{
    // Wine 8 raises a window the program activates but does not ask the window
    // manager to focus it, so the window manager's stacking order tells what
    // is in front, not its active window.
    const qulonglong window = m_desktop.window(title);
    const auto inFront = [&] {
        const QList<qulonglong> stacking = m_desktop.stackingOrder();
        return !stacking.isEmpty() && stacking.last() == window;
    };
    if (window && m_desktop.waitUntil(inFront, title + QStringLiteral(" on top of the stacking order"), 5000))
        return window;
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("walk-%1-front.png").arg(m_name));
    m_desktop.screenshot().save(file);
    qWarning("%s is not in front; the screenshot is kept in %s", qPrintable(title), qPrintable(file));
    return 0;
}

bool WineDriver::settled(Screen screen, const QRect &inner) const
{
    return screen == Screen::Form1 ? DesktopDriver::settled(screen, inner)
                                   : inner.width() > designedTwips(screen).width() / 15;
}
