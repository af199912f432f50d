#include "app/access/Announcement.h"

#include "app/access/AccessibleFactory.h"

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    installAccessible<Announcement, TextNamedAccessible<Announcement, QAccessible::Notification>>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Kept hidden, so that a window opening shows no empty notification; each
    // announcement alone says it showed.
    hide();
}

void Announcement::announce(const DeferredText &text)
{
    m_text = text;
    // The events a new name sends; a screen reader reads the name as it hears them.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    // A notification is spoken when it shows: each new text shows it anew.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
