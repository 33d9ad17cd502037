#include "media/pcm_source.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tocsinet {
namespace {

constexpr int kRate = 48000;

// A short sound held in memory.
class MemorySource final : public PcmSource {
public:
    explicit MemorySource(std::vector<float> samples) : m_samples(std::move(samples)) {}
    int sampleRate() const override { return kRate; }
    int channels() const override { return 1; }
    qint64 frames() const override { return qint64(m_samples.size()); }
    qint64 read(float* out, qint64 frames) override
    {
        const qint64 left = qint64(m_samples.size()) - m_pos;
        const qint64 n = std::max<qint64>(0, std::min(frames, left));
        std::copy_n(m_samples.begin() + m_pos, n, out);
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
    qint64 m_pos = 0;
};

// Adds a tone burst of `seconds` at `start` to `out`: a fundamental with a few
// odd harmonics (a soft square wave), faded in and out over 5 ms.
void addBurst(std::vector<float>& out, double start, double seconds, double hz, float level)
{
    const qint64 first = qint64(start * kRate);
    const qint64 count = qint64(seconds * kRate);
    const double fade = 0.005 * kRate;
    for (qint64 i = 0; i < count && first + i < qint64(out.size()); ++i) {
        const double t = double(i) / kRate;
        const double w = 2 * std::numbers::pi * hz * t;
        double env = 1.0;
        if (i < fade)
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
        else if (count - i < fade)
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * (count - i) / fade);
        const double wave = std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5;
        out[size_t(first + i)] += float(level * env * wave / 1.2);
    }
}

} // namespace

std::unique_ptr<PcmSource> alarmTone()
{
    // Two pairs of high beeps, then a pause; silent at both ends so that the
    // loop joins without a click.
    std::vector<float> samples(kRate, 0.0f);
    addBurst(samples, 0.00, 0.09, 1760, 0.6f);
    addBurst(samples, 0.14, 0.09, 1760, 0.6f);
    addBurst(samples, 0.40, 0.09, 1760, 0.6f);
    addBurst(samples, 0.54, 0.09, 1760, 0.6f);
    return std::make_unique<MemorySource>(std::move(samples));
}

std::unique_ptr<PcmSource> beepTone()
{
    std::vector<float> samples(kRate * 15 / 100, 0.0f);
    addBurst(samples, 0.0, 0.15, 880, 0.5f);
    return std::make_unique<MemorySource>(std::move(samples));
}

} // namespace tocsinet
