#include "app/startup/DestroyedWindows.h"

#include "app/shell/Screen.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>

#include <xcb/xcb.h>

namespace {

class DestroyedWindowFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto window = static_cast<const xcb_destroy_notify_event_t *>(message)->window;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() != window)
                continue;
            // Not from inside Qt's own event dispatch: the window object goes with it.
            if (auto *screen = qobject_cast<Screen *>(widget))
                QMetaObject::invokeMethod(screen, &Screen::windowDestroyed, Qt::QueuedConnection);
            else
                // A message box ends as if its OK were pressed, and its handler goes on.
                QMetaObject::invokeMethod(widget, [widget] { widget->close(); }, Qt::QueuedConnection);
            break;
        }
        return false;
    }
};

} // namespace

void watchDestroyedWindows(QCoreApplication &app)
{
    static DestroyedWindowFilter filter;
    app.installNativeEventFilter(&filter);
}
