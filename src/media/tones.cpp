#include "media/pcm_source.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tocsinet {
namespace {

constexpr int kRate = 48000;

// A short sound held in memory: mono samples, handed out on every channel.
class MemorySource final : public PcmSource {
public:
    MemorySource(std::vector<float> samples, int rate, int channels)
        : m_samples(std::move(samples)), m_rate(rate), m_channels(channels)
    {
    }
    int sampleRate() const override { return m_rate; }
    int channels() const override { return m_channels; }
    qint64 frames() const override { return qint64(m_samples.size()); }
    qint64 read(float* out, qint64 frames) override
    {
        const qint64 left = qint64(m_samples.size()) - m_pos;
        const qint64 n = std::max<qint64>(0, std::min(frames, left));
        for (qint64 f = 0; f < n; ++f)
            std::fill_n(out + f * m_channels, m_channels, m_samples[size_t(m_pos + f)]);
        m_pos += n;
        return n;
    }
    bool rewind() override
    {
        m_pos = 0;
        return true;
    }

private:
    std::vector<float> m_samples;
    int m_rate;
    int m_channels;
    qint64 m_pos = 0;
};

// Adds a tone burst of `seconds` at `start` to `out`: a fundamental with a few
// odd harmonics (a soft square wave), faded in and out over 5 ms.
void addBurst(std::vector<float>& out, int rate, double start, double seconds, double hz, float level)
{
    const qint64 first = qint64(start * rate);
    const qint64 count = qint64(seconds * rate);
    const double fade = 0.005 * rate;
    for (qint64 i = 0; i < count && first + i < qint64(out.size()); ++i) {
        const double t = double(i) / rate;
        const double w = 2 * std::numbers::pi * hz * t;
        double env = 1.0;
        if (i < fade)
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
        else if (count - i < fade)
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * (count - i) / fade);
        // Harmonics past half the rate would fold back as other pitches.
        double wave = 0;
        for (int k : {1, 3, 5}) {
            if (k == 1 || k * hz < rate / 2.0)
                wave += std::sin(k * w) / k;
        }
        out[size_t(first + i)] += float(level * env * wave / 1.2);
    }
}

} // namespace

std::unique_ptr<PcmSource> alarmTone(int rate, int channels)
{
    // Two pairs of high beeps, then a pause; silent at both ends so that the
    // loop joins without a click.
    std::vector<float> samples(size_t(rate), 0.0f);
    addBurst(samples, rate, 0.00, 0.09, 1760, 0.6f);
    addBurst(samples, rate, 0.14, 0.09, 1760, 0.6f);
    addBurst(samples, rate, 0.40, 0.09, 1760, 0.6f);
    addBurst(samples, rate, 0.54, 0.09, 1760, 0.6f);
    return std::make_unique<MemorySource>(std::move(samples), rate, channels);
}

std::unique_ptr<PcmSource> beepTone()
{
    std::vector<float> samples(kRate * 15 / 100, 0.0f);
    addBurst(samples, kRate, 0.0, 0.15, 880, 0.5f);
    return std::make_unique<MemorySource>(std::move(samples), kRate, 1);
}

} // namespace tocsinet
