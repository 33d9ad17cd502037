#pragma once

#include "media/audio_engine.h"

#include <memory>

namespace tocsinet {

class AudioThread;
class SinkVoice;

// The real audio engine: sounds decoded by libsndfile and streamed from disk
// into a pull-mode QAudioSink opened at the sound's own rate (the sound
// server resamples). Every voice's sink runs in one audio thread of the
// engine, so a busy user interface cannot starve the sound. The engine must
// outlive nothing: when it ends, every sink is closed and voices left over
// stay silent.
//
// Without a sound server the voices stay silent; a voice whose server goes
// away keeps trying and, once a server answers again, goes on where it got to,
// muted if it was. Qt 6.4 itself reconnects to PulseAudio only once, 3 s after
// the connection was lost: a server back by then is used, one that comes
// later (or only after the program started without one) is not.
class SndfileAudioEngine final : public AudioEngine {
public:
    SndfileAudioEngine();
    ~SndfileAudioEngine() override;

    std::unique_ptr<AudioVoice> createVoice() override;
    // A 150 ms tone of 880 Hz on a voice of its own; while it sounds,
    // further beeps are not started.
    void beep() override;

private:
    std::unique_ptr<AudioThread> m_thread;
    std::unique_ptr<SinkVoice> m_beep;
};

} // namespace tocsinet
