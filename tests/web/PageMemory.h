#pragma once

#include <QtGlobal>

// The memory the page takes in the browser: that of the renderer process that
// runs it, in MB, now and at its peak (negative where /proc does not say).
struct PageMemory
{
    double residentMb = -1;
    double peakMb = -1;
};

// The page's renderer among the processes below the browser's: the one that has
// had the most processor time, since the others (the blank page the browser
// opened with, the spare renderer it keeps ready) have barely run.
PageMemory pageMemory(qint64 browserPid);
