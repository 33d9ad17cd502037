#pragma once

// CPU time and wakeups of a process and of each of its threads, read from
// /proc: CPU from each thread's schedstat (nanoseconds on a core), wakeups as
// its voluntary context switches (each one a sleep the thread woke from).

#include <QDir>
#include <QFile>
#include <QString>

#include <map>
#include <sys/types.h>

namespace tocsinet::bench {

struct ThreadUse {
    QString name;
    qint64 cpuNs = 0;
    qint64 wakeups = 0;
};

// One reading of a process: its threads by id.
using ProcessUse = std::map<qint64, ThreadUse>;

inline ProcessUse readProcess(pid_t pid)
{
    ProcessUse use;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = tasks + '/' + tid;
        ThreadUse thread;
        QFile comm(dir + "/comm"), sched(dir + "/schedstat"), status(dir + "/status");
        if (!comm.open(QIODevice::ReadOnly) || !sched.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
            continue; // the thread ended meanwhile
        thread.name = QString::fromLocal8Bit(comm.readAll().trimmed());
        thread.cpuNs = sched.readAll().split(' ').value(0).toLongLong();
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                thread.wakeups = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        use[tid.toLongLong()] = thread;
    }
    return use;
}

// What a process used between two readings, in CPU ms per minute and
// wakeups per second, in all and per thread name (threads of one name
// added up; threads that came or went count from zero or to their end).
struct Rates {
    double cpuMsPerMin = 0;
    double wakeupsPerS = 0;
    std::map<QString, std::pair<double, double>> perThread; // name: cpu ms/min, wakeups/s
};

inline Rates ratesBetween(const ProcessUse& before, const ProcessUse& after, double seconds)
{
    Rates rates;
    for (const auto& [tid, now] : after) {
        const auto then = before.find(tid);
        const qint64 cpu = now.cpuNs - (then == before.end() ? 0 : then->second.cpuNs);
        const qint64 wakeups = now.wakeups - (then == before.end() ? 0 : then->second.wakeups);
        const double cpuMs = cpu / 1e6 * 60.0 / seconds;
        const double perS = wakeups / seconds;
        rates.cpuMsPerMin += cpuMs;
        rates.wakeupsPerS += perS;
        auto& named = rates.perThread[now.name];
        named.first += cpuMs;
        named.second += perS;
    }
    return rates;
}

} // namespace tocsinet::bench
