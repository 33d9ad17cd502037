/*
 * Links the program's voices to the sound server through a libpulse threaded main loop, whose
 * thread runs every stream, context and timer callback here with the loop's lock held. PulseOutput
 * owns that loop, one context and at most one retry timer, and keeps the list of live voices. Each
 * PulseVoice changes its VoiceStream under the lock from the user interface thread and opens a
 * playback stream once the context is ready; the audio thread then feeds it through onWrite and
 * fill, drains it at the end, and grows its buffer after a second. A lost or failed context closes
 * every stream and schedules a reconnect. An ended sound reaches the interface thread as a queued
 * call tagged with its play's generation, so an end left over from an earlier play is ignored.
 */
#include "media/pulse_voice.h"

#include "media/sound_log.h"
#include "media/stream_writing.h"

#include <QMetaObject>

#include <pulse/rtclock.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace tocsinet {
namespace {

// An absolute time on libpulse's monotonic clock, in microseconds, for rttime events and for
// comparing with pa_rtclock_now(); 1000 ms adds 1,000,000 us.
pa_usec_t fromNow(int ms)
{
    return pa_rtclock_now() + pa_usec_t(ms) * PA_USEC_PER_MSEC;
}

// A buffer of `ms`, refilled in blocks of a third of it.
pa_buffer_attr bufferOf(int ms, const pa_sample_spec& spec)
{
    // tlength is the fill the server aims for and minreq the least it asks for; -1 leaves the rest
    // to the server. For 30 ms of 48000 Hz stereo float: 1440 frames of 8 bytes, so tlength 11520
    // bytes and minreq 3840.
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(ms) * PA_USEC_PER_MSEC, &spec));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(pa_usec_to_bytes(pa_usec_t(ms) * PA_USEC_PER_MSEC / 3, &spec));
    attr.fragsize = uint32_t(-1);
    return attr;
}

// For operations whose outcome nobody waits for: the reference is released at once, and a null
// from a call that failed is skipped.
void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

Q_LOGGING_CATEGORY(lcSound, "tocsinet.sound", QtInfoMsg)

// --- PulseOutput -------------------------------------------------------------

PulseOutput::PulseOutput() : m_loop(pa_threaded_mainloop_new())
{
    // Runs in a SinkTable callback, on the audio thread with the lock held: every voice rebuilds
    // its echoes for the outputs as they now are.
    m_sinks.changed = [this] {
        for (PulseVoice* voice : m_voices)
            voice->syncEchoes();
    };
    // Not every server moves or ends the streams of an output that goes
    // (PipeWire may leave them playing into nothing while it chooses a new
    // default): a stream on it opens again, where it got to, on the output
    // a ring would choose among those that remain.
    m_sinks.removed = [this](uint32_t index) {
        // With no ring output left the device is empty, which openStream turns into the server's
        // default.
        const std::vector<std::string> remaining = ringOutputs(m_sinks.outputs(), m_sinks.defaultName());
        for (PulseVoice* voice : m_voices) {
            if (voice->m_pa && pa_stream_get_device_index(voice->m_pa) == index) {
                voice->m_device = remaining.empty() ? std::string() : remaining.front();
                // Only the pa_stream is replaced; the VoiceStream keeps its position, so playing
                // goes on from where it got to.
                voice->closeStream();
                voice->openStream();
                qCInfo(lcSound) << "an output went while a sound played on it; it goes on on"
                                << (voice->m_device.empty() ? "the default output" : voice->m_device.c_str());
            }
        }
    };
    pa_threaded_mainloop_set_name(m_loop, "tocsinet-audio");
    // The loop thread is not running yet: no lock needed.
    connect();
    // If the thread does not start, shutdown() closes the context connect() made; m_running stays
    // false, so the loop is never stopped.
    m_running = pa_threaded_mainloop_start(m_loop) == 0;
    if (!m_running)
        shutdown();
}

PulseOutput::~PulseOutput()
{
    // The loop must be stopped by shutdown() before it can be freed.
    shutdown();
    pa_threaded_mainloop_free(m_loop);
}

bool PulseOutput::noteArmed()
{
    Lock lock(*this);
    return m_sinks.noteArmed();
}

std::vector<Output> PulseOutput::outputs()
{
    Lock lock(*this);
    return m_sinks.outputs();
}

void PulseOutput::raiseForRing()
{
    Lock lock(*this);
    m_sinks.raiseForRing();
}

void PulseOutput::putBackAfterRing()
{
    Lock lock(*this);
    m_sinks.putBack();
}

void PulseOutput::shutdown()
{
    {
        Lock lock(*this);
        // Outputs are put back only over a live connection. Each round lets go of the lock for 10
        // ms so the audio thread can handle the replies that lower pending(); 500 ms allows 50
        // rounds.
        if (!m_shut && m_running && readyContext()) {
            m_sinks.putBack();
            // The audio thread answers while the lock is let go.
            for (int waited = 0; m_sinks.pending() > 0 && waited < kPutBackWaitMs; waited += 10) {
                pa_threaded_mainloop_unlock(m_loop);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                pa_threaded_mainloop_lock(m_loop);
            }
        }
        // Set before anything is closed: readyContext() then returns null and connect() and
        // scheduleRetry() do nothing from here on.
        m_shut = true;
        for (PulseVoice* voice : m_voices) {
            voice->m_echoes.clear();
            voice->closeStream();
        }
        dropContext();
        if (m_retry) {
            // Freed so that onRetry cannot fire after shutdown.
            pa_threaded_mainloop_get_api(m_loop)->time_free(m_retry);
            m_retry = nullptr;
        }
    }
    // The exchange makes the stop happen once, and outside the locked block.
    if (std::exchange(m_running, false))
        pa_threaded_mainloop_stop(m_loop);
}

void PulseOutput::connect()
{
    // Only one connection at a time: none after shutdown, and none while one is connecting or
    // ready.
    if (m_shut || m_context)
        return;
    // Stays false until onContextState sees PA_CONTEXT_READY.
    m_ready = false;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Tocsinet");
    // A context that cannot be made is retried like a failed connection.
    if (!m_context) {
        scheduleRetry();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseOutput::onContextState, this);
    // Starting a server is the session's business, and a voice retries often.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        // A connection refused at once is dropped so that the next connect() starts afresh.
        dropContext();
        scheduleRetry();
    }
}

// The table forgets its outputs first. The state callback is removed before disconnecting, so that
// disconnecting does not call onContextState again.
void PulseOutput::dropContext()
{
    m_ready = false;
    if (!m_context)
        return;
    m_sinks.detach();
    pa_context* context = std::exchange(m_context, nullptr);
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

// True when a voice has a sound that has not ended but no stream to play it on.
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
    // The timer fires kRetryMs (250 ms) from now; a non-null m_retry keeps it to one timer at a
    // time.
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    struct timeval when;
    pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(kRetryMs) * PA_USEC_PER_MSEC);
    m_retry = api->time_new(api, &when, &PulseOutput::onRetry, this);
}

// Does nothing until the context is ready; then each voice that wants a stream opens one.
void PulseOutput::openWaitingStreams()
{
    if (!readyContext())
        return;
    for (PulseVoice* voice : m_voices) {
        if (voice->wantsStream())
            voice->openStream();
    }
}

// Runs on the audio thread with the lock held.
void PulseOutput::onContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->m_ready = true;
        // Reading the outputs starts before the streams open.
        output->m_sinks.attach(context);
        output->openWaitingStreams();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // The server went away (or never answered): the streams went with
        // it. Look again in a moment, with a fresh connection.
        for (PulseVoice* voice : output->m_voices)
            voice->closeStream();
        // The streams belonged to the context, so they are closed before it is dropped.
        output->dropContext();
        output->scheduleRetry();
        break;
    default:
        break;
    }
}

// The one-shot timer frees itself and clears m_retry first, so that what follows can schedule
// another.
void PulseOutput::onRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    api->time_free(event);
    output->m_retry = nullptr;
    // A sound played once that waited too long is dropped before any reconnect could start it
    // late.
    for (PulseVoice* voice : output->m_voices)
        voice->dropIfOverdue();
    // With no context, a fresh connection; with one still connecting this opens nothing until it
    // is ready.
    if (!output->m_context)
        output->connect();
    else
        output->openWaitingStreams();
}

// --- PulseVoice --------------------------------------------------------------

PulseVoice::PulseVoice(std::shared_ptr<PulseOutput> output) : m_output(std::move(output))
{
    // A file still being read is looked at every kReadPollMs (50 ms), on the interface thread.
    m_pendingPoll.setInterval(kReadPollMs);
    QObject::connect(&m_pendingPoll, &QTimer::timeout, this, &PulseVoice::checkPending);
    // Registered under the lock, because the audio thread walks m_voices.
    PulseOutput::Lock lock(*m_output);
    m_output->m_voices.push_back(this);
}

PulseVoice::~PulseVoice()
{
    // Echoes and stream close and the voice leaves the list under the lock, so the audio thread's
    // walks over m_voices no longer reach it.
    PulseOutput::Lock lock(*m_output);
    m_echoes.clear();
    closeStream();
    auto& voices = m_output->m_voices;
    voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
}

bool PulseVoice::play(const QString& path, bool loop)
{
    // A prepared load of the same path is used; any other path starts a read of its own.
    std::shared_ptr<SoundLoad> load =
        m_prepared && m_prepared->path() == path ? m_prepared : SoundLoad::start(path);
    if (load->waitFor(kReadWaitMs))
        return playLoaded(*load, loop);
    qCWarning(lcSound) << "the sound" << path << "is still being read; it plays once read"
                       << (m_toneWhenSilent ? "(the built-in tone meanwhile)" : "");
    if (m_toneWhenSilent)
        playFallbackTone(loop);
    else
        stop();
    // The voice counts as playing even while silent. The generation recorded is the one after the
    // tone or stop, so a later play or stop makes checkPending drop this load.
    m_playing = true;
    m_pending = std::move(load);
    m_pendingLoop = loop;
    m_pendingGeneration = m_generation;
    m_pendingPoll.start();
    return true;
}

void PulseVoice::prepare(const QString& path)
{
    // A read of the same file still under way (a slow or hung share) is
    // waited for rather than joined by another.
    if (m_prepared && m_prepared->path() == path && !m_prepared->isDone())
        return;
    // A new read replaces the prepared one; other holders of the old load keep it.
    m_prepared = SoundLoad::start(path);
}

bool PulseVoice::playLoaded(SoundLoad& load, bool loop)
{
    // A null sound means the read failed: it is logged, the voice stops, and false is returned.
    std::shared_ptr<const DecodedSound> sound = load.sound();
    if (!sound) {
        qCWarning(lcSound) << "the sound" << load.path() << "cannot be played:" << load.why();
        stop();
        return false;
    }
    // The seconds shown are whole: 480000 frames at 48000 Hz show as 10.
    if (sound->cut)
        qCInfo(lcSound) << "the sound" << load.path() << "is longer than the memory kept for it; its first"
                        << sound->frames() / sound->rate << "seconds play";
    // The source is taken by reference and moved into the stream inside begin(). The copier holds
    // the decoded sound, so each echo gets a source of its own from the same data, from its start.
    std::shared_ptr<PcmSource> source = playFrom(sound);
    begin(loop, [&source, loop](VoiceStream& stream) { stream.start(std::move(source), loop); },
          [sound] { return playFrom(sound); });
    return true;
}

void PulseVoice::checkPending()
{
    // Another generation means a later play, tone or stop replaced this one; the load is dropped
    // and polling ends.
    if (!m_pending || m_generation != m_pendingGeneration) {
        m_pending.reset();
        m_pendingPoll.stop();
        return;
    }
    if (!m_pending->isDone())
        return;
    m_pendingPoll.stop();
    std::shared_ptr<SoundLoad> load = std::exchange(m_pending, nullptr);
    if (m_toneWhenSilent && !load->sound()) {
        // The tone that stood in goes on.
        qCWarning(lcSound) << "the sound" << load->path() << "cannot be played:" << load->why();
        return;
    }
    // play() already returned true, so a file that fails now is reported as finished.
    if (!playLoaded(*load, m_pendingLoop))
        emit finished();
}

void PulseVoice::playFallbackTone(bool loop)
{
    // Each echo gets its own alarmTone() at its default rate and channel count.
    begin(loop, [loop](VoiceStream& stream) { stream.startTone(loop); }, [] { return alarmTone(); });
}

void PulseVoice::playSource(std::shared_ptr<PcmSource> source, bool loop)
{
    // No copier is given, so syncEchoes wants no echoes: the default output only.
    begin(loop, [&source, loop](VoiceStream& stream) { stream.start(std::move(source), loop); });
}

void PulseVoice::begin(bool loop, const std::function<void(VoiceStream&)>& start, Copier copy)
{
    // Raised first, so a queued end of the sound replaced here carries an older generation and is
    // ignored by onFinished.
    const quint64 generation = ++m_generation;
    m_playing = true;
    PulseOutput::Lock lock(*m_output);
    // The old stream is closed before start() replaces what the VoiceStream holds, so the new
    // sound is never written into it.
    closeStream();
    // Which play the stream belongs to, passed along by finishLater.
    m_streamGeneration = generation;
    start(m_stream);
    // A looping sound has no deadline; a sound played once must get a stream within kOnceWaitMs
    // (1000 ms).
    m_onceDeadline = loop ? 0 : fromNow(PulseOutput::kOnceWaitMs);
    m_copy = std::move(copy);
    m_copyLoops = loop;
    // A new sound goes to the server's default even if the last one was moved off an output that
    // went.
    m_device.clear();
    // The echoes are rebuilt from nothing for the new copier.
    m_echoes.clear();
    syncEchoes();
    if (m_output->readyContext())
        openStream();
    else if (!m_output->m_context)
        m_output->connect();
    // else the connection on its way opens the stream once it is ready.
}

void PulseVoice::stop()
{
    // Cancels any pending load and any queued end of what played.
    const quint64 generation = ++m_generation;
    m_playing = false;
    PulseOutput::Lock lock(*m_output);
    // Whatever the server still holds is dropped, then the stream removed.
    flush();
    closeStream();
    m_streamGeneration = generation;
    // With no source, wantsStream() is false and no retry opens a stream again.
    m_stream.clear();
    m_onceDeadline = 0;
    m_copy = nullptr;
    m_echoes.clear();
}

void PulseVoice::setVolume(int hundredthsDb)
{
    PulseOutput::Lock lock(*m_output);
    m_stream.setVolume(hundredthsDb);
    for (auto& echo : m_echoes)
        echo->setVolume(hundredthsDb);
}

void PulseVoice::setMuted(bool muted)
{
    PulseOutput::Lock lock(*m_output);
    // Measured before the change; when nothing changes, nothing is flushed.
    const bool changed = muted != m_stream.isMuted();
    m_stream.setMuted(muted);
    for (auto& echo : m_echoes)
        echo->setMuted(muted);
    if (!changed)
        return;
    // Only a grown stream switches between 500 and 2000 ms; a younger one keeps 30 ms until onGrow
    // picks by the mute state then.
    if (m_grown)
        setBuffer(muted ? PulseOutput::kMutedBufferMs : PulseOutput::kPlayingBufferMs);
    // What the server holds was written before the change.
    flush();
}

void PulseVoice::setToneWhenSilent(bool on)
{
    // The interface thread's copy is read by play and checkPending; the stream's own is set under
    // the lock.
    m_toneWhenSilent = on;
    PulseOutput::Lock lock(*m_output);
    m_stream.setToneWhenSilent(on);
}

bool PulseVoice::isPlayingTone() const
{
    PulseOutput::Lock lock(*m_output);
    // A tone counts only while the voice is playing.
    return m_playing && m_stream.playsTone();
}

void PulseVoice::setOnEveryRingOutput(bool on)
{
    PulseOutput::Lock lock(*m_output);
    m_everywhere = on;
    syncEchoes();
}

void PulseVoice::syncEchoes()
{
    // Echoes are wanted only when ringing everywhere, with a copier and a ready context; the
    // default output is left out because the main stream plays there. Ring outputs A and B with A
    // the default give one echo, on B.
    pa_context* context = m_output->readyContext();
    const SinkTable& sinks = m_output->m_sinks;
    std::vector<std::string> wanted;
    if (m_everywhere && m_copy && context)
        wanted = ringOutputs(sinks.outputs(), sinks.defaultName());
    std::erase(wanted, sinks.defaultName());
    // Echoes on outputs no longer wanted are destroyed.
    std::erase_if(m_echoes, [&](const std::unique_ptr<EchoStream>& echo) {
        return std::find(wanted.begin(), wanted.end(), echo->sink()) == wanted.end();
    });
    for (const std::string& sink : wanted) {
        const bool playing = std::any_of(m_echoes.begin(), m_echoes.end(),
                                         [&](const std::unique_ptr<EchoStream>& echo) { return echo->sink() == sink; });
        if (playing)
            continue;
        auto echo = std::make_unique<EchoStream>(sink);
        // A new echo starts from a fresh copy, at the main stream's current volume and mute.
        echo->start(context, m_copy(), m_copyLoops, m_stream.volume(), m_stream.isMuted());
        m_echoes.push_back(std::move(echo));
    }
}

void PulseVoice::setBuffer(int ms)
{
    // Only a ready stream can take new buffer attributes; the outcome is not awaited.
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
    // Only a sound played once (non-zero deadline) that still has no stream and whose deadline has
    // passed; onStreamState clears the deadline once a stream plays, so a sound that started is
    // never dropped here.
    if (!m_onceDeadline || m_pa || pa_rtclock_now() < m_onceDeadline)
        return false;
    m_onceDeadline = 0;
    m_stream.clear();
    // True tells openStream not to open a stream for it.
    finishLater();
    return true;
}

void PulseVoice::finishLater()
{
    // Called on the audio thread; onFinished runs queued on the voice's thread, with the
    // generation of the play this stream belongs to.
    QMetaObject::invokeMethod(this, [this, g = m_streamGeneration] { onFinished(g); }, Qt::QueuedConnection);
}

void PulseVoice::openStream()
{
    pa_context* context = m_output->readyContext();
    // No stream without a ready context, a source that has not ended, or when one is already open.
    if (!context || m_pa || !m_stream.hasSource() || m_stream.hasEnded() || dropIfOverdue())
        return;
    pa_sample_spec spec;
    // Samples go out as written: native-endian float at the sound's own rate and channels.
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = uint32_t(m_stream.sampleRate());
    spec.channels = uint8_t(m_stream.channels());
    m_pa = pa_stream_new(context, "Tocsinet", &spec, nullptr);
    if (!m_pa) {
        m_output->scheduleRetry();
        return;
    }
    pa_stream_set_state_callback(m_pa, &PulseVoice::onStreamState, this);
    // Set before connecting, so no event of the new stream is missed.
    pa_stream_set_write_callback(m_pa, &PulseVoice::onWrite, this);

    // A small buffer first: the first block starts playing at once. It
    // grows once the stream has played for a while (onGrow).
    const pa_buffer_attr attr = bufferOf(PulseOutput::kStartBufferMs, spec);
    // The server sets the device latency by the tlength asked for.
    const auto flags = PA_STREAM_ADJUST_LATENCY;
    const char* device = m_device.empty() ? nullptr : m_device.c_str();
    if (pa_stream_connect_playback(m_pa, device, &attr, flags, nullptr, nullptr) < 0) {
        // A refused stream is closed and tried again with the retry.
        closeStream();
        m_output->scheduleRetry();
    }
}

void PulseVoice::closeStream()
{
    // Cancelled so that onDrained never fires for a stream that is closing.
    if (m_drain) {
        pa_operation_cancel(m_drain);
        pa_operation_unref(std::exchange(m_drain, nullptr));
    }
    if (m_grow) {
        pa_threaded_mainloop_get_api(m_output->m_loop)->time_free(std::exchange(m_grow, nullptr));
    }
    // A new stream is not resized by setMuted until it has grown again.
    m_grown = false;
    if (!m_pa)
        return;
    dropStream(std::exchange(m_pa, nullptr));
}

void PulseVoice::fill(size_t bytes)
{
    // Nothing is written once the drain has begun, nor when writeSamples reports that nothing more
    // can go out.
    if (m_drain || !writeSamples(m_pa, m_stream, bytes))
        return;
    if (m_stream.hasEnded()) {
        // A sound played once was read to its end: it ends when the server
        // has played what it holds.
        m_drain = pa_stream_drain(m_pa, &PulseVoice::onDrained, this);
    }
}

void PulseVoice::onStreamState(pa_stream* stream, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    // Events of a stream already replaced are ignored.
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
    // Read before closeStream clears m_drain.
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
    // Requests from a replaced stream are ignored.
    if (stream == voice->m_pa)
        voice->fill(bytes);
}

void PulseVoice::onDrained(pa_stream* stream, int success, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    // Ignored for a stream already replaced or a drain already cancelled.
    if (stream != voice->m_pa || !voice->m_drain)
        return;
    if (!success)
        return; // the stream failed: its state callback takes over
    // The drain is released before closeStream, so that closeStream does not cancel it.
    pa_operation_unref(std::exchange(voice->m_drain, nullptr));
    voice->closeStream();
    voice->finishLater();
}

void PulseVoice::onGrow(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* voice = static_cast<PulseVoice*>(self);
    // The one-shot event frees itself; m_grow is cleared so closeStream does not free it again.
    api->time_free(event);
    voice->m_grow = nullptr;
    voice->m_grown = true;
    voice->setBuffer(voice->m_stream.isMuted() ? PulseOutput::kMutedBufferMs : PulseOutput::kPlayingBufferMs);
}

void PulseVoice::onFinished(quint64 generation)
{
    // Runs on the interface thread; an older generation or a voice already stopped emits nothing,
    // so each play ends once.
    if (generation != m_generation || !m_playing)
        return;
    m_playing = false;
    emit finished();
}

} // namespace tocsinet
