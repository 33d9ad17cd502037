/*
 * Checks the WAV files the build synthesises into TOCSINET_BUILD_SOUNDS_DIR. meetTheirRules runs
 * once per row of meetTheirRules_data. It reads each file whole with libsndfile, then checks for
 * 16-bit PCM, a length of 1 to 6 s, a peak under -1 dBFS and an audible RMS. For rows marked as
 * loops it also checks for quiet ends. sameBytesEveryTime reruns the synthesiser into a temporary
 * folder and demands identical bytes for every built file.
 */
#include "test_main.h"

#include <QProcess>
#include <QtTest>

#include <sndfile.h>

#include <cmath>
#include <vector>

// The sound files the build synthesises: their format, length, level, and the
// smooth seam of those that loop as alarms.
class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void meetTheirRules_data();
    void meetTheirRules();
    void sameBytesEveryTime();
};

void TestSounds::meetTheirRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loops");
    // These ten rows are the looping alarms, so only they get the seam checks further down.
    for (const char* alarm : {"Alarm.wav", "BigBen.wav", "Rooster.wav", "Cuckoo.wav", "Glass.wav", "AlarmBeep.wav",
                              "Aoogah.wav", "BuzzerX.wav", "CarHornX.wav", "Rooster2.wav"})
        QTest::newRow(alarm) << QString(alarm) << true;
    QTest::newRow("wavfileset2.wav") << "wavfileset2.wav" << false;
    QTest::newRow("wavchord.wav") << "wavchord.wav" << false;
}

void TestSounds::meetTheirRules()
{
    QFETCH(QString, file);
    QFETCH(bool, loops);
    const QString path = QStringLiteral(TOCSINET_BUILD_SOUNDS_DIR "/") + file;
    SF_INFO info {};
    SNDFILE* sound = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    QVERIFY2(sound, qPrintable(path));
    // Samples are interleaved, so the buffer holds frames × channels shorts, and the read must
    // return that exact count.
    std::vector<short> pcm(size_t(info.frames * info.channels));
    QCOMPARE(sf_read_short(sound, pcm.data(), sf_count_t(pcm.size())), sf_count_t(pcm.size()));
    sf_close(sound);

    QCOMPARE(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const double seconds = double(info.frames) / info.samplerate;
    QVERIFY2(seconds >= 1.0 && seconds <= 6.0, qPrintable(QString("%1 s").arg(seconds)));

    int peak = 0;
    double energy = 0;
    for (short s : pcm) {
        peak = std::max(peak, std::abs(int(s)));
        energy += double(s) * s;
    }
    // 32768 × 10^(-1/20) ≈ 29204, so any sample of magnitude above 29204 fails.
    const double ceiling = 32768 * std::pow(10.0, -1.0 / 20); // -1 dBFS
    QVERIFY2(peak <= ceiling, qPrintable(QString("peak %1").arg(peak)));
    // The RMS over all samples must exceed 0.03 × 32768 ≈ 983.
    QVERIFY(std::sqrt(energy / double(pcm.size())) > 0.03 * 32768); // clearly audible

    if (loops) {
        // Looping, the last sample runs into the first: both at rest, so
        // the seam makes no click.
        const int rest = 33; // -60 dBFS
        QVERIFY(std::abs(pcm.front()) <= rest);
        QVERIFY(std::abs(pcm.back()) <= rest);
        // The last 10 ms fade into the seam.
        int tail = 0;
        // Scans the last samplerate/100 interleaved samples, 441 at 44100 Hz, which is 10 ms only
        // for a mono file.
        for (size_t i = pcm.size() - size_t(info.samplerate / 100); i < pcm.size(); ++i)
            tail = std::max(tail, std::abs(int(pcm[i])));
        // 330 is about a hundredth of full scale, roughly -40 dBFS.
        QVERIFY2(tail <= 330, qPrintable(QString("tail peak %1").arg(tail)));
    }
}

void TestSounds::sameBytesEveryTime()
{
    QTemporaryDir again;
    QProcess synth;
    synth.start(QStringLiteral(TOCSINET_SOUND_SYNTH), {again.path()});
    QVERIFY(synth.waitForFinished(60000));
    QCOMPARE(synth.exitCode(), 0);
    const QStringList files = QDir(TOCSINET_BUILD_SOUNDS_DIR).entryList({"*.wav"}, QDir::Files);
    // Twelve files are expected, the same set as the rows of meetTheirRules_data.
    QCOMPARE(files.size(), 12);
    for (const QString& file : files) {
        QFile built(QStringLiteral(TOCSINET_BUILD_SOUNDS_DIR "/") + file), made(again.filePath(file));
        QVERIFY(built.open(QIODevice::ReadOnly) && made.open(QIODevice::ReadOnly));
        QVERIFY2(built.readAll() == made.readAll(), qPrintable(file));
    }
}

TOCSINET_TEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
