#include "app/shell/LeavePrompt.h"

#include <emscripten.h>

void askBeforeLeaving()
{
    // The page's own function, where there is a page (index.html has it): the
    // browser's own leave-page question.
    EM_ASM({
        if (typeof askBeforeLeaving == 'function')
            askBeforeLeaving();
    });
}
