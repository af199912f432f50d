#include "app/shell/ProgramEnd.h"

#include <QCoreApplication>

#include <emscripten.h>

void endProgramLoop()
{
    QCoreApplication::exit(0);
    // The page's own function, where the page has one (index.html does).
    EM_ASM({
        if (typeof showProgramEnded == 'function')
            showProgramEnded();
    });
}
