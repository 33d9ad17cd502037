/*
 * Tests MediaPlayer against a RenderingAudio that renders each player's voice into memory, so the
 * samples a player would output can be compared exactly with sines and tones built by the
 * fixtures. Every test makes its players through makePlayer, which ties them to a fresh
 * RenderingAudio, a Files lookup over the temporary sound folder and a parent panel; init rebuilds
 * all three and cleanup tears them down. Tests give files with setFileName, pull samples through
 * voiceOf, and check playing state, the playEnded and keyDown signals and rendered levels. The two
 * good sounds are one-second sines written once in initTestCase.
 */
#include "media/media_player.h"
#include "platform/files.h"
#include "rendering_audio.h"
#include "test_main.h"
#include "wav_fixtures.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

// The media player control over a decoding engine rendered to memory.
class TestMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playsAtOnceAndReplaces();
    void resolvesBareNames_data();
    void resolvesBareNames();
    void badFiles_data();
    void badFiles();
    void fallbackFollowsPlayCount_data();
    void fallbackFollowsPlayCount();
    void fileChangedWhilePlaying_data();
    void fileChangedWhilePlaying();
    void playCount_data();
    void playCount();
    void volumeAndMute();
    void hiddenUntilShownThenTakesKeys();
    void closingStops();

private:
    MediaPlayer* makePlayer(bool alarm = false);
    // Ignores its argument and returns the last entry in voices, so it names the right voice only
    // while the player asked about made the latest one; badFiles therefore renders the alarm
    // player's voice before making the plain player.
    RenderingAudio::Voice* voiceOf(MediaPlayer*) { return m_audio->voices.last(); }

    // Lives for the whole test case, so the sounds written in initTestCase stay in place for every
    // test and data row.
    QTemporaryDir m_dir;
    QString m_low, m_high;
    std::unique_ptr<RenderingAudio> m_audio;
    std::unique_ptr<Files> m_files;
    std::unique_ptr<QWidget> m_panel;
};

// Sample rate of both fixture sounds, so one second of either is kRate frames.
static const int kRate = 22050;

void TestMediaPlayer::initTestCase()
{
    // Two one-second sounds in the "installed" sound folder.
    m_low = m_dir.filePath("Low.wav");
    // The blank in this name is what the "blank in name" row of resolvesBareNames resolves.
    m_high = m_dir.filePath("High Tone.wav");
    // The low sound holds the same samples sine(kRate, 1, n, 220, 0.5) produces, which later tests
    // compare against exactly.
    QVERIFY(writeSine(m_low, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kRate, 1, 1.0, 220, 0.5));
    QVERIFY(writeSine(m_high, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kRate, 1, 1.0, 880, 0.5));
}

void TestMediaPlayer::init()
{
    m_audio = std::make_unique<RenderingAudio>();
    // Files searches only the temporary folder, so bare names given to a player resolve there.
    m_files = std::make_unique<Files>(QStringList {m_dir.path()});
    m_panel = std::make_unique<QWidget>();
}

void TestMediaPlayer::cleanup()
{
    // The panel goes first: as the players' parent it deletes them, and their voices, while the
    // audio and file lookup they hold references to still exist.
    m_panel.reset();
    m_files.reset();
    m_audio.reset();
}

MediaPlayer* TestMediaPlayer::makePlayer(bool alarm)
{
    // Owned by the panel as its Qt parent, so tests never delete players except to check
    // destruction.
    auto* player = new MediaPlayer(*m_audio, *m_files, m_panel.get());
    player->setAlarmPlayer(alarm);
    return player;
}

void TestMediaPlayer::playsAtOnceAndReplaces()
{
    MediaPlayer* player = makePlayer();
    player->setFileName(m_low);
    QVERIFY(player->isPlaying());
    // Exact equality with a sine that starts at frame 0 shows setFileName alone starts playback
    // from the beginning, with no separate start call.
    std::vector<float> out = voiceOf(player)->render(100);
    QCOMPARE(out, sine(kRate, 1, 100, 220, 0.5));

    // A new file replaces the old one and starts from its beginning.
    player->setFileName(m_high);
    // The high sound's first 100 frames, compared exactly, show the replacement starts at its own
    // frame 0 rather than where the low sound had got to.
    out = voiceOf(player)->render(100);
    QCOMPARE(out, sine(kRate, 1, 100, 880, 0.5));
    QCOMPARE(player->fileName(), m_high);
}

void TestMediaPlayer::resolvesBareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("exact") << "Low.wav";
    // Differs from the file on disk only in letter case, so the lookup has to ignore case.
    QTest::newRow("other letter case") << "low.WAV";
    QTest::newRow("blank in name") << "high tone.wav";
}

void TestMediaPlayer::resolvesBareNames()
{
    QFETCH(QString, name);
    MediaPlayer* player = makePlayer();
    player->setFileName(name);
    QVERIFY(player->isPlaying());
    // A sine of amplitude 0.5 has an RMS of about 0.354, so above 0.3 means the real sound plays,
    // not silence or the fallback.
    QVERIFY(rms(voiceOf(player)->render(1000)) > 0.3);
    // The name stays as it was given.
    QCOMPARE(player->fileName(), name);
}

void TestMediaPlayer::badFiles_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"missing file", "folder", "empty file", "truncated header", "bad header", "random bytes",
                             "no frames", "empty name"})
        QTest::newRow(kind) << QString(kind);
}

void TestMediaPlayer::badFiles()
{
    QFETCH(QString, kind);
    // Each kind gets its own file name in the shared folder, so rows do not disturb each other.
    const QString path = m_dir.filePath("bad " + kind + ".wav");
    QFile low(m_low);
    QVERIFY(low.open(QIODevice::ReadOnly));
    const QByteArray wav = low.readAll();
    // The name handed to the players comes back from writeBadSound instead of using path directly.
    const QString name = writeBadSound(kind, path, wav);

    // The alarm player plays its built-in tone instead...
    MediaPlayer* alarm = makePlayer(true);
    // Count 0 keeps the fallback tone going for as long as the test renders.
    alarm->setPlayCount(0);
    alarm->setFileName(m_low); // something played before: it is replaced
    alarm->setFileName(name);
    QCOMPARE(alarm->fileName(), name);
    QVERIFY(alarm->isPlayingFallback());
    auto tone = alarmTone();
    // The expected samples come from a fresh alarmTone source, so exact equality shows the
    // fallback starts at the tone's first frame.
    std::vector<float> expected(4800);
    tone->read(expected.data(), 4800);
    QCOMPARE(voiceOf(alarm)->render(4800), expected);

    // ...the other players stay silent.
    MediaPlayer* plain = makePlayer(false);
    plain->setFileName(m_low);
    plain->setFileName(name);
    QCOMPARE(plain->fileName(), name);
    // The earlier low sound is stopped too, not kept playing: a plain player goes silent on a bad
    // file.
    QVERIFY(!plain->isPlaying());
    QCOMPARE(rms(voiceOf(plain)->render(4800)), 0.0);
}

void TestMediaPlayer::fallbackFollowsPlayCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("0 repeats") << 0 << true;
    QTest::newRow("1 plays once") << 1 << false;
}

void TestMediaPlayer::fallbackFollowsPlayCount()
{
    QFETCH(int, count);
    QFETCH(bool, repeats);
    MediaPlayer* alarm = makePlayer(true);
    alarm->setPlayCount(count);
    alarm->setFileName(m_dir.filePath("nothing here.wav"));
    // Rendering three times the tone's length would run a single play well past its end.
    const qint64 length = alarmTone()->frames();
    voiceOf(alarm)->render(3 * length);
    QCOMPARE(alarm->isPlaying(), repeats);
}

// `frames` frames of `source`, repeated from its start as often as needed.
static std::vector<float> looped(PcmSource& source, qint64 frames)
{
    // Fills one full pass of the source with a single read call; the loop below then repeats that
    // pass.
    std::vector<float> round(size_t(source.frames() * source.channels()));
    source.read(round.data(), source.frames());
    std::vector<float> out;
    while (qint64(out.size()) < frames * source.channels())
        out.insert(out.end(), round.begin(), round.end());
    // Trims to exactly frames × channels; for the looping row of fileChangedWhilePlaying, before +
    // frames is 44100 + 66150 = 110250, exactly five rounds of the 22050-frame sound.
    out.resize(size_t(frames * source.channels()));
    return out;
}

void TestMediaPlayer::fileChangedWhilePlaying_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("count");
    QTest::newRow("emptied") << "emptied" << 0;
    QTest::newRow("cut inside its header") << "cut" << 0;
    QTest::newRow("rewritten as FLAC, other rate") << "other rate" << 0;
    QTest::newRow("removed") << "removed" << 0;
    QTest::newRow("rewritten as FLAC, same rate") << "same rate" << 0;
    QTest::newRow("emptied, played once") << "emptied" << 1;
}

// The alarm's file changes on disk while the alarm player plays it (a file
// on a stick that was pulled, or rewritten by another program): the sound
// was read whole when it was given, so what is heard goes on unchanged,
// looping or to its end, never silence, noise or a wait on the file.
void TestMediaPlayer::fileChangedWhilePlaying()
{
    QFETCH(QString, change);
    QFETCH(int, count);
    const QString path = m_dir.filePath("changing.wav");
    // Clears a leftover from the previous data row, since QFile::copy does not overwrite an
    // existing file.
    QFile::remove(path);
    QVERIFY(QFile::copy(m_low, path));
    MediaPlayer* alarm = makePlayer(true);
    QSignalSpy ended(alarm, &MediaPlayer::playEnded);
    alarm->setPlayCount(count);
    alarm->setFileName(path);
    RenderingAudio::Voice* voice = voiceOf(alarm);
    // Looping, two whole rounds; once, half of it.
    const qint64 before = count == 0 ? 2 * kRate : kRate / 2;
    voice->render(before);

    if (change == "emptied")
        QVERIFY(writeBytes(path, {}));
    else if (change == "cut")
        QVERIFY(QFile::resize(path, 30));
    else if (change == "other rate")
        QVERIFY(writeSine(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2 * kRate, 1, 1.0, 880, 0.5));
    else if (change == "same rate")
        QVERIFY(writeSine(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1, 0.7, 880, 0.5));
    else
        QVERIFY(QFile::remove(path));

    const qint64 frames = 3 * kRate;
    const std::vector<float> out = voice->render(frames);
    std::unique_ptr<PcmSource> original = openSoundFile(m_low);
    QVERIFY(original);
    // Continues the original's loop from where the first render stopped, so the expected samples
    // line up with what the voice already played.
    std::vector<float> expected = looped(*original, before + frames);
    expected.erase(expected.begin(), expected.begin() + before);
    // Played once, only kRate − before = 11025 frames remain, and everything after them must be
    // silence.
    if (count == 1)
        std::fill(expected.begin() + (kRate - before), expected.end(), 0.0f);
    QVERIFY(out == expected);
    // The fallback tone is not brought in even though the file on disk has gone bad.
    QVERIFY(!alarm->isPlayingFallback());
    QCOMPARE(alarm->isPlaying(), count == 0);
    QCOMPARE(ended.count(), count == 0 ? 0 : 1);
}

void TestMediaPlayer::playCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("0 repeats") << 0 << true;
    QTest::newRow("1 plays once") << 1 << false;
}

void TestMediaPlayer::playCount()
{
    QFETCH(int, count);
    QFETCH(bool, repeats);
    MediaPlayer* player = makePlayer();
    QSignalSpy ended(player, &MediaPlayer::playEnded);
    player->setPlayCount(count);
    QCOMPARE(player->playCount(), count);
    player->setFileName(m_low);
    // 2.5 seconds, 55125 frames: two full rounds and half a third, so a single play has clearly
    // ended.
    const std::vector<float> out = voiceOf(player)->render(kRate * 5 / 2);
    QCOMPARE(player->isPlaying(), repeats);
    QCOMPARE(ended.count(), repeats ? 0 : 1);
    // Repeating, the second round is the first one again, sample for sample.
    const std::vector<float> first(out.begin(), out.begin() + kRate);
    const std::vector<float> second(out.begin() + kRate, out.begin() + 2 * kRate);
    // Sample-for-sample equality means the loop restarts exactly at frame 22050, with no gap or
    // click.
    if (repeats)
        QCOMPARE(second, first);
    else
        QCOMPARE(rms(second), 0.0);
}

void TestMediaPlayer::volumeAndMute()
{
    MediaPlayer* player = makePlayer();
    player->setPlayCount(0);
    player->setVolume(-600);
    QCOMPARE(player->volume(), -600);
    player->setFileName(m_low);
    RenderingAudio::Voice* voice = voiceOf(player);
    const double level = rms(voice->render(kRate));
    // The test expects a volume of -600 to scale amplitude by 0.50119, so it compares the RMS with
    // that share of a full sine's 0.5/√2 ≈ 0.354, within 0.005.
    QVERIFY(std::abs(level / (0.5 / std::sqrt(2.0)) - 0.50119) < 0.005);

    player->setMute(true);
    QVERIFY(player->mute());
    // 2205 frames let the fade into mute finish before silence is measured.
    voice->render(kRate / 10); // the glide into silence
    QCOMPARE(rms(voice->render(kRate / 2)), 0.0);
    // Muting silences the output but does not stop playback.
    QVERIFY(player->isPlaying());

    // Heard again where the sound has got to.
    player->setMute(false);
    // Taken before the unmute fade, so after those 2205 frames the next 100 must continue the sine
    // from position + 2205, showing the sound kept advancing while muted.
    const qint64 position = voice->stream.position();
    voice->render(kRate / 10);
    const std::vector<float> heard = voice->render(100);
    // Generated from frame 0 far enough to cover the compared stretch, then indexed at the offset.
    const std::vector<float> reference = sine(kRate, 1, position + kRate / 10 + 100, 220, 0.5);
    for (int i = 0; i < 100; ++i)
        QVERIFY(std::abs(heard[size_t(i)] - 0.50119f * reference[size_t(position + kRate / 10 + i)]) < 1e-4f);
}

void TestMediaPlayer::hiddenUntilShownThenTakesKeys()
{
    MediaPlayer* player = makePlayer(true);
    player->setObjectName("MediaPlayer1");
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // Although it is a child of the shown panel, the player stays hidden until show is called.
    QVERIFY(!player->isVisible());

    player->show();
    player->setFocus();
    // Focus arrives through the event loop, so this polls instead of checking once.
    QTRY_VERIFY(player->hasFocus());
    QSignalSpy keys(player, &MediaPlayer::keyDown);
    QTest::keyClick(player, Qt::Key_Space);
    QTest::keyClick(player, Qt::Key_A, Qt::ShiftModifier);
    // Space; then Shift itself, and A with Shift held.
    QCOMPARE(keys.count(), 3);
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Space));
    QCOMPARE(keys.at(1).at(0).toInt(), int(Qt::Key_Shift));
    QCOMPARE(keys.at(2).at(0).toInt(), int(Qt::Key_A));
    // The second signal argument carries the modifiers held with the key.
    QCOMPARE(keys.at(2).at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));

    // Hiding does not stop the sound.
    player->setFileName(m_low);
    player->hide();
    // Hiding leaves the sound playing.
    QVERIFY(player->isPlaying());
}

void TestMediaPlayer::closingStops()
{
    MediaPlayer* player = makePlayer();
    player->setPlayCount(0);
    player->setFileName(m_low);
    QVERIFY(player->isPlaying());
    // Close stops the sound, but the player and its voice stay until deletion.
    player->close();
    QVERIFY(!player->isPlaying());
    QCOMPARE(rms(voiceOf(player)->render(1000)), 0.0);

    // Destroyed, its voice goes with it.
    QCOMPARE(m_audio->voices.size(), 1);
    delete player;
    // Deleting the player removes its voice from the audio object.
    QCOMPARE(m_audio->voices.size(), 0);
}

TOCSINET_TEST_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
