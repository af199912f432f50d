#include "app/startup/CloseRequests.h"

#include "app/shell/Screen.h"

#include <QGuiApplication>
#include <QMetaObject>

void closeRequested(QWidget *window)
{
    // Without a box Qt closes the window itself; under one it would not.
    auto *screen = qobject_cast<Screen *>(window);
    if (!screen || !QGuiApplication::modalWindow() || screen->windowHandle() == QGuiApplication::modalWindow())
        return;
    // Not from inside Qt's own event dispatch.
    QMetaObject::invokeMethod(screen, &QWidget::close, Qt::QueuedConnection);
}
