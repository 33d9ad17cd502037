#include "media/sndfile_audio_engine.h"

#include "media/sink_voice.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>

#include <utility>

namespace tocsinet {

// --- AudioThread -------------------------------------------------------------

AudioThread::AudioThread() : m_thread(new QThread), m_hub(new QObject)
{
    m_thread->setObjectName(QStringLiteral("tocsinet-audio"));
    m_hub->moveToThread(m_thread);
    m_thread->start();
}

AudioThread::~AudioThread()
{
    // The hub and its workers are deleted in their own thread, which closes
    // their sinks; then the thread ends. A thread stuck inside the sound
    // server is left to the end of the process rather than hanging the caller.
    QMetaObject::invokeMethod(m_hub, [hub = m_hub] { delete hub; });
    m_thread->quit();
    if (m_thread->wait(2000))
        delete m_thread;
}

void AudioThread::adopt(QObject* worker)
{
    worker->moveToThread(m_thread);
    QMetaObject::invokeMethod(m_hub, [hub = m_hub, worker] { worker->setParent(hub); });
}

// --- VoiceWorker -------------------------------------------------------------

VoiceWorker::VoiceWorker()
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &VoiceWorker::openSink);
    m_drain.setSingleShot(true);
    connect(&m_drain, &QTimer::timeout, this, &VoiceWorker::finish);
}

VoiceWorker::~VoiceWorker()
{
    closeSink();
}

void VoiceWorker::start(std::shared_ptr<PcmSource> source, bool loop, quint64 generation)
{
    m_generation = generation;
    m_retry.stop();
    m_drain.stop();
    m_stream.start(std::move(source), loop);
    openSink();
}

void VoiceWorker::stop(quint64 generation)
{
    m_generation = generation;
    m_retry.stop();
    m_drain.stop();
    m_stream.clear();
    if (m_sink) {
        m_starting = true;
        m_sink->stop();
        m_starting = false;
    }
}

void VoiceWorker::openSink()
{
    if (!m_stream.hasSource() || m_stream.hasEnded())
        return;
    QAudioFormat format;
    format.setSampleRate(m_stream.sampleRate());
    format.setChannelCount(m_stream.channels());
    format.setSampleFormat(QAudioFormat::Float);

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        // No sound server (yet): stay silent and look again later.
        m_retry.start();
        return;
    }
    // A sink that failed is replaced, so that a server that came back (or
    // another default device) is used afresh.
    if (m_sink && (m_format != format || m_sink->error() != QAudio::NoError))
        closeSink();
    if (!m_sink) {
        // Without a parent: Qt 6.4 gives the sink's backend the parent of the
        // sink, which would then delete it a second time.
        m_sink = new QAudioSink(device, format);
        m_format = format;
        connect(m_sink, &QAudioSink::stateChanged, this, &VoiceWorker::onStateChanged);
    }
    m_sink->setBufferSize(format.bytesForDuration(qint64(kBufferMs) * 1000));
    m_starting = true;
    m_sink->start(&m_stream);
    m_starting = false;
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState)
        m_retry.start();
}

void VoiceWorker::closeSink()
{
    if (!m_sink)
        return;
    // Stopping closes the stream at once. Qt's sink runs the event loop while
    // it is destroyed, so that is left for later, when nothing (this worker's
    // own end included) is half done.
    QAudioSink* sink = std::exchange(m_sink, nullptr);
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
}

void VoiceWorker::onStateChanged()
{
    if (m_starting || !m_sink)
        return;
    const QAudio::State state = m_sink->state();
    if (state == QAudio::IdleState && m_stream.hasEnded()) {
        // The end was read; what the sink still holds plays out first.
        const qint64 queued = std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree());
        m_drain.start(int(m_format.durationForBytes(int(queued)) / 1000) + kBufferMs / 2);
    } else if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError && !m_stream.hasEnded()) {
        // The server went away: keep trying until it answers again.
        m_retry.start();
    }
}

void VoiceWorker::finish()
{
    if (m_sink) {
        m_starting = true;
        m_sink->stop();
        m_starting = false;
    }
    emit finished(m_generation);
}

// --- SinkVoice ---------------------------------------------------------------

SinkVoice::SinkVoice(AudioThread& thread) : m_worker(new VoiceWorker)
{
    connect(m_worker, &VoiceWorker::finished, this, &SinkVoice::onFinished, Qt::QueuedConnection);
    thread.adopt(m_worker);
}

SinkVoice::~SinkVoice()
{
    // The worker closes its sink as it goes, which silences the voice.
    if (m_worker)
        m_worker->deleteLater();
}

template<typename Call>
void SinkVoice::post(Call call)
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [w = m_worker.data(), call = std::move(call)] { call(w); });
}

bool SinkVoice::play(const QString& path, bool loop)
{
    std::shared_ptr<PcmSource> source = openSoundFile(path);
    if (!source) {
        stop();
        return false;
    }
    playSource(std::move(source), loop);
    return true;
}

void SinkVoice::playFallbackTone(bool loop)
{
    playSource(alarmTone(), loop);
}

void SinkVoice::playSource(std::shared_ptr<PcmSource> source, bool loop)
{
    const quint64 generation = ++m_generation;
    m_playing = true;
    post([source = std::move(source), loop, generation](VoiceWorker* w) { w->start(source, loop, generation); });
}

void SinkVoice::stop()
{
    const quint64 generation = ++m_generation;
    m_playing = false;
    post([generation](VoiceWorker* w) { w->stop(generation); });
}

void SinkVoice::setVolume(int hundredthsDb)
{
    post([hundredthsDb](VoiceWorker* w) { w->setVolume(hundredthsDb); });
}

void SinkVoice::setMuted(bool muted)
{
    post([muted](VoiceWorker* w) { w->setMuted(muted); });
}

void SinkVoice::onFinished(quint64 generation)
{
    if (generation != m_generation || !m_playing)
        return;
    m_playing = false;
    emit finished();
}

// --- SndfileAudioEngine ------------------------------------------------------

SndfileAudioEngine::SndfileAudioEngine() : m_thread(std::make_unique<AudioThread>())
{
    // Let Qt meet the sound server from this thread, whose event loop then
    // carries its reconnection attempts.
    (void)QMediaDevices::defaultAudioOutput();
}

SndfileAudioEngine::~SndfileAudioEngine()
{
    m_beep.reset();
    m_thread.reset();
}

std::unique_ptr<AudioVoice> SndfileAudioEngine::createVoice()
{
    return std::make_unique<SinkVoice>(*m_thread);
}

void SndfileAudioEngine::beep()
{
    // Like a bell, a beep asked for while one sounds adds nothing: callers
    // may beep on every tick of a fast timer.
    if (!m_beep)
        m_beep = std::make_unique<SinkVoice>(*m_thread);
    if (!m_beep->isPlaying())
        m_beep->playSource(beepTone(), false);
}

} // namespace tocsinet
