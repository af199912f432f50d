#include "app/shell/EventLoopLevel.h"

#include <QtCore/private/qthread_p.h>

// Qt built without threads, as a page without cross-origin isolation needs it,
// has no QThread::loopLevel(); its thread data counts the loops all the same.
int eventLoopLevel()
{
    return QThreadData::current()->loopLevel;
}
