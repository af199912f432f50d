/*
 * Counts the calling thread's nested event loops, 0 before any runs.
 */
#include "app/shell/EventLoopLevel.h"

#include <QThread>

int eventLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}
