#include "media/pulse_voice.h"

#include <QMetaObject>

#include <pulse/rtclock.h>

#include <algorithm>
#include <utility>

namespace tocsinet {
namespace {

pa_usec_t fromNow(int ms)
{
    return pa_rtclock_now() + pa_usec_t(ms) * PA_USEC_PER_MSEC;
}

// A buffer of `ms`, refilled in blocks of a third of it.
pa_buffer_attr bufferOf(int ms, const pa_sample_spec& spec)
{
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(ms) * PA_USEC_PER_MSEC, &spec));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(pa_usec_to_bytes(pa_usec_t(ms) * PA_USEC_PER_MSEC / 3, &spec));
    attr.fragsize = uint32_t(-1);
    return attr;
}

void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

// --- PulseOutput -------------------------------------------------------------

PulseOutput::PulseOutput() : m_loop(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_set_name(m_loop, "tocsinet-audio");
    // The loop thread is not running yet: no lock needed.
    connect();
    m_running = pa_threaded_mainloop_start(m_loop) == 0;
    if (!m_running)
        shutdown();
}

PulseOutput::~PulseOutput()
{
    shutdown();
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::shutdown()
{
    {
        Lock lock(*this);
        m_shut = true;
        for (PulseVoice* voice : m_voices)
            voice->closeStream();
        dropContext();
        if (m_retry) {
            pa_threaded_mainloop_get_api(m_loop)->time_free(m_retry);
            m_retry = nullptr;
        }
    }
    if (std::exchange(m_running, false))
        pa_threaded_mainloop_stop(m_loop);
}

void PulseOutput::connect()
{
    if (m_shut || m_context)
        return;
    m_ready = false;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Tocsinet");
    if (!m_context) {
        scheduleRetry();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseOutput::onContextState, this);
    // Starting a server is the session's business, and a voice retries often.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropContext();
        scheduleRetry();
    }
}

void PulseOutput::dropContext()
{
    m_ready = false;
    if (!m_context)
        return;
    pa_context* context = std::exchange(m_context, nullptr);
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

bool PulseOutput::anyWaiting() const
{
    return std::any_of(m_voices.begin(), m_voices.end(), [](const PulseVoice* voice) { return voice->wantsStream(); });
}

void PulseOutput::scheduleRetry()
{
    // Only while some voice has something to play: an idle engine without
    // a server does not wake up for nothing.
    if (m_shut || m_retry || !anyWaiting())
        return;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    struct timeval when;
    pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(kRetryMs) * PA_USEC_PER_MSEC);
    m_retry = api->time_new(api, &when, &PulseOutput::onRetry, this);
}

void PulseOutput::openWaitingStreams()
{
    if (!readyContext())
        return;
    for (PulseVoice* voice : m_voices) {
        if (voice->wantsStream())
            voice->openStream();
    }
}

void PulseOutput::onContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->m_ready = true;
        output->openWaitingStreams();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // The server went away (or never answered): the streams went with
        // it. Look again in a moment, with a fresh connection.
        for (PulseVoice* voice : output->m_voices)
            voice->closeStream();
        output->dropContext();
        output->scheduleRetry();
        break;
    default:
        break;
    }
}

void PulseOutput::onRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    api->time_free(event);
    output->m_retry = nullptr;
    for (PulseVoice* voice : output->m_voices)
        voice->dropIfOverdue();
    if (!output->m_context)
        output->connect();
    else
        output->openWaitingStreams();
}

// --- PulseVoice --------------------------------------------------------------

PulseVoice::PulseVoice(std::shared_ptr<PulseOutput> output) : m_output(std::move(output))
{
    PulseOutput::Lock lock(*m_output);
    m_output->m_voices.push_back(this);
}

PulseVoice::~PulseVoice()
{
    PulseOutput::Lock lock(*m_output);
    closeStream();
    auto& voices = m_output->m_voices;
    voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
}

bool PulseVoice::play(const QString& path, bool loop)
{
    std::shared_ptr<PcmSource> source = openSoundFile(path);
    if (!source) {
        stop();
        return false;
    }
    playSource(std::move(source), loop);
    return true;
}

void PulseVoice::playFallbackTone(bool loop)
{
    begin(loop, [loop](VoiceStream& stream) { stream.startTone(loop); });
}

void PulseVoice::playSource(std::shared_ptr<PcmSource> source, bool loop)
{
    begin(loop, [&source, loop](VoiceStream& stream) { stream.start(std::move(source), loop); });
}

void PulseVoice::begin(bool loop, const std::function<void(VoiceStream&)>& start)
{
    const quint64 generation = ++m_generation;
    m_playing = true;
    PulseOutput::Lock lock(*m_output);
    closeStream();
    m_streamGeneration = generation;
    start(m_stream);
    m_onceDeadline = loop ? 0 : fromNow(PulseOutput::kOnceWaitMs);
    if (m_output->readyContext())
        openStream();
    else if (!m_output->m_context)
        m_output->connect();
    // else the connection on its way opens the stream once it is ready.
}

void PulseVoice::stop()
{
    const quint64 generation = ++m_generation;
    m_playing = false;
    PulseOutput::Lock lock(*m_output);
    // Whatever the server still holds is dropped, then the stream removed.
    flush();
    closeStream();
    m_streamGeneration = generation;
    m_stream.clear();
    m_onceDeadline = 0;
}

void PulseVoice::setVolume(int hundredthsDb)
{
    PulseOutput::Lock lock(*m_output);
    m_stream.setVolume(hundredthsDb);
}

void PulseVoice::setMuted(bool muted)
{
    PulseOutput::Lock lock(*m_output);
    const bool changed = muted != m_stream.isMuted();
    m_stream.setMuted(muted);
    if (!changed)
        return;
    if (m_grown)
        setBuffer(muted ? PulseOutput::kMutedBufferMs : PulseOutput::kPlayingBufferMs);
    // What the server holds was written before the change.
    flush();
}

void PulseVoice::setToneWhenSilent(bool on)
{
    PulseOutput::Lock lock(*m_output);
    m_stream.setToneWhenSilent(on);
}

bool PulseVoice::isPlayingTone() const
{
    PulseOutput::Lock lock(*m_output);
    return m_playing && m_stream.playsTone();
}

void PulseVoice::setBuffer(int ms)
{
    if (!m_pa || pa_stream_get_state(m_pa) != PA_STREAM_READY)
        return;
    const pa_buffer_attr attr = bufferOf(ms, *pa_stream_get_sample_spec(m_pa));
    forget(pa_stream_set_buffer_attr(m_pa, &attr, nullptr, nullptr));
}

void PulseVoice::flush()
{
    // The end of a sound played once is left to play out.
    if (m_pa && !m_drain && pa_stream_get_state(m_pa) == PA_STREAM_READY)
        forget(pa_stream_flush(m_pa, nullptr, nullptr));
}

bool PulseVoice::dropIfOverdue()
{
    if (!m_onceDeadline || m_pa || pa_rtclock_now() < m_onceDeadline)
        return false;
    m_onceDeadline = 0;
    m_stream.clear();
    finishLater();
    return true;
}

void PulseVoice::finishLater()
{
    QMetaObject::invokeMethod(this, [this, g = m_streamGeneration] { onFinished(g); }, Qt::QueuedConnection);
}

void PulseVoice::openStream()
{
    pa_context* context = m_output->readyContext();
    if (!context || m_pa || !m_stream.hasSource() || m_stream.hasEnded() || dropIfOverdue())
        return;
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = uint32_t(m_stream.sampleRate());
    spec.channels = uint8_t(m_stream.channels());
    m_pa = pa_stream_new(context, "Tocsinet", &spec, nullptr);
    if (!m_pa) {
        m_output->scheduleRetry();
        return;
    }
    pa_stream_set_state_callback(m_pa, &PulseVoice::onStreamState, this);
    pa_stream_set_write_callback(m_pa, &PulseVoice::onWrite, this);

    // A small buffer first: the first block starts playing at once. It
    // grows once the stream has played for a while (onGrow).
    const pa_buffer_attr attr = bufferOf(PulseOutput::kStartBufferMs, spec);
    const auto flags = PA_STREAM_ADJUST_LATENCY;
    if (pa_stream_connect_playback(m_pa, nullptr, &attr, flags, nullptr, nullptr) < 0) {
        closeStream();
        m_output->scheduleRetry();
    }
}

void PulseVoice::closeStream()
{
    if (m_drain) {
        pa_operation_cancel(m_drain);
        pa_operation_unref(std::exchange(m_drain, nullptr));
    }
    if (m_grow) {
        pa_threaded_mainloop_get_api(m_output->m_loop)->time_free(std::exchange(m_grow, nullptr));
    }
    m_grown = false;
    if (!m_pa)
        return;
    pa_stream* stream = std::exchange(m_pa, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    // Removes it from the server at once, whatever it still held.
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

void PulseVoice::fill(size_t bytes)
{
    const size_t frame = size_t(m_stream.bytesPerFrame());
    while (bytes >= frame && !m_drain) {
        void* data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(m_pa, &data, &size) < 0 || !data)
            return;
        size -= size % frame;
        const qint64 got = size > 0 ? m_stream.read(static_cast<char*>(data), qint64(size)) : 0;
        if (got <= 0) {
            pa_stream_cancel_write(m_pa);
            break;
        }
        if (pa_stream_write(m_pa, data, size_t(got), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= size_t(got);
    }
    if (m_stream.hasEnded() && !m_drain) {
        // A sound played once was read to its end: it ends when the server
        // has played what it holds.
        m_drain = pa_stream_drain(m_pa, &PulseVoice::onDrained, this);
    }
}

void PulseVoice::onStreamState(pa_stream* stream, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (stream != voice->m_pa)
        return;
    if (state == PA_STREAM_READY) {
        // Playing: a sound played once is no longer waited for, and the
        // buffer grows in a moment.
        voice->m_onceDeadline = 0;
        if (!voice->m_grow)
            voice->m_grow = pa_context_rttime_new(pa_stream_get_context(stream), fromNow(PulseOutput::kGrowAfterMs),
                                                  &PulseVoice::onGrow, voice);
        return;
    }
    if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED)
        return;
    const bool ending = voice->m_drain != nullptr;
    voice->closeStream();
    if (ending) {
        // Its last samples went with the server; the sound has ended all
        // the same.
        voice->finishLater();
    } else {
        // The position stays where it got to until a stream opens again.
        voice->m_output->scheduleRetry();
    }
}

void PulseVoice::onWrite(pa_stream* stream, size_t bytes, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    if (stream == voice->m_pa)
        voice->fill(bytes);
}

void PulseVoice::onDrained(pa_stream* stream, int success, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    if (stream != voice->m_pa || !voice->m_drain)
        return;
    if (!success)
        return; // the stream failed: its state callback takes over
    pa_operation_unref(std::exchange(voice->m_drain, nullptr));
    voice->closeStream();
    voice->finishLater();
}

void PulseVoice::onGrow(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    api->time_free(event);
    voice->m_grow = nullptr;
    voice->m_grown = true;
    voice->setBuffer(voice->m_stream.isMuted() ? PulseOutput::kMutedBufferMs : PulseOutput::kPlayingBufferMs);
}

void PulseVoice::onFinished(quint64 generation)
{
    if (generation != m_generation || !m_playing)
        return;
    m_playing = false;
    emit finished();
}

} // namespace tocsinet
