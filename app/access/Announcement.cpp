#include "app/access/Announcement.h"

#include "app/access/AccessibleFactory.h"

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    installAccessible<Announcement, RoleAccessible<QAccessible::Notification>>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Kept hidden, so that a window opening shows no empty notification; each
    // announcement alone says it showed.
    hide();
}

void Announcement::announce(const QString &text)
{
    setAccessibleName(text);
    // A notification is spoken when it shows: each new text shows it anew.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
