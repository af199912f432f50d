#pragma once

#include "app/access/Announcement.h"

#include <QAccessible>
#include <QWidget>

// What a screen last announced to assistive technology, or an empty text if
// it has announced nothing since its controls were built. The announcements
// themselves, as events on the accessibility bus, are walked by test_atspi.
inline QString lastAnnouncement(const QWidget *screen)
{
    const auto *announcement = screen->findChild<Announcement *>();
    return announcement ? QAccessible::queryAccessibleInterface(const_cast<Announcement *>(announcement))
                              ->text(QAccessible::Name)
                        : QString();
}

// What the status bar among a widget's accessible children tells whoever
// asks (a screen reader's read-status-bar command, its review), or a text
// saying there is none.
inline QString statusBarOf(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; i < face->childCount(); ++i)
        if (face->child(i)->role() == QAccessible::StatusBar && !face->child(i)->state().invisible)
            return face->child(i)->text(QAccessible::Name);
    return QStringLiteral("(no status bar)");
}
