#pragma once

#include "media/audio_engine.h"
#include "media/echo_stream.h"
#include "media/sink_table.h"
#include "media/sound_load.h"
#include "media/voice_stream.h"

#include <QTimer>

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <vector>

namespace tocsinet {

class PulseVoice;

// The engine's link to the sound server: a libpulse threaded main loop (the
// audio thread) and one connection. A connection that fails or is lost is
// dropped and, while a voice has something to play, a fresh one is tried
// every kRetryMs for as long as the engine lives, so a server that comes
// back late (or only after the program started) is used as soon as it
// answers. It never starts a server itself (no autospawn), and a server that
// accepts the connection but never answers is waited on, not retried.
//
// The main loop's lock guards everything the audio thread shares with the
// voices: their streams and the VoiceStream each one reads.
class PulseOutput {
public:
    static constexpr int kRetryMs = 250;
    // The server-side buffer of a stream. Every stream starts with a small
    // one, so that its first sound comes at once; a stream still playing
    // after kGrowAfterMs takes a larger one, so that neither the sound
    // server nor the audio thread wakes a hundred times a second for as long
    // as an alarm rings (which can be hours); a muted stream, which only
    // writes zeros, a larger one still. Mute, unmute and stop flush what the
    // server holds, so they are heard at once whatever the buffer; a change
    // of volume is heard within the buffer.
    static constexpr int kStartBufferMs = 30;
    static constexpr int kGrowAfterMs = 1000;
    static constexpr int kPlayingBufferMs = 500;
    static constexpr int kMutedBufferMs = 2000;
    // A sound played once that cannot start within this long (no sound
    // server) is dropped rather than played when a server comes much later.
    static constexpr int kOnceWaitMs = 1000;

    PulseOutput();
    // Calls shutdown().
    ~PulseOutput();
    // Closes every stream and the connection and ends the audio thread;
    // voices left over stay silent from then on. What a ring changed on the
    // outputs is put back first (waited for up to kPutBackWaitMs).
    void shutdown();
    static constexpr int kPutBackWaitMs = 500;

    // The outputs and what the alarm does to them (see SinkTable); these
    // take the lock themselves.
    bool noteArmed();
    std::vector<Output> outputs();
    void raiseForRing();
    void putBackAfterRing();

    class Lock {
    public:
        explicit Lock(PulseOutput& output) : m_loop(output.m_loop) { pa_threaded_mainloop_lock(m_loop); }
        ~Lock() { pa_threaded_mainloop_unlock(m_loop); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };

private:
    friend class PulseVoice;

    // All of these run with the lock held.
    void connect();
    void dropContext();
    bool anyWaiting() const;
    void scheduleRetry();
    void openWaitingStreams();
    pa_context* readyContext() const { return m_ready && !m_shut ? m_context : nullptr; }

    static void onContextState(pa_context* context, void* self);
    static void onRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);

    pa_threaded_mainloop* m_loop;
    pa_context* m_context = nullptr;
    pa_time_event* m_retry = nullptr;
    bool m_ready = false;
    bool m_shut = false;
    bool m_running = false;
    std::vector<PulseVoice*> m_voices;
    SinkTable m_sinks;
};

// One voice: its VoiceStream written into a playback stream of the sound
// server opened at the sound's own rate and channel count (the server
// resamples). The calls from the user interface thread take the audio
// thread's lock only for as long as it takes to change the state; nothing
// here waits for the sound server. While the server is away the position
// stays where it got to, and playing goes on from there when a stream opens
// again; what the server held when it went (at most the buffer) is not
// played again. A sound played once that cannot start within kOnceWaitMs is
// dropped and ends.
//
// Files are read whole into memory on threads of their own (SoundLoad), so
// neither the interface thread nor the audio thread ever waits on a file: a
// play waits up to kReadWaitMs for its file, then goes on without it (with
// the built-in tone, when told to go on with it) and starts the sound when
// the file has been read. A prepared path plays at once.
//
// A voice told to ring on every ring output plays what it plays from a file
// or the tone on the default output and, where ringOutputs() says so, on
// the laptop's own speakers as well (EchoStream), following the outputs as
// they come and go.
class PulseVoice final : public AudioVoice {
    Q_OBJECT
public:
    explicit PulseVoice(std::shared_ptr<PulseOutput> output);
    ~PulseVoice() override;

    static constexpr int kReadWaitMs = 50;
    // How often a file still being read is looked at.
    static constexpr int kReadPollMs = 50;

    bool play(const QString& path, bool loop) override;
    void prepare(const QString& path) override;
    void playFallbackTone(bool loop) override;
    void stop() override;
    void setVolume(int hundredthsDb) override;
    void setMuted(bool muted) override;
    void setToneWhenSilent(bool on) override;
    void setOnEveryRingOutput(bool on) override;
    bool isPlaying() const override { return m_playing; }
    bool isPlayingTone() const override;

    // Plays any source, as play() does with a file (on the default output
    // only).
    void playSource(std::shared_ptr<PcmSource> source, bool loop);

private:
    friend class PulseOutput;
    using Copier = std::function<std::unique_ptr<PcmSource>()>;

    // In the user interface thread: replaces what plays by what `start`
    // puts into the voice's stream; `copy` makes what its echoes play.
    void begin(bool loop, const std::function<void(VoiceStream&)>& start, Copier copy = {});

    // With the lock held.
    bool wantsStream() const { return m_stream.hasSource() && !m_stream.hasEnded() && !m_pa; }
    void openStream();
    void closeStream();
    void fill(size_t bytes);
    // The buffer for the stream's state (see PulseOutput).
    void setBuffer(int ms);
    // Drops what the server holds, so that what is written next is heard next.
    void flush();
    // Echoes on the ring outputs beside the default one, as the outputs
    // are now; none when not ringing everywhere or nothing plays.
    void syncEchoes();
    // A sound played once that waited too long for its first stream is
    // dropped.
    bool dropIfOverdue();
    void finishLater();

    static void onStreamState(pa_stream* stream, void* self);
    static void onWrite(pa_stream* stream, size_t bytes, void* self);
    static void onDrained(pa_stream* stream, int success, void* self);
    static void onGrow(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);

    // In the user interface thread.
    void onFinished(quint64 generation);
    bool playLoaded(SoundLoad& load, bool loop);
    void checkPending();

    std::shared_ptr<PulseOutput> m_output;
    // Guarded by the lock.
    VoiceStream m_stream;
    pa_stream* m_pa = nullptr;
    pa_operation* m_drain = nullptr;
    pa_time_event* m_grow = nullptr;
    bool m_grown = false;
    // When a sound played once that has no stream is given up (0: none).
    pa_usec_t m_onceDeadline = 0;
    quint64 m_streamGeneration = 0;
    // The output the stream is bound to; empty: the server's default.
    std::string m_device;
    bool m_everywhere = false;
    Copier m_copy;
    bool m_copyLoops = false;
    std::vector<std::unique_ptr<EchoStream>> m_echoes;
    // The user interface thread's own.
    quint64 m_generation = 0;
    bool m_playing = false;
    bool m_toneWhenSilent = false;
    std::shared_ptr<SoundLoad> m_prepared;
    // A play whose file is still being read, and the play it belongs to.
    std::shared_ptr<SoundLoad> m_pending;
    bool m_pendingLoop = false;
    quint64 m_pendingGeneration = 0;
    QTimer m_pendingPoll;
};

} // namespace tocsinet
