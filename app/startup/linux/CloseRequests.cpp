/*
 * Watches the X11 events on their way to Qt for a close request and hands the window it names to
 * closeRequested(). The filter only observes: Qt still gets every event, and closes the windows
 * that no box blocks.
 */
#include "app/startup/CloseRequests.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The false asks the server to create a missing name, so None is left for a failed request.
    // The reply is malloc'd by xcb, hence free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window manager passes a close on as WM_DELETE_WINDOW, in a
// WM_PROTOCOLS message to the window.
class CloseRequestFilter : public QAbstractNativeEventFilter
{
public:
    // Looked up once, since each lookup waits for the server's answer.
    explicit CloseRequestFilter(xcb_connection_t *connection)
        : m_protocols(atom(connection, "WM_PROTOCOLS")), m_delete(atom(connection, "WM_DELETE_WINDOW"))
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client, as these requests are, so it is
        // masked off before comparing.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->type != m_protocols || client->format != 32 || client->data.data32[0] != m_delete)
            return false;
        // internalWinId() is 0 for a widget without a native window, where winId() would create
        // one.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->internalWinId() == client->window)
                closeRequested(widget);
        return false;
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_delete;
};

} // namespace

void watchCloseRequests(QCoreApplication &app)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return; // Wayland, or no window system at all
    // Static because the application does not take ownership of a filter, and it must live as long
    // as events arrive.
    static CloseRequestFilter filter(x11->connection());
    app.installNativeEventFilter(&filter);
}
