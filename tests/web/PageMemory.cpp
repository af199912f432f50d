/*
 * Finds the page's process among all descendants of a browser and reads its present and peak
 * resident memory from /proc. One pass over /proc records children and processor time, then a walk
 * down from the browser picks the renderer that has worked the most.
 */
#include "tests/web/PageMemory.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>

namespace {

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A line of /proc/<pid>/status, such as "VmRSS:", in MB.
double statusMb(const QByteArray &status, const QByteArray &key)
{
    // The kernel gives kB: "VmRSS: 204800 kB" yields 200. A missing line yields -1.
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').first().toDouble() / 1024;
    return -1;
}

} // namespace

PageMemory pageMemory(qint64 browserPid)
{
    // Each process's parent, and its processor time so far: the fields after the name in parentheses.
    QHash<qint64, QList<qint64>> children;
    QHash<qint64, qint64> ticks;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QByteArray stat = procFile(pid, "stat");
        // The name may hold spaces and parentheses, so counting starts after the last one: "7 (a
        // b) S 5" gives "S" at 0 and the parent, 5, at 1.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        children[fields.at(1).toLongLong()].append(pid);
        ticks[pid] = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    }
    qint64 page = -1;
    for (QList<qint64> below = children.value(browserPid); !below.isEmpty();) {
        const qint64 pid = below.takeLast();
        below += children.value(pid);
        if (procFile(pid, "cmdline").contains("--renderer-client-id") && (page < 0 || ticks[pid] > ticks[page]))
            page = pid;
    }
    if (page < 0)
        return {};
    const QByteArray status = procFile(page, "status");
    return {statusMb(status, "VmRSS:"), statusMb(status, "VmHWM:")};
}
