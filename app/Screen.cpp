#include "app/Screen.h"

#include "app/Registry.h"
#include "surface/Twips.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

namespace {

// To assistive technology a screen is a window, named by its title; Qt would
// call a plain top-level widget a client area.
QAccessibleInterface *screenAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Screen") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Screen::Screen(const QString &title, QSize innerTwips, bool maximised)
    : m_innerTwips(innerTwips), m_maximised(maximised)
{
    static const bool readable = (QAccessible::installFactory(screenAccessible), true);
    Q_UNUSED(readable);
    setWindowTitle(title);
}

void Screen::open()
{
    if (isOpen())
        return;
    if (!m_built) {
        buildControls();
        m_built = true;
    }
    resize(twipsSize(this, m_innerTwips));
    if (!m_watchingWindow) {
        create();
        windowHandle()->installEventFilter(this);
        m_watchingWindow = true;
    }
    showInDesignState();
}

void Screen::showInDesignState()
{
    if (m_maximised)
        showMaximized();
    else
        showNormal();
}

void Screen::bringToFront()
{
    raise();
    activateWindow();
    // A Wayland compositor neither raises a window on request nor, without a
    // token it alone hands out, focuses it; it does both for a window it maps.
    // One shown behind another is therefore mapped anew.
    const QString platform = QGuiApplication::platformName();
    const bool wayland = platform.startsWith(QLatin1String("wayland")) ||
                         (platform == QLatin1String("xcb") &&
                          qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"));
    if (wayland && isOpen() && m_exposed && !isActiveWindow()) {
        hide();
        showInDesignState();
    }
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
    // Kept in step at once, not through a layout: an activation that runs on
    // the first expose must find the area at its final size.
    if (m_fill)
        m_fill->setGeometry(rect());
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    // An expose queued before the window closed belongs to the window that went.
    if (event->type() == QEvent::Expose && !m_exposed && isOpen() && windowHandle()->isExposed()) {
        m_exposed = true;
        screenExposed(this);
    }
    return QWidget::eventFilter(watched, event);
}

void Screen::closeEvent(QCloseEvent *event)
{
    // Closed through its frame: the window goes, the values stay.
    event->accept();
    m_exposed = false;
    m_fill = nullptr;
    m_focusOrder.clear();
    m_built = false;
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    screenClosed(this);
}
