#include "tests/support/ResidentMemory.h"

#include <malloc.h>

double residentMb()
{
    // A page's memory only grows; what the allocator holds in use is what a leak adds to.
    return double(mallinfo().uordblks) / (1024 * 1024);
}
