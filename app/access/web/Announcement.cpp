#include "app/access/Announcement.h"

#include "app/access/AccessibleFactory.h"

#include <emscripten.h>

// Qt's page offers no accessibility: what a screen reader would be told goes
// into the page's live region instead, which the reader speaks. The widget
// itself is never shown; its accessible name is what it last said, as on the
// desktop.
Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    installAccessible<Announcement, TextNamedAccessible<Announcement, QAccessible::Notification>>();
    hide();
}

void Announcement::announce(const DeferredText &text)
{
    // The live region reads it at once, so it is built here.
    m_text = text;
    // The page's own function, where there is a page (index.html has it).
    EM_ASM(
        {
            if (typeof announce == 'function')
                announce(UTF8ToString($0));
        },
        m_text.text().toUtf8().constData());
}
