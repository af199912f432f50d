#include "app/shell/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit items (windows, atoms); empty where the window or the
// property is not there.
std::vector<uint32_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, name, type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *items = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / int(sizeof(uint32_t))};
}

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The live X11 window manager's check window: the root's
// _NET_SUPPORTING_WM_CHECK, when it is there and names itself (a window
// manager that ended leaves its properties on the root window, and a dangling
// check). 0 without one, or off X11.
xcb_window_t liveWindowManager(xcb_connection_t *connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> manager = property(connection, root, check, XCB_ATOM_WINDOW);
    if (manager.size() != 1 || property(connection, manager.front(), check, XCB_ATOM_WINDOW) != manager)
        return 0;
    return manager.front();
}

xcb_connection_t *x11Connection()
{
    // The offscreen platform answers for X11 too, with no connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
}

// The live X11 window manager's name, as it gives it on its check window.
QByteArray windowManagerName()
{
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t manager = connection ? liveWindowManager(connection) : 0;
    if (!manager)
        return {};
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, false, manager, atom(connection, "_NET_WM_NAME"),
                                                atom(connection, "UTF8_STRING"), 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

bool maximisesAfterMapping()
{
    // Only a live X11 window manager that maximises at all can do it late:
    // one that lists the maximised states among those it supports.
    xcb_connection_t *connection = x11Connection();
    if (!connection || !liveWindowManager(connection))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<uint32_t> supported = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t maximised = atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    return maximised != XCB_ATOM_NONE && std::find(supported.begin(), supported.end(), maximised) != supported.end();
}

bool raisesOnlyWhenMapping()
{
    // Natively, or through XWayland in a Wayland session.
    return isWayland() || (QGuiApplication::platformName() == QLatin1String("xcb") &&
                           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"));
}

bool activatesForPagersOnly()
{
    // herbstluftwm's focus-stealing prevention, on unless its user turns it off.
    return windowManagerName() == "herbstluftwm";
}

void activateAsAPager(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window)
        return;
    // The request a task bar sends for a window the user picked: source 2.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->winId());
    request.type = atom(connection, "_NET_ACTIVE_WINDOW");
    request.data.data32[0] = 2;
    request.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

bool switcherTakesTheFocus()
{
    // weston's switcher deactivates every window while it runs; a Wayland
    // client cannot tell that from another application's window taking over.
    return isWayland();
}

bool tilesItsWindows()
{
    // sway tells every program it starts where its control socket is; the
    // X11 tiling window managers name themselves on their check window.
    if (qEnvironmentVariableIsSet("SWAYSOCK"))
        return true;
    const QByteArray name = windowManagerName();
    return name == "i3" || name == "bspwm" || name == "herbstluftwm";
}
