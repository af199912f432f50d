/*
 * Matches each WM_CLOSE to the top-level widget with that native handle and calls closeRequested
 * for it; the filter then returns false, so Qt's ordinary handling of the close still follows.
 */
#include "app/startup/CloseRequests.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>

#include <windows.h>

namespace {

// A close from outside (End task, a session's end) is WM_CLOSE to the window.
class CloseRequestFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_CLOSE)
            return false;
        // internalWinId does not create a native window as winId would; a widget without one
        // yields 0 and matches nothing.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (HWND(widget->internalWinId()) == msg->hwnd)
                closeRequested(widget);
        return false;
    }
};

} // namespace

void watchCloseRequests(QCoreApplication &app)
{
    // Static because installNativeEventFilter takes no ownership: the filter must outlive this
    // call.
    static CloseRequestFilter filter;
    app.installNativeEventFilter(&filter);
}
