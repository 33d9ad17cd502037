#include "media/voice_stream.h"
#include "test_main.h"
#include "wav_fixtures.h"

#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// A sound held in a table, for exact comparisons.
class TableSource final : public PcmSource {
public:
    TableSource(std::vector<float> samples, int channels) : m_samples(std::move(samples)), m_channels(channels) {}
    int sampleRate() const override { return 48000; }
    int channels() const override { return m_channels; }
    qint64 frames() const override { return qint64(m_samples.size()) / m_channels; }
    qint64 read(float* out, qint64 frames) override
    {
        const qint64 n = std::min(frames, this->frames() - m_frame);
        std::copy_n(m_samples.begin() + m_frame * m_channels, n * m_channels, out);
        m_frame += n;
        return n;
    }
    bool rewind() override
    {
        m_frame = 0;
        return true;
    }

private:
    std::vector<float> m_samples;
    int m_channels;
    qint64 m_frame = 0;
};

// An uneven stereo signal whose last frame is far from its first, so that
// any gap or extra sample at the loop's seam changes the output.
std::vector<float> table(qint64 frames)
{
    std::vector<float> out(size_t(frames * 2));
    for (qint64 f = 0; f < frames; ++f) {
        out[size_t(2 * f)] = float(0.6 * std::sin(0.0123 * f * f / frames) + 0.2);
        out[size_t(2 * f + 1)] = float(-0.5 + double(f) / frames);
    }
    return out;
}

// Reads `frames` frames in pieces of uneven size, as a sink would.
std::vector<float> pull(VoiceStream& stream, qint64 frames)
{
    std::vector<float> out;
    const qint64 pieces[] = {100, 333, 2048, 7, 1000};
    for (int i = 0; qint64(out.size()) < frames * stream.channels(); ++i) {
        const qint64 want = std::min(pieces[i % 5], frames - qint64(out.size()) / stream.channels());
        std::vector<float> block(size_t(want * stream.channels()));
        const qint64 bytes = stream.read(reinterpret_cast<char*>(block.data()), want * stream.bytesPerFrame());
        if (bytes <= 0)
            break;
        out.insert(out.end(), block.begin(), block.begin() + bytes / qint64(sizeof(float)));
    }
    return out;
}

} // namespace

// The voice's sample stream rendered to memory: gain, loop seam, end, mute.
class TestVoiceStream : public QObject {
    Q_OBJECT
private slots:
    void volumeIsGain_data();
    void volumeIsGain();
    void loopHasNoSeam();
    void playOnceEnds();
    void muteKeepsThePositionMoving();
    void fallbackToneLoopsSmoothly();
};

void TestVoiceStream::volumeIsGain_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<double>("ratio");
    QTest::newRow("full") << 0 << 1.0;
    QTest::newRow("-10") << -10 << 0.98855;
    QTest::newRow("-200") << -200 << 0.79433;
    QTest::newRow("-600") << -600 << 0.50119;
    QTest::newRow("-2000") << -2000 << 0.1;
}

void TestVoiceStream::volumeIsGain()
{
    QFETCH(int, volume);
    QFETCH(double, ratio);
    const std::vector<float> signal = sine(48000, 2, 48000, 440, 0.8);
    VoiceStream stream;
    stream.setVolume(volume);
    stream.start(std::make_shared<TableSource>(signal, 2), false);
    const std::vector<float> out = pull(stream, 48000);
    QCOMPARE(out.size(), signal.size());
    const double measured = rms(out) / rms(signal);
    QVERIFY2(std::abs(measured / ratio - 1) < 0.01, qPrintable(QString("ratio %1").arg(measured)));
}

void TestVoiceStream::loopHasNoSeam()
{
    const qint64 n = 1009;
    const std::vector<float> samples = table(n);
    VoiceStream stream;
    stream.start(std::make_shared<TableSource>(samples, 2), true);
    const std::vector<float> out = pull(stream, 5 * n + 17);
    QCOMPARE(qint64(out.size()), (5 * n + 17) * 2);
    for (qint64 i = 0; i < qint64(out.size()); ++i) {
        if (out[size_t(i)] != samples[size_t(i % (2 * n))])
            QFAIL(qPrintable(QString("frame %1 differs").arg(i / 2)));
    }
    QVERIFY(!stream.atEnd());
    QCOMPARE(stream.position(), 5 * n + 17);
}

void TestVoiceStream::playOnceEnds()
{
    const qint64 n = 5000;
    VoiceStream stream;
    stream.start(std::make_shared<TableSource>(table(n), 2), false);
    // A few milliseconds are ready at any time, decoded on demand.
    QCOMPARE(stream.bytesAvailable(), 480 * 8);
    const std::vector<float> out = pull(stream, 3 * n);
    QCOMPARE(qint64(out.size()), 2 * n);
    QVERIFY(stream.atEnd());
    QCOMPARE(stream.bytesAvailable(), 0);
    char spare[8];
    QCOMPARE(stream.read(spare, 8), 0);
}

void TestVoiceStream::muteKeepsThePositionMoving()
{
    const qint64 n = 3001;
    const std::vector<float> samples = table(n);
    VoiceStream stream;
    stream.start(std::make_shared<TableSource>(samples, 2), true);
    pull(stream, 1000);

    stream.setMuted(true);
    const std::vector<float> muted = pull(stream, 4000);
    QCOMPARE(stream.position(), qint64(5000));
    // After a glide of a few milliseconds the stream is silent: zeros.
    for (size_t i = 2 * VoiceStream::kGlideFrames; i < muted.size(); ++i)
        QCOMPARE(muted[i], 0.0f);
    QVERIFY(muted[1] != 0.0f); // the glide, no hard cut

    // Unmuted, the sound goes on where it has got to, not where it was muted.
    stream.setMuted(false);
    const std::vector<float> after = pull(stream, 2000);
    for (qint64 i = 2 * VoiceStream::kGlideFrames; i < qint64(after.size()); ++i)
        QCOMPARE(after[size_t(i)], samples[size_t((10000 + i) % (2 * n))]);
}

void TestVoiceStream::fallbackToneLoopsSmoothly()
{
    auto tone = alarmTone();
    const qint64 n = tone->frames();
    QVERIFY(n > 0);
    VoiceStream stream;
    stream.start(std::move(tone), true);
    const std::vector<float> out = pull(stream, 3 * n);
    QCOMPARE(qint64(out.size()), 3 * n);
    QVERIFY(rms(out) > 0.1);
    // The largest step from one sample to the next anywhere, the seams
    // included, is that of the tone itself.
    float jumpAtSeam = std::abs(out[size_t(n)] - out[size_t(n - 1)]);
    float largest = 0;
    for (qint64 i = 1; i < n; ++i)
        largest = std::max(largest, std::abs(out[size_t(i)] - out[size_t(i - 1)]));
    QVERIFY(jumpAtSeam <= 0.01f);
    QVERIFY(largest > 0.1f);
}

TOCSINET_TEST_GUILESS_MAIN(TestVoiceStream)
#include "test_voice_stream.moc"
