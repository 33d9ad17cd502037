#pragma once

#include "media/pcm_source.h"
#include "media/voice_stream.h"

#include <pulse/pulseaudio.h>

#include <memory>
#include <string>

namespace tocsinet {

// A second voice of a ring on one named output of the sound server (the
// laptop's own speakers beside a headset that is the default): its own
// playback stream and its own VoiceStream over a copy of what the voice
// plays, at the voice's volume and mute. It ends when its output goes; the
// voice decides where echoes play (PulseVoice::syncEchoes). Every call runs
// with the audio thread's lock held.
class EchoStream {
public:
    explicit EchoStream(std::string sink) : m_sink(std::move(sink)) {}
    ~EchoStream() { close(); }
    EchoStream(const EchoStream&) = delete;
    EchoStream& operator=(const EchoStream&) = delete;

    const std::string& sink() const { return m_sink; }
    bool isOpen() const { return m_pa != nullptr; }

    void start(pa_context* context, std::unique_ptr<PcmSource> source, bool loop, int hundredthsDb, bool muted);
    void setVolume(int hundredthsDb) { m_stream.setVolume(hundredthsDb); }
    void setMuted(bool muted);
    void close();

    // The buffer the server keeps: a ring needs no quick start here.
    static constexpr int kBufferMs = 200;

private:
    static void onWrite(pa_stream* stream, size_t bytes, void* self);
    static void onState(pa_stream* stream, void* self);

    std::string m_sink;
    pa_stream* m_pa = nullptr;
    VoiceStream m_stream;
};

} // namespace tocsinet
