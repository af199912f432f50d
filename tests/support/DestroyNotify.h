#pragma once

#include <QAbstractEventDispatcher>
#include <QWidget>

#include <xcb/xcb.h>

// What an X server tells the program when another client destroys one of its
// windows, handed to the program's native event filters as the X11 platform would.
inline void destroyNotify(QWidget *window)
{
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY;
    event.window = xcb_window_t(window->internalWinId());
    event.event = event.window;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}
