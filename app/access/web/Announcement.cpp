#include "app/access/Announcement.h"

#include <emscripten.h>

// Qt's page offers no accessibility: what a screen reader would be told goes
// into the page's live region instead, which the reader speaks. The widget
// itself is never shown.
Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    hide();
}

void Announcement::announce(const DeferredText &text)
{
    // Kept, as on the desktop: what it last said. The live region reads it at
    // once, so it is built here.
    m_text = text;
    // The page's own function, where there is a page (index.html has it).
    EM_ASM(
        {
            if (typeof announce == 'function')
                announce(UTF8ToString($0));
        },
        m_text.text().toUtf8().constData());
}
