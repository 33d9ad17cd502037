/*
 * Runs one extra playback stream on a named output. start() closes what played, primes its own
 * VoiceStream, then opens and connects a stream whose write callback fills it from that
 * VoiceStream. The state callback closes it when the stream fails or ends, and close() detaches
 * the stream from m_pa before dropping it, so callbacks for an old stream do nothing.
 */
#include "media/echo_stream.h"

#include "media/sound_log.h"
#include "media/stream_writing.h"

#include <utility>

namespace tocsinet {

void EchoStream::start(pa_context* context, std::unique_ptr<PcmSource> source, bool loop, int hundredthsDb,
                       bool muted)
{
    close();
    m_stream.start(std::move(source), loop);
    m_stream.setVolume(hundredthsDb);
    m_stream.setMuted(muted);
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = uint32_t(m_stream.sampleRate());
    spec.channels = uint8_t(m_stream.channels());
    m_pa = pa_stream_new(context, "Tocsinet alarm", &spec, nullptr);
    if (!m_pa)
        return;
    pa_stream_set_state_callback(m_pa, &EchoStream::onState, this);
    pa_stream_set_write_callback(m_pa, &EchoStream::onWrite, this);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    // The target buffer holds kBufferMs of audio: at 48000 Hz stereo float, 48000 × 2 × 4 × 0.2 =
    // 76800 bytes, and the server asks for more once a third of that, 25600 bytes, is free.
    attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(kBufferMs) * PA_USEC_PER_MSEC, &spec));
    attr.prebuf = uint32_t(-1);
    attr.minreq = attr.tlength / 3;
    attr.fragsize = uint32_t(-1);
    // Bound to its output: the server must neither move it to another one
    // nor keep it when the output goes.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_playback(m_pa, m_sink.c_str(), &attr, flags, nullptr, nullptr) < 0) {
        qCWarning(lcSound) << "the ring cannot play on" << m_sink.c_str() << "as well";
        close();
        return;
    }
    qCInfo(lcSound) << "the ring plays on" << m_sink.c_str() << "as well";
}

void EchoStream::setMuted(bool muted)
{
    const bool changed = muted != m_stream.isMuted();
    m_stream.setMuted(muted);
    // Queued audio is dropped only on a real change on a ready stream, so the new mute is heard at
    // once rather than after what was already buffered.
    if (changed && m_pa && pa_stream_get_state(m_pa) == PA_STREAM_READY) {
        if (pa_operation* flush = pa_stream_flush(m_pa, nullptr, nullptr))
            pa_operation_unref(flush);
    }
}

void EchoStream::close()
{
    m_stream.clear();
    if (!m_pa)
        return;
    dropStream(std::exchange(m_pa, nullptr));
}

void EchoStream::onState(pa_stream* stream, void* self)
{
    auto* echo = static_cast<EchoStream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (stream == echo->m_pa && (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)) {
        qCInfo(lcSound) << "the output" << echo->m_sink.c_str() << "went; the ring goes on where it remains";
        echo->close();
    }
}

void EchoStream::onWrite(pa_stream* stream, size_t bytes, void* self)
{
    auto* echo = static_cast<EchoStream*>(self);
    if (stream == echo->m_pa)
        writeSamples(stream, echo->m_stream, bytes);
}

} // namespace tocsinet
