#include "app/shell/Screen.h"

#include "app/shell/Activation.h"
#include "app/shell/EventLoopLevel.h"
#include "app/shell/Registry.h"
#include "app/shell/WindowSystem.h"
#include "app/access/AccessibleFactory.h"
#include "app/access/Announcement.h"
#include "surface/Twips.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <memory>

namespace {

// The level of the program's own event loop; one above it is the loop of a
// message box or of a context menu, run inside a handler.
constexpr int kProgramLoopLevel = 1;

// How long a compositor is given to bring a window it maps anew to the front
// before it is mapped once more: within the time the program waits for the
// focus it asked for, and well past the few tens of milliseconds a compositor
// takes on a loaded machine.
constexpr std::chrono::milliseconds kFrontBound{Activation::kEchoLifetime / 2};

bool insideNestedLoop()
{
    return eventLoopLevel() > kProgramLoopLevel;
}

} // namespace

Screen::Screen(const QString &title, QSize innerTwips, bool maximised)
    : m_innerTwips(innerTwips), m_maximised(maximised)
{
    // To assistive technology a screen is a window, named by its title; Qt would
    // call a plain top-level widget a client area.
    installAccessible<Screen, RoleAccessible<QAccessible::Window>>();
    setWindowTitle(title);
}

void Screen::open()
{
    if (isOpen())
        return;
    if (!m_content) {
        m_content = new QWidget(this);
        m_content->setGeometry(rect());
        buildControls();
    }
    resize(twipsSize(this, m_innerTwips));
    if (!m_watchingWindow) {
        create();
        windowHandle()->installEventFilter(this);
        connect(windowHandle(), &QWindow::screenChanged, this, &Screen::followScreen);
        m_watchingWindow = true;
    }
    followScreen(windowHandle()->screen());
    m_restored = size();
    showInDesignState(Showing::Opened);
}

void Screen::limitToScreens()
{
    // A tiling window manager gives each window a tile of the screen, too
    // narrow for a screen's controls, and reorders the tiles each time a
    // window is mapped anew; it ignores maximising. A window of one fixed
    // size floats instead: the intro screen at its own size, the others at
    // the size of the screen, as maximised windows stand elsewhere.
    if (tilesItsWindows())
        setFixedSize(m_maximised ? screen()->availableSize().shrunkBy(windowFrame()) : twipsSize(this, m_innerTwips));
    else
        setMaximumSize(screen()->virtualSize());
}

void Screen::followScreen(QScreen *screen)
{
    disconnect(m_screenSize);
    // Before the window is resized to the new size, which would otherwise
    // be taken for a resize beyond the screens and undone.
    m_screenSize = connect(screen, &QScreen::virtualGeometryChanged, this, &Screen::limitToScreens);
    limitToScreens();
}

QMargins Screen::windowFrame()
{
    // As a window already framed shows it: the intro screen, shown first.
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->frameMargins().isNull())
            return window->frameMargins();
    return {};
}

void Screen::showInDesignState(Showing showing)
{
    // Shown anew, at its restored size within the screens: a maximised one
    // settles again, opened or brought back from minimised. Brought back, a
    // window may show normal a moment before the window manager takes up the
    // maximise asked for again (openbox), so only at its opening does a
    // window manager's dropping the state tell that no maximise is coming.
    const bool maximise = m_maximised && !tilesItsWindows();
    screenShown(this, m_restored, maximise && maximisesAfterMapping(), showing == Showing::Opened);
    if (maximise)
        showMaximized();
    else
        showNormal();
}

void Screen::bringToFront()
{
    // A Wayland compositor neither raises a window on request nor, without a
    // token it alone hands out, focuses it; it does both for a window it maps.
    // One shown behind another, or minimised, is therefore mapped anew; one
    // just opened is being mapped already.
    if (raisesOnlyWhenMapping() && isOpen() && !isActiveWindow() && (isMinimized() || screenHasSettled(this))) {
        mapAnew();
        // weston 14's XWayland manager may map it and leave it behind, without
        // the keys (when the X server tells it of the map late): it is mapped
        // once more then, while the program still waits for the focus.
        QTimer::singleShot(kFrontBound, this, [this] {
            if (isOpen() && !isActiveWindow() && screenLeftBehind(this))
                mapAnew();
        });
        return;
    }
    if (isMinimized()) {
        showInDesignState(Showing::Again);
        // A window manager may keep a minimised window mapped (mutter since
        // 44): brought back, it is exposed still, and no new expose will come.
        // Only here: one just hidden to be mapped anew, above, counts as
        // exposed until the window system says it is unmapped.
        if (windowHandle()->isExposed())
            screenExposed(this, size());
    }
    // Activated before raised: bspwm reads its events only when its socket has
    // new ones, and a request that reaches it while it answers the one before
    // waits there unread until the next; the raise is the one it ignores.
    activateWindow();
    raise();
    if (activatesForPagersOnly())
        activateAsAPager(windowHandle());
}

void Screen::mapAnew()
{
    hide();
    showInDesignState(Showing::Again);
}

void Screen::windowDestroyed()
{
    close();
    destroy();
    m_watchingWindow = false;
    // Forgotten with the window, so that the new one is maximised in its turn.
    setWindowState(Qt::WindowNoState);
}

void Screen::setFillWidget(QWidget *fill)
{
    m_fill = fill;
    m_fill->setGeometry(rect());
}

void Screen::setFocusOrder(const QList<QWidget *> &order)
{
    // Kept here rather than in Qt's focus chain: QWidget::setTabOrder in Qt 6.4
    // leaves the chain unchanged when its first widget ends the chain.
    m_focusOrder = order;
    for (QWidget *w : order)
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocus();
            break;
        }
}

void Screen::announce(const QString &text)
{
    // A window that went while a box was up has no one to tell.
    if (!m_content)
        return;
    // Among the controls, so that it goes with the window.
    if (!m_announcement || m_announcement->parent() != m_content)
        m_announcement = new Announcement(m_content);
    m_announcement->announce(text);
}

bool Screen::focusNextPrevChild(bool next)
{
    if (m_focusOrder.isEmpty())
        return QWidget::focusNextPrevChild(next);
    const qsizetype count = m_focusOrder.size();
    qsizetype at = m_focusOrder.indexOf(focusWidget());
    if (at < 0)
        at = next ? count - 1 : 0;
    for (qsizetype step = 1; step <= count; ++step) {
        QWidget *candidate = m_focusOrder[((at + (next ? step : -step)) % count + count) % count];
        if (candidate->isEnabled() && candidate->isVisibleTo(this) && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void Screen::resizeEvent(QResizeEvent *)
{
    // Not every window manager keeps to the maximum size (fluxbox does not):
    // a window made larger than the screens by another program shrinks back
    // before anything is painted at that size.
    if (width() > maximumWidth() || height() > maximumHeight()) {
        resize(size().boundedTo(maximumSize()));
        return;
    }
    // Kept in step at once, not through a layout: an activation that runs
    // when the window settles must find the area at that size.
    if (m_content)
        m_content->setGeometry(rect());
    if (m_fill)
        m_fill->setGeometry(rect());
    if (isOpen())
        screenResized(this, size());
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    // An expose queued before the window closed belongs to the window that went.
    if (event->type() == QEvent::Expose && isOpen() && windowHandle()->isExposed())
        screenExposed(this, size());
    return QWidget::eventFilter(watched, event);
}

void Screen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isOpen()) {
        // Minimised, its window is shown again later and settles anew; a
        // window manager that drops the maximised state will not maximise it.
        if (isMinimized())
            screenMinimised(this);
        else if (m_maximised && !(windowState() & Qt::WindowMaximized))
            screenMaximiseWithdrawn(this);
    }
    QWidget::changeEvent(event);
}

void Screen::closeEvent(QCloseEvent *event)
{
    // Closed through its frame: the window goes, the values stay.
    event->accept();
    m_fill = nullptr;
    m_focusOrder.clear();
    retire(m_content);
    m_content = nullptr;
    screenClosed(this);
}

void Screen::retire(QWidget *content)
{
    if (!content)
        return;
    content->hide();
    if (!insideNestedLoop()) {
        delete content;
        return;
    }
    // A message box or a context menu runs its own event loop inside a handler
    // that goes on with these controls once the loop returns: they go when the
    // program's own loop is about to wait again.
    const QPointer<QWidget> leaving(content);
    const auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                       [leaving, waiting] {
                           if (insideNestedLoop())
                               return;
                           QObject::disconnect(*waiting);
                           delete leaving;
                       });
}
