/*
 * Tests openSoundFile and the PcmSource it returns: sines in many WAV encodings and channel counts
 * are written with libsndfile, decoded back in uneven pieces, and compared with the expected
 * stereo mix within per-format error limits. Broken, empty or blocking inputs must be refused
 * within a second with a reason, names with blanks, quotes, non-ASCII letters or shell characters
 * must open, and a five-minute file must be read through while resident memory grows by less than
 * 8 MB.
 */
#include "media/pcm_source.h"
#include "test_main.h"
#include "wav_fixtures.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

using namespace tocsinet;
using namespace tocsinet::test;

// Decoding files of every kind libsndfile reads, and refusing what is no sound.
class TestSoundFile : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void oddNames_data();
    void oddNames();
    void streamsLargeFiles();

private:
    // Holds every file the tests write; it is removed when the test object goes.
    QTemporaryDir m_dir;
};

void TestSoundFile::decodes_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("tolerance"); // error RMS over signal RMS
    // Limits loosen for lossy encodings: 8-bit, mu-law, A-law and the ADPCM rows.
    QTest::newRow("8-bit mono 8 kHz") << int(SF_FORMAT_PCM_U8) << 8000 << 1 << 0.02;
    QTest::newRow("16-bit stereo 44.1 kHz") << int(SF_FORMAT_PCM_16) << 44100 << 2 << 0.001;
    QTest::newRow("24-bit mono 96 kHz") << int(SF_FORMAT_PCM_24) << 96000 << 1 << 1e-4;
    QTest::newRow("32-bit stereo 48 kHz") << int(SF_FORMAT_PCM_32) << 48000 << 2 << 1e-4;
    QTest::newRow("float mono 22.05 kHz") << int(SF_FORMAT_FLOAT) << 22050 << 1 << 1e-6;
    QTest::newRow("double stereo 32 kHz") << int(SF_FORMAT_DOUBLE) << 32000 << 2 << 1e-6;
    QTest::newRow("mu-law mono 8 kHz") << int(SF_FORMAT_ULAW) << 8000 << 1 << 0.05;
    QTest::newRow("A-law stereo 11.025 kHz") << int(SF_FORMAT_ALAW) << 11025 << 2 << 0.05;
    QTest::newRow("IMA ADPCM mono 22.05 kHz") << int(SF_FORMAT_IMA_ADPCM) << 22050 << 1 << 0.1;
    QTest::newRow("MS ADPCM stereo 44.1 kHz") << int(SF_FORMAT_MS_ADPCM) << 44100 << 2 << 0.1;
    // Four and six channels check the mixdown to two output channels.
    QTest::newRow("4 channels mixed to stereo") << int(SF_FORMAT_PCM_16) << 48000 << 4 << 0.001;
    QTest::newRow("6 channels mixed to stereo") << int(SF_FORMAT_FLOAT) << 44100 << 6 << 1e-6;
}

void TestSoundFile::decodes()
{
    QFETCH(int, subtype);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(double, tolerance);
    // Half a second: 22050 frames at 44100 Hz, 4000 at 8000 Hz.
    const qint64 frames = rate / 2;
    const std::vector<float> written = sine(rate, channels, frames, 220, 0.5);
    // The data tag names the file, so each row writes its own.
    const QString path = m_dir.filePath(QString("%1.wav").arg(QTest::currentDataTag()));
    QVERIFY(writeSound(path, SF_FORMAT_WAV | subtype, rate, channels, written));

    QString why;
    const auto source = openSoundFile(path, &why);
    QVERIFY2(source, qPrintable(why));
    const int out = std::min(channels, 2);
    QCOMPARE(source->sampleRate(), rate);
    QCOMPARE(source->channels(), out);
    // ADPCM pads its last block.
    QVERIFY(source->frames() >= frames);

    // Read in uneven pieces, as a sink does.
    std::vector<float> decoded(size_t(source->frames() * out));
    qint64 got = 0;
    // Piece sizes run 1, 4, 13, 40, 121 and so on, clipped to the frames left; every read must
    // return frames until the end.
    for (qint64 piece = 1; got < source->frames(); piece = piece * 3 + 1) {
        const qint64 n = source->read(decoded.data() + got * out, std::min(piece, source->frames() - got));
        QVERIFY(n > 0);
        got += n;
    }
    float spare[8];
    // At the end, a read returns 0 frames instead of failing or repeating.
    QCOMPARE(source->read(spare, 1), 0);

    // What a stereo listener should hear: more channels are mixed down, the
    // first two as left and right, the others to both sides at half power.
    std::vector<float> expected(size_t(frames * out));
    // scale keeps the mixed level bounded: for six channels the four extra ones give 1/(1 + 4 ×
    // 0.7071) ≈ 0.261.
    const float side = 0.70710678f, scale = 1.0f / (1.0f + side * float(std::max(0, channels - 2)));
    for (qint64 f = 0; f < frames; ++f) {
        const float* in = &written[size_t(f * channels)];
        float rest = 0;
        for (int c = 2; c < channels; ++c)
            rest += in[c];
        for (int c = 0; c < out; ++c)
            expected[size_t(f * out + c)] = channels > 2 ? (in[c] + side * rest) * scale : in[c];
    }
    std::vector<float> error(expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        error[i] = decoded[i] - expected[i];
    // Only the written frames count, so any padding past them in the decoded data is ignored.
    const double ratio = rms(error) / rms(expected);
    QVERIFY2(ratio < tolerance, qPrintable(QString("error ratio %1").arg(ratio)));

    // After rewind, the first frame read again matches the first decoded frame.
    QVERIFY(source->rewind());
    QCOMPARE(source->read(spare, 1), 1);
    QCOMPARE(spare[0], decoded[0]);
}

void TestSoundFile::refuses_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"missing file", "folder", "empty file", "truncated header", "bad header", "random bytes",
                             "no frames", "empty name", "fifo"})
        QTest::newRow(kind) << QString(kind);
}

void TestSoundFile::refuses()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(kind + ".wav");
    const QString good = m_dir.filePath("good.wav");
    QVERIFY(writeSine(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0.2));
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::ReadOnly));
    const QByteArray wav = goodFile.readAll();

    const QString name = writeBadSound(kind, path, wav);
    // Made at path only after writeBadSound, so opening it would block; the time check below
    // catches that.
    if (kind == "fifo") {
        // Opening a fifo for reading would wait for a writer forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QString why;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!openSoundFile(name, &why));
    // A refusal must also give a reason.
    QVERIFY(!why.isEmpty());
    // One second bounds the refusal, so a blocking open fails the test instead of hanging.
    QVERIFY(clock.elapsed() < 1000);
}

void TestSoundFile::oddNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << "my alarm  sound.wav";
    QTest::newRow("quotes") << "it's \"loud\".wav";
    QTest::newRow("non-ASCII letters") << "Hahnenschrei äöü ß 鶏.wav";
    QTest::newRow("leading dash") << "-rf.wav";
    QTest::newRow("shell signs") << "$(echo x);`y` & z|w.wav";
}

void TestSoundFile::oddNames()
{
    QFETCH(QString, name);
    const QString path = m_dir.filePath(name);
    QVERIFY(writeSine(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.1));
    const auto source = openSoundFile(path);
    QVERIFY(source);
    // 4410 frames is 0.1 s at 44100 Hz, the length written.
    QCOMPARE(source->frames(), qint64(4410));
}

// Resident set size in bytes: the second field of /proc/self/statm counts pages, multiplied by the
// page size; -1 when the file cannot be opened.
static qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // A missing field reads as 0 rather than failing.
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

void TestSoundFile::streamsLargeFiles()
{
    // Five minutes of stereo: 55 MB on disk, 110 MB once decoded to floats.
    const int rate = 48000, minutes = 5;
    const QString path = m_dir.filePath("long.wav");
    {
        SF_INFO info {};
        info.samplerate = rate;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // Written a second at a time straight through libsndfile, so the test never holds the
        // whole signal in memory.
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        QVERIFY(file);
        const std::vector<float> second = sine(rate, 2, rate, 440, 0.5);
        for (int s = 0; s < minutes * 60; ++s)
            QCOMPARE(sf_writef_float(file, second.data(), rate), rate);
        sf_close(file);
    }
    // Baseline taken after writing and before opening, so only the source's own growth is
    // measured.
    const qint64 before = residentBytes();
    QVERIFY(before > 0);
    const auto source = openSoundFile(path);
    QVERIFY(source);
    QCOMPARE(source->frames(), qint64(rate) * 60 * minutes);
    std::vector<float> block(4096 * 2);
    qint64 total = 0, peakGrowth = 0;
    while (const qint64 n = source->read(block.data(), 4096)) {
        total += n;
        // Reads are 4096 frames, so total crosses each multiple of 480000 once per block, and
        // memory is sampled about every ten seconds of audio.
        if (total % (rate * 10) < 4096)
            peakGrowth = std::max(peakGrowth, residentBytes() - before);
    }
    QCOMPARE(total, source->frames());
    // 8 MB is far below the 110 MB a fully decoded copy would take, so the source must decode as
    // it is read.
    QVERIFY2(peakGrowth < 8 * 1024 * 1024, qPrintable(QString("grew by %1 bytes").arg(peakGrowth)));
}

TOCSINET_TEST_GUILESS_MAIN(TestSoundFile)
#include "test_sound_file.moc"
