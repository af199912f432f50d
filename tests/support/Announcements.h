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
