#pragma once

// Records what the sound server's null sink plays, through its monitor, with
// the time each sample was heard, for the audio tests and the benchmark.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tocsinet::test {

// Waits, running the event loop, until `done` holds or `ms` have passed.
inline bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= ms)
            loop.quit();
    });
    poll.start(2);
    if (!done())
        loop.exec();
    return done();
}

// Runs a command (never through a shell) and returns its output, or a null
// array when it fails or takes longer than `ms`.
inline QByteArray run(const QString& program, const QStringList& arguments, int ms = 3000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

class MonitorRecorder {
public:
    static constexpr int kRate = 48000;
    // A sample this far from zero is sound; the null sink's silence is 0.
    static constexpr int kLoud = 200;

    // `clock` is the time base of captureMs().
    explicit MonitorRecorder(const QElapsedTimer& clock, QString source = QStringLiteral("nullsink.monitor"))
        : m_clock(clock), m_source(std::move(source))
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { collect(); });
    }
    ~MonitorRecorder() { stop(); }

    // Starts parec and waits for its first samples. A silent low-latency
    // stream plays alongside, so that the null sink (and so its monitor)
    // works in small blocks even when the sound server was just restarted.
    bool start()
    {
        stop();
        m_keeper.setStandardInputFile(QStringLiteral("/dev/zero"));
        m_keeper.setStandardOutputFile(QProcess::nullDevice());
        m_keeper.setStandardErrorFile(QProcess::nullDevice());
        m_keeper.start(QStringLiteral("pacat"), {QStringLiteral("--raw"), QStringLiteral("--latency-msec=10")});
        if (!m_keeper.waitForStarted(3000))
            return false;
        m_parec.start(QStringLiteral("parec"), {QStringLiteral("-d"), m_source, QStringLiteral("--raw"),
                                                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                                                 QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=5")});
        if (!m_parec.waitForStarted(3000))
            return false;
        const qint64 first = frames();
        return waitUntil([&] { return frames() > first + kRate / 100; }, 3000);
    }

    void stop()
    {
        for (QProcess* process : {&m_parec, &m_keeper}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(1000);
            }
        }
    }

    bool isRunning() const { return m_parec.state() == QProcess::Running; }
    qint64 frames() const { return qint64(m_samples.size()) / 2; }
    const std::vector<qint16>& samples() const { return m_samples; }

    // When `frame` was heard, in ms of the clock: the arrival of its chunk
    // less the frames that followed it in that chunk. It errs late by the
    // monitor's own latency, a few milliseconds.
    double captureMs(qint64 frame) const
    {
        for (const Mark& mark : m_marks) {
            if (frame < mark.endFrame)
                return mark.ms - double(mark.endFrame - frame) * 1000.0 / kRate;
        }
        return m_marks.empty() ? 0.0 : m_marks.back().ms;
    }

    // The first frame heard at or after `ms`, or frames() if none was yet.
    qint64 frameAt(double ms) const
    {
        qint64 lo = 0, hi = frames();
        while (lo < hi) {
            const qint64 mid = (lo + hi) / 2;
            if (captureMs(mid) < ms)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The first frame from `from` on with sound, or -1.
    qint64 firstLoud(qint64 from) const
    {
        for (qint64 f = std::max<qint64>(0, from); f < frames(); ++f) {
            if (std::abs(m_samples[size_t(2 * f)]) > kLoud || std::abs(m_samples[size_t(2 * f + 1)]) > kLoud)
                return f;
        }
        return -1;
    }

    // The largest sample in frames [from, to).
    int peak(qint64 from, qint64 to) const
    {
        int top = 0;
        for (qint64 i = std::max<qint64>(0, 2 * from); i < std::min<qint64>(2 * to, qint64(m_samples.size())); ++i)
            top = std::max(top, std::abs(int(m_samples[size_t(i)])));
        return top;
    }

    // The pitch of the left channel over frames [from, to), from its zero crossings.
    double frequency(qint64 from, qint64 to) const
    {
        to = std::min(to, frames());
        int crossings = 0;
        for (qint64 f = from + 1; f < to; ++f) {
            if ((m_samples[size_t(2 * f - 2)] < 0) != (m_samples[size_t(2 * f)] < 0))
                ++crossings;
        }
        return to > from ? crossings / 2.0 * kRate / double(to - from) : 0.0;
    }

private:
    struct Mark {
        qint64 endFrame;
        double ms;
    };

    void collect()
    {
        m_pending += m_parec.readAllStandardOutput();
        const qsizetype whole = m_pending.size() / 4 * 4;
        if (whole == 0)
            return;
        const auto* data = reinterpret_cast<const qint16*>(m_pending.constData());
        m_samples.insert(m_samples.end(), data, data + whole / 2);
        m_pending.remove(0, whole);
        m_marks.push_back({frames(), m_clock.nsecsElapsed() / 1e6});
    }

    const QElapsedTimer& m_clock;
    QString m_source;
    QProcess m_parec;
    QProcess m_keeper;
    QByteArray m_pending;
    std::vector<qint16> m_samples;
    std::vector<Mark> m_marks;
};

} // namespace tocsinet::test
