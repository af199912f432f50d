/*
 * Multiplies the resident page count, second field of /proc/self/statm, by the page size to get
 * MiB.
 */
#include "tests/support/ResidentMemory.h"

#include <QFile>

#include <unistd.h>

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}
