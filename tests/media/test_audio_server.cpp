#include "media/media_player.h"
#include "media/output_choice.h"
#include "media/sndfile_audio_engine.h"
#include "hung_mount.h"
#include "monitor_recorder.h"
#include "platform/files.h"
#include "platform/sound_devices.h"
#include "test_main.h"
#include "wav_fixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// A voice looks for its server every 250 ms; it must be heard again well
// within this much of the server answering.
constexpr int kReconnectMs = 2000;
// While the server is away the voices look for it this many times: more
// than any single retry a sound library might make on its own.
constexpr int kCallsWhileAway = 4;

QByteArray sinkInputs()
{
    return run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
}

// Our streams on the server: their blocks of `pactl list sink-inputs`.
QList<QByteArray> ourStreams()
{
    const QByteArray pidLine = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + "\"";
    QList<QByteArray> ours;
    for (const QByteArray& block : sinkInputs().split('#')) {
        if (block.contains(pidLine))
            ours << block;
    }
    return ours;
}

QByteArray ourStream()
{
    const QList<QByteArray> ours = ourStreams();
    return ours.isEmpty() ? QByteArray() : ours.first();
}

bool serverAnswers()
{
    return !run(QStringLiteral("pactl"), {QStringLiteral("info")}).isNull();
}

// The command line of the private sound server that scripts/test.sh starts
// (its runtime folder is a fresh temporary one); empty for any other server,
// which the tests must never stop.
QStringList privateServer(pid_t* pid)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qgetenv("TOCSINET_REQUIRE_AUDIO") != "1" || runtime.isEmpty() || !runtime.startsWith(QDir::tempPath() + '/'))
        return {};
    QFile pidFile(runtime + "/pulse/pid");
    if (!pidFile.open(QIODevice::ReadOnly))
        return {};
    *pid = pid_t(pidFile.readAll().trimmed().toInt());
    QFile cmdline(QString("/proc/%1/cmdline").arg(*pid));
    if (*pid <= 0 || !cmdline.open(QIODevice::ReadOnly))
        return {};
    QStringList argv;
    for (const QByteArray& arg : cmdline.readAll().split('\0')) {
        if (!arg.isEmpty())
            argv << QString::fromLocal8Bit(arg);
    }
    if (argv.isEmpty() || !argv.join(' ').contains("sink_name=nullsink"))
        return {};
    return argv;
}

// Where the sound server listened, a stand-in that takes each call and hangs
// up at once, as a place where no server is; it counts the calls.
class AbsentServer {
public:
    explicit AbsentServer(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_fd < 0 || size_t(m_path.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
        ::unlink(m_path.constData()); // the stopped server's, if it left one
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                      && ::listen(m_fd, 16) == 0;
    }
    ~AbsentServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_listening)
            ::unlink(m_path.constData());
    }
    AbsentServer(const AbsentServer&) = delete;
    AbsentServer& operator=(const AbsentServer&) = delete;

    bool listening() const { return m_listening; }
    // Hangs up on the calls waiting; how many came so far.
    int calls()
    {
        for (int call; (call = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            ::close(call);
            ++m_calls;
        }
        return m_calls;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_listening = false;
    int m_calls = 0;
};

// Stops the server and waits until it is gone.
bool stopServer(pid_t pid)
{
    return ::kill(pid, SIGTERM) == 0 && waitUntil([&] { return !QFileInfo::exists(QString("/proc/%1").arg(pid)); }, 5000);
}

// Starts the server with `argv` (it daemonises) and waits until it answers.
bool startServer(const QStringList& argv)
{
    QProcess restart;
    restart.setStandardOutputFile(QProcess::nullDevice());
    restart.setStandardErrorFile(QProcess::nullDevice());
    restart.start(argv.first(), argv.mid(1));
    return restart.waitForFinished(10000) && waitUntil(serverAnswers, 5000);
}

// The server-side buffer of a stream (a block of `pactl list sink-inputs`),
// in ms, or -1.
double bufferMs(const QByteArray& stream)
{
    static const QRegularExpression latency(QStringLiteral("Buffer Latency: (\\d+) usec"));
    const QRegularExpressionMatch match = latency.match(QString::fromUtf8(stream));
    return match.hasMatch() ? match.captured(1).toDouble() / 1000 : -1;
}

// The null sink's mute and loudest channel, as the server tells them.
struct SinkLevel {
    bool muted = false;
    int percent = -1;
};
SinkLevel sinkLevel()
{
    SinkLevel level;
    level.muted = run(QStringLiteral("pactl"), {QStringLiteral("get-sink-mute"), QStringLiteral("nullsink")})
                      .contains("yes");
    const QByteArray volume = run(QStringLiteral("pactl"), {QStringLiteral("get-sink-volume"), QStringLiteral("nullsink")});
    static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    for (auto it = percent.globalMatch(QString::fromLatin1(volume)); it.hasNext();)
        level.percent = std::max(level.percent, it.next().captured(1).toInt());
    return level;
}

bool setSink(bool muted, int percent)
{
    return !run(QStringLiteral("pactl"), {QStringLiteral("set-sink-mute"), QStringLiteral("nullsink"),
                                          muted ? QStringLiteral("1") : QStringLiteral("0")}).isNull()
        && !run(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("nullsink"),
                                          QString::number(percent) + QLatin1Char('%')}).isNull();
}

// A null sink named and described as a device of that kind; its module's
// number, or -1.
int loadSink(const QString& name, const QString& formFactor, const QString& bus)
{
    const QByteArray module = run(QStringLiteral("pactl"),
                                  {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                   QStringLiteral("sink_name=") + name,
                                   QStringLiteral("sink_properties='device.form_factor=%1 device.bus=%2'").arg(formFactor, bus)});
    bool ok = false;
    const int number = module.trimmed().toInt(&ok);
    return ok ? number : -1;
}

bool unloadModule(int number)
{
    return number < 0 || !run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), QString::number(number)}).isNull();
}

bool setDefaultSink(const QString& name)
{
    return !run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), name}).isNull();
}

// The engine's own view of the null sink shows `muted` at `percent`.
bool engineSees(SndfileAudioEngine& engine, bool muted, int percent)
{
    for (const Output& output : engine.outputs()) {
        if (output.name == "nullsink")
            return output.muted == muted && std::abs(int(output.volume * 100.0 / Output::kFull + 0.5) - percent) <= 1;
    }
    return false;
}

} // namespace

// The real engine on the sound server's null sink, heard through its monitor.
class TestAudioServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void soundStartsAtOnce();
    void muteSilencesWhileTheStreamStays();
    void muteAndStopAreHeardAtOnceWithTheGrownBuffer();
    void alarmGoesOnWhenItsFileIsEmptied();
    void playOnceEnds();
    void destroyingStops();
    void beepIsShort();
    void voicesOutlivingTheEngineFallSilent();
    void reconnectsAfterTheServerCameBack();
    void onceIsDroppedWhileNoServerAnswers();
    void ringRaisesAQuietOutput_data();
    void ringHeardBesideAHeadset();
    void ringOnAFileThatDoesNotAnswer();
    void ringRaisesAQuietOutput();

private:
    double now() const { return m_clock.nsecsElapsed() / 1e6; }
    // Records until `ms` after `from` were heard.
    bool recordUntil(double ms) { return waitUntil([&] { return m_recorder->captureMs(m_recorder->frames() - 1) >= ms; }, int(ms - now()) + 2000); }
    MediaPlayer* player(int playCount);

    QElapsedTimer m_clock;
    QTemporaryDir m_dir;
    std::unique_ptr<SndfileAudioEngine> m_engine;
    std::unique_ptr<MonitorRecorder> m_recorder;
    Files m_files;
    std::unique_ptr<QWidget> m_panel;
};

void TestAudioServer::initTestCase()
{
    const bool required = qgetenv("TOCSINET_REQUIRE_AUDIO") == "1";
    if (!serverAnswers()) {
        if (required)
            QFAIL("no sound server answers, though TOCSINET_REQUIRE_AUDIO=1");
        QSKIP("no sound server (scripts/test.sh starts one with a null sink)");
    }
    m_clock.start();
    m_recorder = std::make_unique<MonitorRecorder>(m_clock);
    QVERIFY2(m_recorder->start(), "parec cannot record nullsink.monitor");
    m_engine = std::make_unique<SndfileAudioEngine>();
    QVERIFY(countSoundOutputs() >= 1); // the null sink

    // 440 Hz for a second, then 880 Hz for nine: where a sound has got to
    // can be heard.
    std::vector<float> twoTones = sine(44100, 1, 44100, 440, 0.5);
    const std::vector<float> high = sine(44100, 1, 9 * 44100, 880, 0.5);
    twoTones.insert(twoTones.end(), high.begin(), high.end());
    QVERIFY(writeSound(m_dir.filePath("two tones.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, twoTones));
    QVERIFY(writeSine(m_dir.filePath("tone.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0, 440, 0.5));
    QVERIFY(writeSine(m_dir.filePath("short.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1, 0.5, 660, 0.5));
}

void TestAudioServer::cleanupTestCase()
{
    setSink(false, 100);
    m_panel.reset();
    m_engine.reset();
    m_recorder.reset();
}

void TestAudioServer::init()
{
    m_panel = std::make_unique<QWidget>();
    // Start from silence.
    QVERIFY(m_recorder->isRunning());
    const double start = now();
    QVERIFY(waitUntil([&] {
        const qint64 end = m_recorder->frames();
        return m_recorder->captureMs(end - 1) > start + 50 && m_recorder->peak(end - MonitorRecorder::kRate / 20, end) <= MonitorRecorder::kLoud;
    }, 3000));
}

MediaPlayer* TestAudioServer::player(int playCount)
{
    auto* p = new MediaPlayer(*m_engine, m_files, m_panel.get());
    p->setPlayCount(playCount);
    return p;
}

void TestAudioServer::soundStartsAtOnce()
{
    MediaPlayer* p = player(0);
    const qint64 before = m_recorder->frames();
    const double start = now();
    p->setFileName(m_dir.filePath("tone.wav"));
    qint64 loud = -1;
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(before)) >= 0; }, 2000));
    const double latency = m_recorder->captureMs(loud) - start;
    qInfo("first sound %.1f ms after the file was set", latency);
    QVERIFY(latency < 100);
}

void TestAudioServer::muteSilencesWhileTheStreamStays()
{
    MediaPlayer* p = player(0);
    const qint64 before = m_recorder->frames();
    p->setFileName(m_dir.filePath("tone.wav"));
    QVERIFY(waitUntil([&] { return m_recorder->firstLoud(before) >= 0; }, 2000));

    const double muted = now();
    p->setMute(true);
    QVERIFY(recordUntil(muted + 700));
    const int level = m_recorder->peak(m_recorder->frameAt(muted + 200), m_recorder->frameAt(muted + 700));
    QVERIFY2(level <= MonitorRecorder::kLoud, qPrintable(QString("peak %1 while muted").arg(level)));
    const QByteArray stream = ourStream();
    QVERIFY2(!stream.isEmpty(), "the stream was closed");
    QVERIFY(stream.contains("Corked: no"));

    const double unmuted = now();
    p->setMute(false);
    qint64 loud = -1;
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(m_recorder->frameAt(unmuted))) >= 0; }, 1000));
    QVERIFY(m_recorder->captureMs(loud) - unmuted < 200);
}

// A ring goes on for hours: after its first moments the stream takes a
// larger buffer, and mute (Snooze), unmute and stop are still heard at once.
void TestAudioServer::muteAndStopAreHeardAtOnceWithTheGrownBuffer()
{
    MediaPlayer* p = player(0);
    p->setAlarmPlayer(true);
    const qint64 before = m_recorder->frames();
    p->setFileName(m_dir.filePath("tone.wav"));
    qint64 loud = -1;
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(before)) >= 0; }, 2000));
    QVERIFY(waitUntil([] { return bufferMs(ourStream()) >= 100; }, 3000));
    qInfo("buffer %.0f ms once playing", bufferMs(ourStream()));

    const auto quietFrom = [&](double from) {
        return m_recorder->peak(m_recorder->frameAt(from), m_recorder->frames()) <= MonitorRecorder::kLoud;
    };
    const auto loudAfter = [&](double from, double within) {
        qint64 heard = -1;
        return waitUntil([&] { return (heard = m_recorder->firstLoud(m_recorder->frameAt(from))) >= 0; }, 1000)
            && m_recorder->captureMs(heard) - from < within;
    };

    // Snoozed: quiet within 0.3 s and for as long as it lasts (the muted
    // stream takes a larger buffer still); back within 0.3 s.
    const double muted = now();
    p->setMute(true);
    QVERIFY(recordUntil(muted + 1500));
    QVERIFY2(quietFrom(muted + 300), "sound after the mute");
    const double unmuted = now();
    p->setMute(false);
    QVERIFY2(loudAfter(unmuted, 300), "not heard within 0.3 s of the unmute");

    // STOP: quiet within 0.3 s.
    QVERIFY(recordUntil(now() + 300));
    const double stopped = now();
    p->stop();
    QVERIFY(recordUntil(stopped + 800));
    QVERIFY2(quietFrom(stopped + 300), "sound after the stop");
}

// The alarm's file is emptied while it rings (a file on a stick that was
// pulled, or rewritten by another program): the built-in tone goes on.
void TestAudioServer::alarmGoesOnWhenItsFileIsEmptied()
{
    const QString path = m_dir.filePath("emptied.wav");
    QFile::remove(path);
    QVERIFY(QFile::copy(m_dir.filePath("tone.wav"), path));
    MediaPlayer* p = player(0);
    p->setAlarmPlayer(true);
    const qint64 before = m_recorder->frames();
    p->setFileName(path);
    QVERIFY(waitUntil([&] { return m_recorder->firstLoud(before) >= 0; }, 2000));
    QVERIFY(!p->isPlayingFallback());

    const double emptied = now();
    QVERIFY(writeBytes(path, {}));
    // Every second of the ring is heard.
    QVERIFY(recordUntil(emptied + 4000));
    for (int second = 1; second < 4; ++second) {
        const int level = m_recorder->peak(m_recorder->frameAt(emptied + 1000 * second),
                                           m_recorder->frameAt(emptied + 1000 * (second + 1)));
        QVERIFY2(level > 5000, qPrintable(QString("second %1 after emptying: peak %2").arg(second).arg(level)));
    }
    // The sound was read whole before it played: the file's own sound goes
    // on, not the tone.
    QVERIFY(!p->isPlayingFallback());
    p->stop();
}

void TestAudioServer::playOnceEnds()
{
    MediaPlayer* p = player(1);
    QSignalSpy ended(p, &MediaPlayer::playEnded);
    const qint64 before = m_recorder->frames();
    const double start = now();
    p->setFileName(m_dir.filePath("short.wav"));
    QVERIFY(waitUntil([&] { return ended.count() > 0; }, 3000));
    const double end = now();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!p->isPlaying());
    // It ends after its half second has been heard, and not much later.
    QVERIFY2(end - start >= 450 && end - start < 1000, qPrintable(QString("ended after %1 ms").arg(end - start)));
    QVERIFY(recordUntil(end + 400));
    const qint64 first = m_recorder->firstLoud(before);
    QVERIFY(first >= 0);
    QVERIFY(m_recorder->peak(first, first + MonitorRecorder::kRate * 45 / 100) > 5000);
    QVERIFY(m_recorder->peak(m_recorder->frameAt(end + 50), m_recorder->frameAt(end + 400)) <= MonitorRecorder::kLoud);
    QVERIFY(ourStream().isEmpty());
}

void TestAudioServer::destroyingStops()
{
    MediaPlayer* p = player(0);
    const qint64 before = m_recorder->frames();
    p->setFileName(m_dir.filePath("tone.wav"));
    QVERIFY(waitUntil([&] { return m_recorder->firstLoud(before) >= 0; }, 2000));
    const double gone = now();
    delete p;
    QVERIFY(recordUntil(gone + 500));
    QVERIFY(m_recorder->peak(m_recorder->frameAt(gone + 200), m_recorder->frameAt(gone + 500)) <= MonitorRecorder::kLoud);
}

void TestAudioServer::beepIsShort()
{
    const qint64 before = m_recorder->frames();
    const double start = now();
    // Beeps asked for every 10 ms, as a fast timer might: one is heard.
    QTimer again;
    connect(&again, &QTimer::timeout, this, [this] { m_engine->beep(); });
    m_engine->beep();
    again.start(10);
    QTimer::singleShot(120, &again, &QTimer::stop);
    qint64 loud = -1;
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(before)) >= 0; }, 2000));
    QVERIFY(m_recorder->captureMs(loud) - start < 100);
    QVERIFY(recordUntil(m_recorder->captureMs(loud) + 400));
    qint64 last = loud;
    for (qint64 f = loud; f < m_recorder->frames(); ++f) {
        if (m_recorder->peak(f, f + 1) > MonitorRecorder::kLoud)
            last = f;
    }
    const double heardMs = double(last - loud) * 1000 / MonitorRecorder::kRate;
    QVERIFY2(heardMs > 100 && heardMs < 250, qPrintable(QString("%1 ms").arg(heardMs)));
    QVERIFY(std::abs(m_recorder->frequency(loud + 960, loud + 4800) - 880) < 60);
}

void TestAudioServer::voicesOutlivingTheEngineFallSilent()
{
    auto engine = std::make_unique<SndfileAudioEngine>();
    auto p = std::make_unique<MediaPlayer>(*engine, m_files);
    p->setPlayCount(0);
    const qint64 before = m_recorder->frames();
    p->setFileName(m_dir.filePath("tone.wav"));
    QVERIFY(waitUntil([&] { return m_recorder->firstLoud(before) >= 0; }, 2000));
    const double gone = now();
    engine.reset();
    QVERIFY(recordUntil(gone + 500));
    QVERIFY(m_recorder->peak(m_recorder->frameAt(gone + 200), m_recorder->frameAt(gone + 500)) <= MonitorRecorder::kLoud);
    // The player left over takes every call quietly.
    p->setMute(true);
    p->setVolume(-600);
    p->setFileName(m_dir.filePath("tone.wav"));
    p.reset();
}

void TestAudioServer::reconnectsAfterTheServerCameBack()
{
    pid_t pid = 0;
    const QStringList server = privateServer(&pid);
    if (server.isEmpty())
        QSKIP("stops and restarts only the private sound server of scripts/test.sh");

    // One voice heard, one muted, then the server goes away until the voices
    // have looked for it several times, and comes back.
    MediaPlayer* heard = player(1);
    MediaPlayer* muted = player(0);
    muted->setMute(true);
    muted->setFileName(m_dir.filePath("tone.wav"));
    const qint64 before = m_recorder->frames();
    heard->setFileName(m_dir.filePath("two tones.wav"));
    qint64 loud = -1;
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(before)) >= 0; }, 2000));
    // Past the change to 880 Hz.
    QVERIFY(recordUntil(m_recorder->captureMs(loud) + 1300));
    QCOMPARE(ourStreams().size(), 2);
    QVERIFY(stopServer(pid));
    m_recorder->stop();
    {
        AbsentServer absent(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse/native");
        QVERIFY(absent.listening());
        QVERIFY2(waitUntil([&] { return absent.calls() >= kCallsWhileAway; }, 10000),
                 qPrintable(QString("the voices called %1 times").arg(absent.calls())));
    }

    // Back with the same command line as before.
    QVERIFY(startServer(server));
    const double back = now();

    // The voices find the server by themselves.
    QVERIFY2(waitUntil([] { return ourStreams().size() == 2; }, kReconnectMs), "the voices did not come back");
    qInfo("streams back %.0f ms after the server answered", now() - back);
    // A fresh null sink renders its first two seconds as one block; a
    // suspend and resume restarts it at the latency its streams ask for,
    // so that the monitor hears at once.
    run(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), QStringLiteral("nullsink"), QStringLiteral("1")});
    run(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), QStringLiteral("nullsink"), QStringLiteral("0")});
    const qint64 resumed = m_recorder->frames();
    QVERIFY(m_recorder->start());

    // The heard one is heard, going on where it had got to (the second
    // tone, not the first).
    QVERIFY2(waitUntil([&] { return (loud = m_recorder->firstLoud(resumed)) >= 0; }, int(back + kReconnectMs - now())), "not heard again");
    const double heardAgain = m_recorder->captureMs(loud);
    qInfo("heard again %.0f ms after the server answered", heardAgain - back);
    QVERIFY(heardAgain - back < kReconnectMs);
    QVERIFY(recordUntil(heardAgain + 150));
    const double pitch = m_recorder->frequency(loud + 480, loud + 480 * 11);
    QVERIFY2(pitch > 660, qPrintable(QString("heard %1 Hz").arg(pitch)));

    // The muted one is back too, and still silent.
    heard->setMute(true);
    const double silent = now();
    QVERIFY(recordUntil(silent + 400));
    QVERIFY(m_recorder->peak(m_recorder->frameAt(silent + 100), m_recorder->frameAt(silent + 400)) <= MonitorRecorder::kLoud);
    const double unmuted = now();
    muted->setMute(false);
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(m_recorder->frameAt(unmuted))) >= 0; }, 1000));
    QVERIFY(m_recorder->captureMs(loud) - unmuted < 200);
}

// Sounds played once that cannot start while no server runs (a Test button,
// the beep) are dropped, not played when a server comes half a minute
// later; the alarm's looping voice waits and is heard when it comes.
void TestAudioServer::onceIsDroppedWhileNoServerAnswers()
{
    pid_t pid = 0;
    const QStringList server = privateServer(&pid);
    if (server.isEmpty())
        QSKIP("stops and restarts only the private sound server of scripts/test.sh");
    QVERIFY(stopServer(pid));
    m_recorder->stop();

    MediaPlayer* alarm = player(0);
    alarm->setAlarmPlayer(true);
    MediaPlayer* test = player(1);
    QSignalSpy ended(test, &MediaPlayer::playEnded);
    const double asked = now();
    alarm->setFileName(m_dir.filePath("tone.wav"));
    test->setFileName(m_dir.filePath("short.wav"));
    m_engine->beep();
    QVERIFY2(waitUntil([&] { return ended.count() > 0; }, 3000), "the sound played once still waits");
    qInfo("dropped %.0f ms after it was asked for", now() - asked);
    QVERIFY(!test->isPlaying());
    QVERIFY(alarm->isPlaying());

    QVERIFY(startServer(server));
    QVERIFY2(waitUntil([] { return !ourStreams().isEmpty(); }, kReconnectMs), "the alarm did not come back");
    // Only the alarm's stream comes, and only it stays.
    int most = 0;
    waitUntil([&] {
        most = std::max(most, int(ourStreams().size()));
        return false;
    }, 1500);
    QCOMPARE(most, 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(m_recorder->start());
}

TOCSINET_TEST_MAIN(TestAudioServer)
#include "test_audio_server.moc"

void TestAudioServer::ringRaisesAQuietOutput_data()
{
    QTest::addColumn<bool>("userTurnsDown");
    QTest::newRow("put back at the end") << false;
    QTest::newRow("the user's own change stands") << true;
}

// Armed at full volume, the laptop then muted and turned down to a tenth at
// bedtime: the ring is heard at the arming's level all the same, and the
// end of the alarm (here the program's end, which waits for the server)
// puts the mute and the tenth back, unless the user changed the output
// during the ring.
void TestAudioServer::ringRaisesAQuietOutput()
{
    QFETCH(bool, userTurnsDown);
    QVERIFY(setSink(false, 100));
    {
        SndfileAudioEngine engine;
        QVERIFY(waitUntil([&] { return engineSees(engine, false, 100); }, 3000));
        QVERIFY(!engine.noteArmed());
        QVERIFY(setSink(true, 10));
        QVERIFY(waitUntil([&] { return engineSees(engine, true, 10); }, 3000));

        MediaPlayer alarm(engine, m_files, m_panel.get());
        alarm.setAlarmPlayer(true);
        alarm.setPlayCount(0);
        const qint64 before = m_recorder->frames();
        const double rang = now();
        engine.raiseForRing();
        alarm.setFileName(m_dir.filePath("tone.wav"));
        QVERIFY(recordUntil(rang + 1000));
        const int level = m_recorder->peak(m_recorder->frameAt(rang + 500), m_recorder->frameAt(rang + 1000));
        // The file's own level, 0.5 of full scale, heard at the arming's 100 %.
        QVERIFY2(level > 14000, qPrintable(QString("peak %1 of the ring").arg(level)));
        QVERIFY(m_recorder->firstLoud(before) >= 0);
        const SinkLevel ringing = sinkLevel();
        QVERIFY(!ringing.muted);
        QCOMPARE(ringing.percent, 100);

        if (userTurnsDown) {
            QVERIFY(setSink(false, 60));
            QVERIFY(waitUntil([&] { return engineSees(engine, false, 60); }, 3000));
        }
        alarm.stop();
        engine.putBackAfterRing();
    }
    const SinkLevel after = sinkLevel();
    QCOMPARE(after.muted, !userTurnsDown);
    QCOMPARE(after.percent, userTurnsDown ? 60 : 10);
}

// A Bluetooth headset left as the default output: the ring is heard on it
// and on the laptop's own speakers, while a test sound stays on the
// headset; when the headset goes, the ring goes on, within a second, on
// what remains.
void TestAudioServer::ringHeardBesideAHeadset()
{
    const int speakers = loadSink(QStringLiteral("laptop"), QStringLiteral("internal"), QStringLiteral("pci"));
    int headset = loadSink(QStringLiteral("headset"), QStringLiteral("headset"), QStringLiteral("bluetooth"));
    const auto restore = qScopeGuard([&] {
        setDefaultSink(QStringLiteral("nullsink"));
        unloadModule(headset);
        unloadModule(speakers);
    });
    QVERIFY(speakers >= 0 && headset >= 0);
    QVERIFY(setDefaultSink(QStringLiteral("headset")));
    MonitorRecorder onSpeakers(m_clock, QStringLiteral("laptop.monitor"));
    MonitorRecorder onHeadset(m_clock, QStringLiteral("headset.monitor"));
    QVERIFY(onSpeakers.start() && onHeadset.start());
    SndfileAudioEngine engine;
    QVERIFY(waitUntil([&] {
        const std::vector<Output> outputs = engine.outputs();
        return std::count_if(outputs.begin(), outputs.end(),
                             [](const Output& o) { return o.name == "laptop" || o.name == "headset"; }) == 2;
    }, 3000));
    const auto heard = [&](MonitorRecorder& recorder, double from, double to) {
        return recorder.peak(recorder.frameAt(from), recorder.frameAt(to)) > 5000;
    };
    const auto recordBoth = [&](double until) {
        return waitUntil([&] {
            return onSpeakers.captureMs(onSpeakers.frames() - 1) >= until
                && onHeadset.captureMs(onHeadset.frames() - 1) >= until;
        }, int(until - now()) + 2000);
    };

    MediaPlayer test(engine, m_files, m_panel.get());
    double from = now();
    test.setFileName(m_dir.filePath("tone.wav"));
    QVERIFY(recordBoth(from + 700));
    QVERIFY2(heard(onHeadset, from + 200, from + 700), "the test sound is not heard on the default output");
    QVERIFY2(!heard(onSpeakers, from, from + 700), "the test sound is heard on the speakers too");
    test.stop();

    MediaPlayer alarm(engine, m_files, m_panel.get());
    alarm.setAlarmPlayer(true);
    alarm.setPlayCount(0);
    from = now();
    alarm.setFileName(m_dir.filePath("tone.wav"));
    QVERIFY(recordBoth(from + 700));
    QVERIFY2(heard(onHeadset, from + 300, from + 700), "the ring is not heard on the headset");
    QVERIFY2(heard(onSpeakers, from + 300, from + 700), "the ring is not heard on the speakers beside the headset");

    // The ring goes on where the server now plays it, or on the speakers.
    const double gone = now();
    QVERIFY(unloadModule(std::exchange(headset, -1)));
    QVERIFY(waitUntil([&] {
        return onSpeakers.captureMs(onSpeakers.frames() - 1) >= gone + 3000
            && m_recorder->captureMs(m_recorder->frames() - 1) >= gone + 3000;
    }, 5000));
    for (int second = 1; second < 3; ++second) {
        const double from = gone + 1000 * second, to = from + 1000;
        QVERIFY2(heard(onSpeakers, from, to) || heard(*m_recorder, from, to),
                 qPrintable(QString("second %1 after the headset went: not heard on what remains").arg(second)));
    }
    alarm.stop();
}

// The alarm's sound lies on a share that does not answer and was not read
// ahead: the player gives the program back at once, the built-in tone is
// heard within a second, and Snooze's mute silences it at once. When the
// share answers with no sound, the tone goes on.
void TestAudioServer::ringOnAFileThatDoesNotAnswer()
{
    TOCSINET_REQUIRE_HUNG_MOUNT();
    HungMount share(m_dir.filePath(QStringLiteral("share")));
    QVERIFY(share.isMounted());
    MediaPlayer* alarm = player(0);
    alarm->setAlarmPlayer(true);
    const qint64 before = m_recorder->frames();
    const double rang = now();
    alarm->setFileName(share.path() + QStringLiteral("/late.wav"));
    QVERIFY(alarm->isPlaying());
    QVERIFY(alarm->isPlayingFallback());
    qint64 loud = -1;
    QVERIFY(waitUntil([&] { return (loud = m_recorder->firstLoud(before)) >= 0; }, 2000));
    qInfo("the tone heard %.1f ms after the ring", m_recorder->captureMs(loud) - rang);
    QVERIFY(m_recorder->captureMs(loud) - rang < 1000);

    const double muted = now();
    alarm->setMute(true);
    QVERIFY(recordUntil(muted + 600));
    QCOMPARE(m_recorder->peak(m_recorder->frameAt(muted + 100), m_recorder->frameAt(muted + 600)), 0);
    alarm->setMute(false);

    share.release();
    const double released = now();
    QVERIFY(recordUntil(released + 1000));
    QVERIFY(m_recorder->peak(m_recorder->frameAt(released + 500), m_recorder->frameAt(released + 1000)) > 5000);
    QVERIFY(alarm->isPlayingFallback());
    alarm->stop();
}
