#include "app/access/Announcement.h"

#include <emscripten.h>

// Qt's page offers no accessibility: what a screen reader would be told goes
// into the page's live region instead, which the reader speaks. The widget
// itself is never shown.
Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    hide();
}

void Announcement::announce(const QString &text)
{
    // Kept as the accessible name too, as on the desktop: what it last said.
    setAccessibleName(text);
    // The page's own function, where there is a page (index.html has it).
    EM_ASM(
        {
            if (typeof announce == 'function')
                announce(UTF8ToString($0));
        },
        text.toUtf8().constData());
}
