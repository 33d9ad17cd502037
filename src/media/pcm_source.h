#pragma once

#include <QString>

#include <memory>

namespace tocsinet {

// A sound as a stream of float frames (one or two interleaved channels, full
// scale +-1), read from its start to its end.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int sampleRate() const = 0;
    // 1 (mono) or 2 (left, right).
    virtual int channels() const = 0;
    // The length in frames.
    virtual qint64 frames() const = 0;
    // Fills `out` with up to `frames` frames and returns how many it wrote;
    // fewer than asked only at the end of the sound (or where a damaged file
    // stops decoding), 0 once the end is reached.
    virtual qint64 read(float* out, qint64 frames) = 0;
    // Goes back to the first frame. False when the source cannot.
    virtual bool rewind() = 0;
};

// Opens a sound file of any format libsndfile reads, decoded a block at a
// time as it is read (the voices play sounds read whole beforehand:
// sound_load.h). Files with more than two
// channels are mixed down to stereo. Null when the path is no regular file,
// cannot be opened or decoded, or holds no frames; `why` then says what was
// wrong, for diagnostics.
std::unique_ptr<PcmSource> openSoundFile(const QString& path, QString* why = nullptr);

// The built-in alarm tone, played by the alarm player in place of a sound it
// cannot play: one second of urgent double beeps that loops seamlessly, made
// at any rate and channel count (the same on every channel), so that it can
// take over a stream open for another sound.
std::unique_ptr<PcmSource> alarmTone(int rate = 48000, int channels = 1);

// The short tone of the system beep.
std::unique_ptr<PcmSource> beepTone();

} // namespace tocsinet
