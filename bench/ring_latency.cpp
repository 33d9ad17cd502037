// How late the alarm rings, and what a ring costs: with the real clock,
// timers and audio engine, an alarm is armed a few seconds ahead, and the
// time is measured from the wall-clock second of the alarm time to the first
// sound on the null sink's monitor and to the first dark flash of the clock
// window's digits (its tick and its paint). Median of the runs. With --cost,
// each ring is then left ringing (digits flashing) and then snoozed, and the
// CPU and wakeups of this program (per thread), the X server and the sound
// server are read over each. Run through bench/ring_latency.sh or
// bench/ring_cost.sh.

#include "alarm/alarm_panel.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "media/sndfile_audio_engine.h"
#include "monitor_recorder.h"
#include "process_meter.h"
#include "platform/linux_system_probe.h"
#include "platform/qt_timer_service.h"
#include "platform/timer.h"
#include "ui/fonts.h"
#include "wav_fixtures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace tocsinet;
using namespace tocsinet::test;
using namespace tocsinet::bench;

namespace {

// The real clock moved by whole seconds, so that an alarm minute begins a
// few seconds from now while every timer keeps its place in the real second.
class ShiftedClock final : public Clock {
public:
    qint64 offsetMs = 0;
    QDateTime now() const override { return QDateTime::currentDateTime().addMSecs(offsetMs); }
};

// Counts the paints of a control after a moment.
class PaintWatch : public QObject {
public:
    double firstPaintMs = -1;
    bool armed = false;
    const QElapsedTimer* clock = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (armed && firstPaintMs < 0 && event->type() == QEvent::Paint)
            firstPaintMs = clock->nsecsElapsed() / 1e6;
        return QObject::eventFilter(watched, event);
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the event loop for `ms` without waking in between: the cost windows
// must not be charged with a poll of our own.
void quietWait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

pid_t pidFromFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

// The three processes a ring keeps busy, read together.
struct RingMeter {
    pid_t app = 0, x = 0, sound = 0;

    struct Reading {
        ProcessUse app, x, sound;
    };
    Reading read() const { return {readProcess(app), readProcess(x), readProcess(sound)}; }

    struct Figures {
        Rates app, x, sound;
        double totalMsPerMin() const { return app.cpuMsPerMin + x.cpuMsPerMin + sound.cpuMsPerMin; }
    };
    static Figures between(const Reading& a, const Reading& b, double seconds)
    {
        return {ratesBetween(a.app, b.app, seconds), ratesBetween(a.x, b.x, seconds),
                ratesBetween(a.sound, b.sound, seconds)};
    }
};

// Measures `seconds` from now; prints and returns the figures.
RingMeter::Figures measure(const RingMeter& meter, const char* what, int run, int seconds)
{
    QElapsedTimer span;
    const RingMeter::Reading before = meter.read();
    span.start();
    quietWait(seconds * 1000);
    const RingMeter::Reading after = meter.read();
    const RingMeter::Figures f = RingMeter::between(before, after, span.nsecsElapsed() / 1e9);
    std::printf("%3d  %-8s  app %6.0f ms/min %6.1f/s  X %5.0f ms/min %5.1f/s  sound server %6.0f ms/min %6.1f/s"
                "  total %6.0f ms/min = %.2f %% of a core\n",
                run, what, f.app.cpuMsPerMin, f.app.wakeupsPerS, f.x.cpuMsPerMin, f.x.wakeupsPerS,
                f.sound.cpuMsPerMin, f.sound.wakeupsPerS, f.totalMsPerMin(), f.totalMsPerMin() / 600.0);
    for (const auto& [name, use] : f.app.perThread) {
        if (use.first >= 0.5 || use.second >= 0.05)
            std::printf("       app thread %-16s %6.0f ms/min %6.1f/s\n", qPrintable(name), use.first, use.second);
    }
    std::fflush(stdout);
    return f;
}

// "median (min to max)" of one figure over the runs.
void printSpread(const char* label, const std::vector<double>& values, const char* unit)
{
    if (values.empty())
        return;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-34s %8.1f %s (%.1f to %.1f)\n", label, median(values), unit, *lo, *hi);
}

// The null sink muted and at 10 %, once the engine has seen it so.
bool muteAtBedtime(SndfileAudioEngine& audio)
{
    const QString pactl = QStringLiteral("pactl");
    if (run(pactl, {"set-sink-mute", "nullsink", "1"}).isNull() || run(pactl, {"set-sink-volume", "nullsink", "10%"}).isNull())
        return false;
    return waitUntil([&] {
        const std::vector<Output> outputs = audio.outputs();
        return std::any_of(outputs.begin(), outputs.end(), [](const Output& output) {
            return output.name == "nullsink" && output.muted && output.volume < Output::kFull / 5;
        });
    }, 3000);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"runs", "Alarms to ring.", "n", "10"});
    options.addOption({"lead", "Seconds between arming and the alarm.", "s", "3"});
    options.addOption({"cost", "Seconds each ring is measured ringing, and then snoozed (0: not at all).", "s", "0"});
    options.addOption({"muted", "After each arming the null sink is muted and turned down to 10 %, as at bedtime."});
    options.addOption({"share", "The alarm's sound is played from this folder (a share of --served).", "folder"});
    options.addOption({"served", "The folder the share serves, where the sound is written.", "folder"});
    options.addOption({"asleep", "After each arming this file is made: the share stops answering until it goes.", "file"});
    options.process(app);
    const int runs = options.value("runs").toInt();
    const int leadMs = options.value("lead").toInt() * 1000;
    const int costSeconds = options.value("cost").toInt();
    const bool muted = options.isSet("muted");

    RingMeter meter;
    if (costSeconds > 0) {
        meter.app = ::getpid();
        meter.x = pid_t(qEnvironmentVariableIntValue("TOCSINET_BENCH_X_PID"));
        meter.sound = pidFromFile(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse/pid");
        if (meter.x <= 0 || meter.sound <= 0) {
            std::fprintf(stderr, "--cost needs TOCSINET_BENCH_X_PID and the sound server's pid file\n");
            return 1;
        }
    }

    QTemporaryDir dir;
    const QString asleep = options.value("asleep");
    const bool shared = options.isSet("share") && options.isSet("served");
    const QString tone = QDir(shared ? options.value("share") : dir.path()).filePath("ring.wav");
    if (!writeSine(QDir(shared ? options.value("served") : dir.path()).filePath("ring.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 2.0, 440, 0.5)) {
        std::fprintf(stderr, "cannot write the alarm sound\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    MonitorRecorder recorder(clock);

    ShiftedClock wall;
    QtTimerService timers;
    SndfileAudioEngine audio;
    LinuxSystemProbe probe([&audio] { audio.beep(); });
    QtDialogs dialogs;
    Files files;
    Platform platform{wall, timers, probe, dialogs, files, audio};
    // The program's own composition, its 1024 clock window opened directly.
    Program program(platform);

    std::vector<double> sound, flashTick, flashPaint;
    std::vector<double> ringTotal, ringApp, ringX, ringSound, ringSoundWakeups, ringAppWakeups;
    std::vector<double> snoozeTotal, snoozeSound, snoozeSoundWakeups, snoozeAppWakeups;
    std::printf("run  sound ms  flash tick ms  flash paint ms\n");
    for (int run = 1; run <= runs; ++run) {
        if (!recorder.isRunning() && !recorder.start()) {
            std::fprintf(stderr, "cannot record nullsink.monitor (is the null sink there?)\n");
            return 1;
        }
        // The alarm second: a whole real second `lead` from now, made the
        // start of a minute on the shifted clock.
        const qint64 realNow = QDateTime::currentMSecsSinceEpoch();
        const qint64 alarmReal = (realNow + leadMs) / 1000 * 1000;
        const qint64 alarmShifted = (alarmReal / 60000 + 1) * 60000;
        wall.offsetMs = alarmShifted - alarmReal;
        const QTime alarm = QDateTime::fromMSecsSinceEpoch(alarmShifted).time();
        // The alarm second on the recorder's clock.
        const double alarmMs = clock.nsecsElapsed() / 1e6 + double(alarmReal - QDateTime::currentMSecsSinceEpoch());

        ClockWindow* window = program.openClock(1024);
        find<CheckBox>(window, "Silence1")->setChecked(false);
        auto& panel = static_cast<AlarmPanel&>(window->panel());
        find<TextBox>(&panel, "txtPath")->setText(tone);
        auto* text2 = find<TextArea>(&panel, "Text2");
        text2->setEnabled(true);
        QTest::mouseClick(text2->viewport(), Qt::LeftButton);
        QTest::keyClicks(text2, QLocale::c().toString(alarm, QStringLiteral("h:mm ap")));
        QTest::mouseClick(find<QWidget>(&panel, "Command2"), Qt::LeftButton);
        if (find<Label>(&panel, "Label2")->text() != QLatin1String("Alarm Is Activated")) {
            std::fprintf(stderr, "the alarm did not arm\n");
            return 1;
        }
        if (muted && !muteAtBedtime(audio)) {
            std::fprintf(stderr, "cannot mute the null sink\n");
            return 1;
        }
        if (!asleep.isEmpty()) {
            // The sound has been read by the time the share falls asleep.
            QTest::qWait(500);
            QFile sleeping(asleep);
            if (!sleeping.open(QIODevice::WriteOnly)) {
                std::fprintf(stderr, "cannot put the share to sleep\n");
                return 1;
            }
        }

        double tickMs = -1;
        PaintWatch paint;
        paint.clock = &clock;
        // The colon dots are painted by the LED face.
        QWidget* face = find<LedSegment>(window, "Shape1(0)")->face();
        face->installEventFilter(&paint);
        Timer* flash = find<Timer>(window, "Flash1");
        const QMetaObject::Connection flashed = QObject::connect(flash, &Timer::tick, window, [&] {
            if (tickMs < 0) {
                tickMs = clock.nsecsElapsed() / 1e6;
                paint.armed = true;
            }
        });

        const qint64 from = recorder.frameAt(alarmMs - 100);
        const auto wakeShare = qScopeGuard([&] {
            if (!asleep.isEmpty())
                QFile::remove(asleep);
        });
        waitUntil([&] { return clock.nsecsElapsed() / 1e6 > alarmMs + 1200; }, leadMs + 3000);
        const qint64 loud = recorder.firstLoud(from);
        const double heard = loud < 0 ? -1 : recorder.captureMs(loud) - alarmMs;
        const double ticked = tickMs < 0 ? -1 : tickMs - alarmMs;
        const double painted = paint.firstPaintMs < 0 ? -1 : paint.firstPaintMs - alarmMs;
        std::printf("%3d  %8.1f  %13.1f  %14.1f\n", run, heard, ticked, painted);
        std::fflush(stdout);
        if (heard >= 0)
            sound.push_back(heard);
        if (ticked >= 0)
            flashTick.push_back(ticked);
        if (painted >= 0)
            flashPaint.push_back(painted);

        if (costSeconds > 0) {
            // The recorder and its helper stream would wake the sound server
            // and this program hundreds of times a second: the cost is read
            // without them, from the end of the ring's first two seconds.
            recorder.stop();
            quietWait(std::max(0, int(alarmMs + 2000 - clock.nsecsElapsed() / 1e6)));
            const RingMeter::Figures ringing = measure(meter, "ringing", run, costSeconds);
            ringTotal.push_back(ringing.totalMsPerMin());
            ringApp.push_back(ringing.app.cpuMsPerMin);
            ringX.push_back(ringing.x.cpuMsPerMin);
            ringSound.push_back(ringing.sound.cpuMsPerMin);
            ringSoundWakeups.push_back(ringing.sound.wakeupsPerS);
            ringAppWakeups.push_back(ringing.app.wakeupsPerS);
            QTest::mouseClick(find<QWidget>(&panel, "Command1"), Qt::LeftButton);
            quietWait(1000);
            const RingMeter::Figures snoozed = measure(meter, "snoozed", run, costSeconds);
            snoozeTotal.push_back(snoozed.totalMsPerMin());
            snoozeSound.push_back(snoozed.sound.cpuMsPerMin);
            snoozeSoundWakeups.push_back(snoozed.sound.wakeupsPerS);
            snoozeAppWakeups.push_back(snoozed.app.wakeupsPerS);
        }

        QTest::mouseClick(find<QWidget>(window, "StopAlarm"), Qt::LeftButton);
        QObject::disconnect(flashed);
        face->removeEventFilter(&paint);
        // Let the sink fall silent before the next alarm.
        QTest::qWait(300);
    }
    std::printf("median of %zu: first sound %.1f ms after the alarm second (goal < 60 ms)\n", sound.size(),
                median(sound));
    std::printf("median of %zu: first dark flash %.1f ms (tick), %.1f ms (painted) after the alarm second\n",
                flashTick.size(), median(flashTick), median(flashPaint));
    if (costSeconds > 0) {
        std::printf("cost over %d s, median (min to max) of %d runs:\n", costSeconds, runs);
        printSpread("ringing: app", ringApp, "ms/min");
        printSpread("ringing: app wakeups", ringAppWakeups, "/s");
        printSpread("ringing: X server", ringX, "ms/min");
        printSpread("ringing: sound server", ringSound, "ms/min");
        printSpread("ringing: sound server wakeups", ringSoundWakeups, "/s (goal < 50)");
        printSpread("ringing: all three", ringTotal, "ms/min (goal < 1200, 2 % of a core)");
        printSpread("snoozed: app wakeups", snoozeAppWakeups, "/s");
        printSpread("snoozed: sound server", snoozeSound, "ms/min");
        printSpread("snoozed: sound server wakeups", snoozeSoundWakeups, "/s");
        printSpread("snoozed: all three", snoozeTotal, "ms/min");
    }
    return sound.size() == size_t(runs) ? 0 : 1;
}
