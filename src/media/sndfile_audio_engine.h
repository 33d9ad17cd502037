#pragma once

#include "media/audio_engine.h"
#include "media/output_choice.h"

#include <memory>

namespace tocsinet {

class PulseOutput;
class PulseVoice;

// The real audio engine: sounds decoded by libsndfile and streamed from disk
// into playback streams of the sound server, our own PulseAudio client on
// libpulse (PipeWire answers it too), each stream opened at the sound's own
// rate (the server resamples). Every voice is fed from one audio thread of
// the engine, so a busy user interface cannot starve the sound. The engine
// must outlive nothing: when it ends, every stream is closed and voices left
// over stay silent.
//
// Without a sound server the voices stay silent; a voice whose server goes
// away keeps its position and, once a server answers again (however late,
// even one that was absent when the program started), goes on where it got
// to within a fraction of a second, muted if it was.
//
// Not Qt Multimedia's QAudioSink: Qt 6.4's PulseAudio backend reconnects to a
// restarted server only once, 3 s after the loss, and never to a server that
// was absent at start, so an alarm after a slow sound-server restart would
// ring silently.
class SndfileAudioEngine final : public AudioEngine {
public:
    SndfileAudioEngine();
    ~SndfileAudioEngine() override;

    std::unique_ptr<AudioVoice> createVoice() override;
    // A 150 ms tone of 880 Hz on a voice of its own; while it sounds,
    // further beeps are not started.
    void beep() override;
    bool noteArmed() override;
    // The server's outputs as the engine knows them now.
    std::vector<Output> outputs() const;
    void raiseForRing() override;
    void putBackAfterRing() override;

private:
    std::shared_ptr<PulseOutput> m_output;
    std::unique_ptr<PulseVoice> m_beep;
};

} // namespace tocsinet
