#pragma once

#include "media/pcm_source.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tocsinet {

// A sound decoded whole into memory: float frames at its own rate, one or two
// interleaved channels. A sound longer than kMaxSamples keeps its first
// kMaxSamples samples (`cut` says so): 64 MiB of samples, a little under
// three minutes of 48 kHz stereo, eleven of 22 kHz mono. Playing it touches
// no file, so a file on a share that stops answering cannot hold up a ring.
struct DecodedSound {
    static constexpr qint64 kMaxSamples = qint64(16) << 20;

    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    bool cut = false;

    qint64 frames() const { return channels ? qint64(samples.size()) / channels : 0; }
};

// Reads and decodes `path` whole, here and now (it may block for as long as
// the file system does). Null when the file gives no sound; `why` then says
// what was wrong.
std::shared_ptr<const DecodedSound> decodeSound(const QString& path, QString* why = nullptr);

// A source that plays a decoded sound from its first frame; many may play
// the same sound at once.
std::unique_ptr<PcmSource> playFrom(std::shared_ptr<const DecodedSound> sound);

// One sound being read into memory on a thread of its own, so that no
// interface thread ever waits on a file: a read that hangs (a share that
// stopped answering, a disk that went to sleep) keeps only its own thread,
// which is left to end whenever the file system lets it.
class SoundLoad {
public:
    // Starts reading `path` at once.
    static std::shared_ptr<SoundLoad> start(const QString& path);

    const QString& path() const { return m_path; }
    // Waits up to `ms` for the read to end; true when it has.
    bool waitFor(int ms);
    bool isDone();
    // Once done: the sound, or null when the file gave none (and why).
    std::shared_ptr<const DecodedSound> sound();
    QString why();

    explicit SoundLoad(QString path) : m_path(std::move(path)) {}

private:
    void finish(std::shared_ptr<const DecodedSound> sound, QString why);

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::shared_ptr<const DecodedSound> m_sound;
    QString m_why;
};

} // namespace tocsinet
