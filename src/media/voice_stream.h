#pragma once

#include "media/pcm_source.h"

#include <QIODevice>

#include <memory>
#include <vector>

namespace tocsinet {

// The samples of one voice, as the device its output stream reads: 32-bit
// float frames at the source's rate and channel count. It decodes its source
// a block at a time, joins a looping sound's end to its start with no gap and
// no extra sample, applies the volume as a gain of 10^(v/2000) and writes
// zeros while muted, the position moving on all the same. Changes of volume
// and mute glide over a few milliseconds so that they do not click. A
// looping stream told to may go on with the built-in alarm tone, at its own
// rate and channels, when its sound stops yielding samples.
class VoiceStream : public QIODevice {
    Q_OBJECT
public:
    explicit VoiceStream(QObject* parent = nullptr);

    // Plays `source` from its beginning, replacing what played.
    void start(std::shared_ptr<PcmSource> source, bool loop);
    // Plays the built-in alarm tone.
    void startTone(bool loop);
    // Drops the source: nothing is left to play.
    void clear();

    // When on, a looping sound that stops yielding samples (its file
    // emptied, cut short, rewritten or gone while it loops) is followed by
    // the built-in alarm tone, in the same block, instead of ending.
    void setToneWhenSilent(bool on) { m_toneWhenSilent = on; }
    // What plays is the built-in alarm tone.
    bool playsTone() const { return m_tone && !m_ended; }

    void setVolume(int hundredthsDb);
    int volume() const { return m_volume; }
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    bool hasSource() const { return m_source != nullptr; }
    int sampleRate() const;
    int channels() const;
    int bytesPerFrame() const { return channels() * int(sizeof(float)); }
    // Frames handed out since start(), looping and muted ones included.
    qint64 position() const { return m_position; }
    // A sound that plays once has been read to its end.
    bool hasEnded() const { return m_ended; }

    static double gainFor(int hundredthsDb);
    // Frames over which volume and mute changes glide.
    static constexpr int kGlideFrames = 240;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void retarget();
    qint64 decode(float* out, qint64 frames);

    std::shared_ptr<PcmSource> m_source;
    bool m_loop = false;
    bool m_ended = false;
    bool m_toneWhenSilent = false;
    bool m_tone = false;
    qint64 m_position = 0;
    int m_volume = 0;
    bool m_muted = false;
    float m_gain = 1.0f;   // applied now
    float m_target = 1.0f; // where a glide goes
    float m_step = 0.0f;
    int m_glideLeft = 0;
    std::vector<float> m_block;
};

} // namespace tocsinet
