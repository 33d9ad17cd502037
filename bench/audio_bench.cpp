// The audio engine's benchmark: how long from setFileName to the first sound
// on the null sink's monitor (median of 20), and how much of a core the
// process takes while the alarm loops. Run through bench/audio_latency.sh.

#include "media/media_player.h"
#include "media/sndfile_audio_engine.h"
#include "monitor_recorder.h"
#include "platform/files.h"
#include "wav_fixtures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// Returns the user plus system CPU time this process has used so far, in seconds; a difference
// between two readings gives the CPU used over that span.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Whole seconds and microseconds are summed separately: user 1.2 s and system 0.3 s give (1 +
    // 0) + (200000 + 300000) / 1e6 = 1.5.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"runs", "Latency runs.", "n", "20"});
    options.addOption({"sounds", "Folder with Alarm.wav.", "folder"});
    options.addOption({"cpu-seconds", "How long to measure the CPU.", "s", "10"});
    options.process(app);
    const int runs = options.value("runs").toInt();
    // Both players look up sounds through a Files object whose only folder is the one given with
    // --sounds.
    const Files files(QStringList {options.value("sounds")});

    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.wav");
    // If the tone cannot be written, the program exits with status 1 before any recording starts.
    if (!writeSine(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0, 440, 0.5)) {
        std::fprintf(stderr, "cannot write the test tone\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    // now() is in milliseconds on the same timer the recorder stamps its frames with, so captureMs
    // and now() values can be subtracted from each other.
    const auto now = [&] { return clock.nsecsElapsed() / 1e6; };
    MonitorRecorder recorder(clock);
    if (!recorder.start()) {
        std::fprintf(stderr, "cannot record nullsink.monitor (is the null sink there?)\n");
        return 1;
    }
    SndfileAudioEngine engine;
    QWidget panel;

    std::vector<double> latencies;
    for (int run = 0; run < runs; ++run) {
        // Wait for 100 ms of silence, then start a fresh player.
        const double quiet = now();
        // The run proceeds once capture has reached more than 100 ms past this point and the last
        // 4800 frames peak no higher than kLoud; if that fails to happen within 3 s, the run goes
        // on anyway.
        waitUntil([&] {
            const qint64 end = recorder.frames();
            return recorder.captureMs(end - 1) > quiet + 100 && recorder.peak(end - 4800, end) <= MonitorRecorder::kLoud;
        }, 3000);
        auto player = std::make_unique<MediaPlayer>(engine, files, &panel);
        player->setPlayCount(0);
        // The frame count taken before setFileName means firstLoud searches only the sound this
        // player makes.
        const qint64 before = recorder.frames();
        const double start = now();
        player->setFileName(tone);
        qint64 loud = -1;
        // The predicate stores firstLoud's result in loud, where -1 means nothing loud yet.
        if (!waitUntil([&] { return (loud = recorder.firstLoud(before)) >= 0; }, 2000)) {
            std::fprintf(stderr, "run %d: no sound within 2 s\n", run + 1);
            return 1;
        }
        // For example, starting at 1000.0 ms with the first loud frame stamped 1032.5 ms gives
        // 32.5.
        latencies.push_back(recorder.captureMs(loud) - start);
        // This keeps the player alive for at least 150 ms after start; the unique_ptr then
        // destroys it at the end of the iteration.
        waitUntil([&] { return now() > start + 150; }, 1000);
    }
    std::sort(latencies.begin(), latencies.end());
    // With 20 runs this averages latencies[9] and latencies[10]; with 5 runs it takes
    // latencies[2].
    const double median = runs % 2 ? latencies[size_t(runs / 2)] : (latencies[size_t(runs / 2 - 1)] + latencies[size_t(runs / 2)]) / 2;
    std::printf("latency setFileName -> first sound: median %.1f ms, min %.1f, max %.1f (%d runs; goal < 40 ms)\n", median,
                latencies.front(), latencies.back(), runs);
    // The recorder is stopped so its capture stream does not count towards the CPU figure below.
    recorder.stop();

    // The alarm looping, as it rings through a snooze-less morning.
    MediaPlayer alarm(engine, files, &panel);
    alarm.setAlarmPlayer(true);
    alarm.setPlayCount(0);
    alarm.setVolume(-600);
    alarm.setFileName("Alarm.wav");
    // Even without Alarm.wav the measurement goes on, and the built-in tone is measured instead.
    if (alarm.isPlayingFallback())
        std::fprintf(stderr, "Alarm.wav not found: measuring the built-in tone\n");
    const double seconds = options.value("cpu-seconds").toDouble();
    // Idle waits: the event loop sleeps until the timer, as the clock would.
    const auto idle = [](int ms) {
        QEventLoop loop;
        // The loop sleeps until this single-shot timer quits it, so the benchmark adds no polling
        // of its own.
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // This skips the first half second of the alarm before measuring.
    idle(500); // past the start
    const double cpu0 = cpuSeconds(), wall0 = now();
    idle(int(seconds * 1000));
    // For example, 0.05 s of CPU over 10000 ms of wall time gives 0.05 / 10 * 100 = 0.5 %.
    const double cpu = (cpuSeconds() - cpu0) / ((now() - wall0) / 1000) * 100;
    std::printf("CPU while the alarm loops: %.2f %% of a core over %.0f s (goal < 1 %%)\n", cpu, seconds);
    return 0;
}
