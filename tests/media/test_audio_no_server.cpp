#include "media/media_player.h"
#include "media/sndfile_audio_engine.h"
#include "platform/files.h"
#include "platform/sound_devices.h"
#include "test_main.h"
#include "wav_fixtures.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QSignalSpy>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

// Without a sound server the engine stays silent: no hang, no message, no crash.
class TestAudioNoServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noDevicesAtOnce_data();
    void noDevicesAtOnce();
    void playersStaySilentAndResponsive();

private:
    QTemporaryDir m_dir;
};

void TestAudioNoServer::initTestCase()
{
    // Point every client at a server that does not exist (a server named
    // explicitly is never spawned in its place).
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + m_dir.filePath("no-server")));
    QVERIFY(writeSine(m_dir.filePath("tone.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.3));
}

void TestAudioNoServer::noDevicesAtOnce_data()
{
    QTest::addColumn<bool>("silentServer");
    QTest::newRow("nobody at the address") << false;
    QTest::newRow("a server that never answers") << true;
}

// The welcome window asks for the sound devices at start: without a server
// that answers, the answer is "none", given within the limit.
void TestAudioNoServer::noDevicesAtOnce()
{
    QFETCH(bool, silentServer);
    const QString address = m_dir.filePath(silentServer ? "silent-server" : "no-server");
    // A socket that takes connections and never says a word.
    const int silent = silentServer ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
    const auto closeSilent = qScopeGuard([silent] { if (silent >= 0) ::close(silent); });
    if (silentServer) {
        sockaddr_un place {};
        place.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(address);
        QVERIFY(silent >= 0 && size_t(path.size()) < sizeof place.sun_path);
        std::copy(path.begin(), path.end(), place.sun_path);
        QVERIFY(::bind(silent, reinterpret_cast<sockaddr*>(&place), sizeof place) == 0);
        QVERIFY(::listen(silent, 4) == 0);
    }
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + address));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(countSoundOutputs(std::chrono::milliseconds(300)), 0);
    QVERIFY(clock.elapsed() < 1000);
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + m_dir.filePath("no-server")));
}

void TestAudioNoServer::playersStaySilentAndResponsive()
{
    QElapsedTimer clock;
    clock.start();
    {
        SndfileAudioEngine engine;
        const Files files;
        QWidget panel;
        MediaPlayer alarm(engine, files, &panel), once(engine, files, &panel);
        alarm.setAlarmPlayer(true);
        alarm.setPlayCount(0);
        alarm.setFileName(m_dir.filePath("tone.wav"));
        QVERIFY(alarm.isPlaying());
        alarm.setFileName(m_dir.filePath("missing.wav"));
        QVERIFY(alarm.isPlayingFallback());
        alarm.setMute(true);
        alarm.setVolume(-600);
        QSignalSpy ended(&once, &MediaPlayer::playEnded);
        once.setFileName(m_dir.filePath("tone.wav"));
        engine.beep();
        // The voices look for a server now and then, quietly. A sound
        // played once is dropped when it cannot start within a second, so
        // that it does not sound when a server comes much later; the alarm
        // goes on waiting.
        QVERIFY(QTest::qWaitFor([&] { return ended.count() > 0; }, 2500));
        QVERIFY(!once.isPlaying());
        QVERIFY(alarm.isPlaying());
        alarm.setMute(false);
        alarm.close();
        QVERIFY(!alarm.isPlaying());
        QVERIFY(!QApplication::activeModalWidget());
    }
    // All of it, the engine's end included, takes no time to speak of.
    QVERIFY(clock.elapsed() < 4000);
}

TOCSINET_TEST_MAIN(TestAudioNoServer)
#include "test_audio_no_server.moc"
