/*
 * Decodes a sound file whole into memory and plays it back from there. decodeSound pulls frames
 * through openSoundFile in blocks, up to a cap of samples; playFrom wraps the shared result in a
 * source that keeps its own read position. SoundLoad runs decodeSound on a detached thread and
 * hands the result over under a mutex, while a condition variable wakes anyone waiting on it.
 * Every accessor reads the result under that same lock.
 */
#include "media/sound_load.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tocsinet {
namespace {

// Frames read from the file at a time.
constexpr qint64 kReadBlock = 16384;

class DecodedSource final : public PcmSource {
public:
    explicit DecodedSource(std::shared_ptr<const DecodedSound> sound) : m_sound(std::move(sound)) {}

    int sampleRate() const override { return m_sound->rate; }
    int channels() const override { return m_sound->channels; }
    qint64 frames() const override { return m_sound->frames(); }
    qint64 read(float* out, qint64 frames) override
    {
        // Frames left, clamped to between zero and the request: with 100 left and 4096 asked, n is
        // 100; past the end or for a negative request, n is 0 and nothing is copied.
        const qint64 n = std::clamp<qint64>(m_sound->frames() - m_frame, 0, std::max<qint64>(frames, 0));
        const float* from = m_sound->samples.data() + m_frame * m_sound->channels;
        std::copy(from, from + n * m_sound->channels, out);
        m_frame += n;
        return n;
    }
    bool rewind() override
    {
        m_frame = 0;
        return true;
    }

private:
    std::shared_ptr<const DecodedSound> m_sound;
    qint64 m_frame = 0;
};

} // namespace

std::shared_ptr<const DecodedSound> decodeSound(const QString& path, QString* why)
{
    std::unique_ptr<PcmSource> file = openSoundFile(path, why);
    if (!file)
        return nullptr;
    auto sound = std::make_shared<DecodedSound>();
    sound->rate = file->sampleRate();
    sound->channels = file->channels();
    // The cap counted in whole frames: stereo gives 16 Mi samples / 2 = 8 Mi frames.
    const qint64 maxFrames = DecodedSound::kMaxSamples / sound->channels;
    const qint64 wanted = std::min(file->frames(), maxFrames);
    sound->samples.resize(size_t(wanted * sound->channels));
    qint64 frames = 0;
    while (frames < wanted) {
        const qint64 got = file->read(sound->samples.data() + frames * sound->channels,
                                      std::min(kReadBlock, wanted - frames));
        if (got <= 0)
            break;
        frames += got;
    }
    // A header may promise more than the file holds (a damaged or growing
    // file): what was read is the sound.
    sound->samples.resize(size_t(frames * sound->channels));
    // Set only when the header promised more and reading stopped exactly at the cap, not when a
    // short file simply ended early.
    sound->cut = file->frames() > frames && frames == maxFrames;
    if (frames == 0) {
        if (why)
            *why = QStringLiteral("holds no sound");
        return nullptr;
    }
    return sound;
}

std::unique_ptr<PcmSource> playFrom(std::shared_ptr<const DecodedSound> sound)
{
    return std::make_unique<DecodedSource>(std::move(sound));
}

std::shared_ptr<SoundLoad> SoundLoad::start(const QString& path)
{
    auto load = std::make_shared<SoundLoad>(path);
    // Detached: a read that never returns must not hold up the program's end.
    std::thread([load] {
        QString why;
        std::shared_ptr<const DecodedSound> sound = decodeSound(load->m_path, &why);
        // The lambda's copy of load keeps the object alive until finish returns, even after every
        // caller has dropped theirs.
        load->finish(std::move(sound), why);
    }).detach();
    return load;
}

void SoundLoad::finish(std::shared_ptr<const DecodedSound> sound, QString why)
{
    {
        std::lock_guard lock(m_mutex);
        m_sound = std::move(sound);
        m_why = std::move(why);
        m_finished = true;
    }
    // Notified outside the lock; the predicate in waitFor rechecks m_finished, so a notify that
    // comes before anyone waits is not lost.
    m_done.notify_all();
}

bool SoundLoad::waitFor(int ms)
{
    std::unique_lock lock(m_mutex);
    // True at once when the read finished before the call; otherwise whether it finished within
    // `ms`.
    return m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_finished; });
}

bool SoundLoad::isDone()
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

std::shared_ptr<const DecodedSound> SoundLoad::sound()
{
    std::lock_guard lock(m_mutex);
    return m_sound;
}

QString SoundLoad::why()
{
    std::lock_guard lock(m_mutex);
    return m_why;
}

} // namespace tocsinet
