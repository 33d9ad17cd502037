// How late the alarm rings: with the real clock, timers and audio engine, an
// alarm is armed a few seconds ahead, and the time is measured from the
// wall-clock second of the alarm time to the first sound on the null sink's
// monitor and to the first dark flash of the clock window's digits (its tick
// and its paint). Median of the runs. Run through bench/ring_latency.sh.

#include "alarm/alarm_panel.h"
#include "clock/clock_window.h"
#include "media/sndfile_audio_engine.h"
#include "monitor_recorder.h"
#include "platform/linux_system_probe.h"
#include "platform/qt_timer_service.h"
#include "platform/timer.h"
#include "ui/fonts.h"
#include "wav_fixtures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace tocsinet;
using namespace tocsinet::test;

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
    options.process(app);
    const int runs = options.value("runs").toInt();
    const int leadMs = options.value("lead").toInt() * 1000;

    QTemporaryDir dir;
    const QString tone = dir.filePath("ring.wav");
    if (!writeSine(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 2.0, 440, 0.5)) {
        std::fprintf(stderr, "cannot write the alarm sound\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    MonitorRecorder recorder(clock);
    if (!recorder.start()) {
        std::fprintf(stderr, "cannot record nullsink.monitor (is the null sink there?)\n");
        return 1;
    }

    ShiftedClock wall;
    QtTimerService timers;
    SndfileAudioEngine audio;
    LinuxSystemProbe probe([&audio] { audio.beep(); });
    QtDialogs dialogs;
    Files files;
    Platform platform{wall, timers, probe, dialogs, files, audio};
    const ClockLayout& layout = *clockLayout(1024);

    std::vector<double> sound, flashTick, flashPaint;
    std::printf("run  sound ms  flash tick ms  flash paint ms\n");
    for (int run = 1; run <= runs; ++run) {
        // The alarm second: a whole real second `lead` from now, made the
        // start of a minute on the shifted clock.
        const qint64 realNow = QDateTime::currentMSecsSinceEpoch();
        const qint64 alarmReal = (realNow + leadMs) / 1000 * 1000;
        const qint64 alarmShifted = (alarmReal / 60000 + 1) * 60000;
        wall.offsetMs = alarmShifted - alarmReal;
        const QTime alarm = QDateTime::fromMSecsSinceEpoch(alarmShifted).time();
        // The alarm second on the recorder's clock.
        const double alarmMs = clock.nsecsElapsed() / 1e6 + double(alarmReal - QDateTime::currentMSecsSinceEpoch());

        auto* window = new ClockWindow(platform, layout, nullptr, [&platform](ClockWindow& c) -> Form* {
            return new AlarmPanel(platform, *alarmLayout(1024), c);
        });
        window->showMaximisedOnScreen();
        window->control<CheckBox>("Silence1")->setChecked(false);
        auto& panel = static_cast<AlarmPanel&>(window->panel());
        panel.control<TextBox>("txtPath")->setText(tone);
        auto* text2 = panel.control<TextArea>("Text2");
        text2->setEnabled(true);
        QTest::mouseClick(text2->viewport(), Qt::LeftButton);
        QTest::keyClicks(text2, QLocale::c().toString(alarm, QStringLiteral("h:mm ap")));
        QTest::mouseClick(panel.control<QWidget>("Command2"), Qt::LeftButton);
        if (!panel.control<Timer>("Timer2")->isEnabled()) {
            std::fprintf(stderr, "the alarm did not arm\n");
            return 1;
        }

        double tickMs = -1;
        PaintWatch paint;
        paint.clock = &clock;
        // The colon dots are painted by the LED face.
        window->control<LedSegment>("Shape1(0)")->face()->installEventFilter(&paint);
        QObject::connect(window->control<Timer>("Flash1"), &Timer::tick, window, [&] {
            if (tickMs < 0) {
                tickMs = clock.nsecsElapsed() / 1e6;
                paint.armed = true;
            }
        });

        const qint64 from = recorder.frameAt(alarmMs - 100);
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

        QTest::mouseClick(window->control<QWidget>("StopAlarm"), Qt::LeftButton);
        delete window;
        // Let the sink fall silent before the next alarm.
        QTest::qWait(300);
    }
    std::printf("median of %zu: first sound %.1f ms after the alarm second (goal < 60 ms)\n", sound.size(),
                median(sound));
    std::printf("median of %zu: first dark flash %.1f ms (tick), %.1f ms (painted) after the alarm second\n",
                flashTick.size(), median(flashTick), median(flashPaint));
    return sound.size() == size_t(runs) ? 0 : 1;
}
