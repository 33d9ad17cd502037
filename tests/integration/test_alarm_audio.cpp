// The alarm on the real audio engine and the sound server's null sink: the
// ring is heard, the snooze is silent while the stream stays open, and the
// next ring is heard again. The panel's timers run on virtual time.

#include "alarm/alarm_panel.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "alarm_fixture.h"
#include "controls.h"
#include "fake_system_probe.h"
#include "media/media_player.h"
#include "media/sndfile_audio_engine.h"
#include "monitor_recorder.h"
#include "scripted_dialogs.h"
#include "test_main.h"
#include "ui/fonts.h"
#include "virtual_time.h"
#include "wav_fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

QDateTime morning(const QTime& t)
{
    return QDateTime(QDate(2011, 1, 3), t);
}

// Our stream's block of `pactl list sink-inputs`, if the server has one.
QByteArray ourStream()
{
    const QByteArray pid = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + "\"";
    const QByteArray inputs = run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    for (const QByteArray& block : inputs.split('#')) {
        if (block.contains(pid))
            return block;
    }
    return {};
}

} // namespace

class TestAlarmAudio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ringSnoozeRing();

private:
    double now() const { return m_clock.nsecsElapsed() / 1e6; }
    // The first sound heard after `from` (ms), waiting up to a second.
    double heardAfter(double from);
    // The loudest sample heard between `from` and `to` (ms).
    int peakBetween(double from, double to);

    QElapsedTimer m_clock;
    QTemporaryDir m_dir;
    std::unique_ptr<MonitorRecorder> m_recorder;
};

void TestAlarmAudio::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installFontSubstitutions();
    if (run(QStringLiteral("pactl"), {QStringLiteral("info")}).isNull()) {
        if (qgetenv("TOCSINET_REQUIRE_AUDIO") == "1")
            QFAIL("no sound server answers, though TOCSINET_REQUIRE_AUDIO=1");
        QSKIP("no sound server (scripts/test.sh starts one with a null sink)");
    }
    m_clock.start();
    m_recorder = std::make_unique<MonitorRecorder>(m_clock);
    QVERIFY2(m_recorder->start(), "parec cannot record nullsink.monitor");
    QVERIFY(writeSine(m_dir.filePath("ring.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0, 440, 0.5));
}

void TestAlarmAudio::cleanupTestCase()
{
    m_recorder.reset();
}

double TestAlarmAudio::heardAfter(double from)
{
    qint64 loud = -1;
    waitUntil([&] { return (loud = m_recorder->firstLoud(m_recorder->frameAt(from))) >= 0; }, 1000);
    return loud < 0 ? -1 : m_recorder->captureMs(loud);
}

int TestAlarmAudio::peakBetween(double from, double to)
{
    waitUntil([&] { return m_recorder->captureMs(m_recorder->frames() - 1) >= to; }, int(to - now()) + 2000);
    return m_recorder->peak(m_recorder->frameAt(from), m_recorder->frameAt(to));
}

void TestAlarmAudio::ringSnoozeRing()
{
    VirtualTime time(morning(QTime(6, 59, 50)));
    FakeSystemProbe probe;
    probe.screen = QSize(1024, 768);
    ScriptedDialogs dialogs;
    Files files;
    SndfileAudioEngine audio;
    Platform platform{time, time, probe, dialogs, files, audio};
    Program program(platform);
    ClockWindow* clock = program.openClock(1024);
    auto& panel = static_cast<AlarmPanel&>(clock->panel());
    find<TextBox>(&panel, "Text1")->setText(QStringLiteral("1"));
    armByHand(panel, m_dir.filePath("ring.wav"), QStringLiteral("7:00 am"));
    MediaPlayer* alarm = panel.player(1);

    // Silence before the alarm time.
    time.advanceTo(morning(QTime(6, 59, 59, 900)));
    const double before = now();
    QVERIFY2(peakBetween(before, before + 150) <= MonitorRecorder::kLoud, "sound before the alarm time");

    // The ring is heard at once.
    time.advanceTo(morning(QTime(7, 0, 0, 100)));
    const double rang = now();
    const double first = heardAfter(rang);
    QVERIFY2(first >= 0, "the ring is not heard");
    qInfo("ring heard %.1f ms after the alarm check", first - rang);
    QVERIFY(first - rang < 150);

    // Snooze: silence, the stream stays open and the sound goes on under it.
    time.advanceTo(morning(QTime(7, 0, 0, 600)));
    const double snoozed = now();
    QTest::mouseClick(find<QWidget>(&panel, "Command1"), Qt::LeftButton);
    QCOMPARE(find<Button>(&panel, "Command2")->text(), QStringLiteral("Snoozing"));
    const int quiet = peakBetween(snoozed + 150, snoozed + 650);
    QVERIFY2(quiet <= MonitorRecorder::kLoud, qPrintable(QStringLiteral("peak %1 while snoozing").arg(quiet)));
    QVERIFY(alarm->isPlaying());
    const QByteArray stream = ourStream();
    QVERIFY2(!stream.isEmpty(), "the alarm's stream was closed by the snooze");
    QVERIFY(stream.contains("Corked: no"));

    // The snooze minute passes: heard again.
    time.advanceTo(morning(QTime(7, 1, 0, 700)));
    const double again = now();
    QCOMPARE(find<Button>(&panel, "Command2")->text(), QStringLiteral("WAKE UP!"));
    const double second = heardAfter(again);
    QVERIFY2(second >= 0, "the ring after the snooze is not heard");
    QVERIFY(second - again < 150);

    // Stop: silence.
    QTest::mouseClick(find<QWidget>(clock, "StopAlarm"), Qt::LeftButton);
    const double stopped = now();
    const int after = peakBetween(stopped + 150, stopped + 450);
    QVERIFY2(after <= MonitorRecorder::kLoud, qPrintable(QStringLiteral("peak %1 after the stop").arg(after)));
}

TOCSINET_TEST_MAIN(TestAlarmAudio)
#include "test_alarm_audio.moc"
