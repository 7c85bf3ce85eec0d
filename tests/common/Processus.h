#pragma once
// What the system says of a running process, by its number (/proc): whether it runs still, the
// processor time it has used, its peak resident memory.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The fields of /proc/<pid>/stat after the program's name (which may hold blanks), from the
// state on; empty for a process that has gone.
inline QList<QByteArray> ChampsProcessus(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray stat = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const qsizetype fin = stat.lastIndexOf(')');
    return fin > 0 ? stat.mid(fin + 2).split(' ') : QList<QByteArray>();
}

// Whether the process runs still: a zombie that its parent has not reaped yet counts as ended.
inline bool EnVie(qint64 pid)
{
    const QList<QByteArray> champs = ChampsProcessus(pid);
    return !champs.isEmpty() && champs[0] != "Z";
}

// Processor time used, user and system, in clock ticks.
inline qint64 TicksProcessus(qint64 pid)
{
    const QList<QByteArray> champs = ChampsProcessus(pid);
    return champs.size() > 12 ? champs[11].toLongLong() + champs[12].toLongLong() : 0;
}

// Peak resident memory in kB (VmHWM).
inline qint64 PicKoProcessus(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& ligne : f.readAll().split('\n')) {
            if (ligne.startsWith("VmHWM:"))
                return ligne.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}
