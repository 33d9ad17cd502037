#pragma once

#include "media/audio_engine.h"

#include <memory>

namespace tocsinet {

class AudioThread;
class SinkVoice;

// The real audio engine: sounds decoded by libsndfile and streamed from disk
// into a pull-mode QAudioSink opened at the sound's own rate (the sound
// server resamples). Every voice's sink runs in one audio thread of the
// engine, so a busy user interface cannot starve the sound.
//
// Without a sound server the voices stay silent; a voice whose server goes
// away keeps trying and, once a server answers again, goes on where it got to.
class SndfileAudioEngine final : public AudioEngine {
public:
    SndfileAudioEngine();
    ~SndfileAudioEngine() override;

    std::unique_ptr<AudioVoice> createVoice() override;
    // A 150 ms tone of 880 Hz on a voice of its own.
    void beep() override;

private:
    std::shared_ptr<AudioThread> m_thread;
    std::unique_ptr<SinkVoice> m_beep;
};

} // namespace tocsinet
