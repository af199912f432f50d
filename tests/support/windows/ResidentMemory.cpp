#include "tests/support/ResidentMemory.h"

#include <windows.h>
#include <psapi.h>

double residentMb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    // The working set: the pages resident in memory, as /proc's RSS on Linux.
    return double(counters.WorkingSetSize) / (1024 * 1024);
}
