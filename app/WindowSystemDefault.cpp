#include "app/WindowSystem.h"

// Elsewhere a window is maximised before it is first shown.
bool maximisesAfterMapping()
{
    return false;
}
