#include "app/startup/WindowAnnouncements.h"

#include "app/access/Announcement.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace {

// Qt's page offers no accessibility, so no screen reader learns that a window
// came to the front: it is announced, as what the page's live region says.
class WindowAnnouncer : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowActivate && window && window->isWindow())
            announcementOf(window)->announce(whatItSays(window));
        return false;
    }

private:
    static QString whatItSays(const QWidget *window)
    {
        const auto *box = qobject_cast<const QMessageBox *>(window);
        const QString more = box ? box->text() : window->accessibleDescription();
        return more.isEmpty() ? window->windowTitle() + u'.' : window->windowTitle() + QStringLiteral(". ") + more;
    }

    // The window's own, which goes with it.
    static Announcement *announcementOf(QWidget *window)
    {
        auto *own = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
        return own ? own : new Announcement(window);
    }
};

} // namespace

void announceActiveWindows(QApplication &app)
{
    app.installEventFilter(new WindowAnnouncer(&app));
}
