#include "media/sndfile_audio_engine.h"

#include "media/sink_voice.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>

namespace tocsinet {

// --- AudioThread -------------------------------------------------------------

AudioThread::AudioThread() : m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("tocsinet-audio"));
    m_thread->start();
}

AudioThread::~AudioThread()
{
    m_thread->quit();
    // A thread stuck inside the sound server is left to the end of the
    // process rather than hanging the caller.
    if (m_thread->wait(2000))
        delete m_thread;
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
        m_sink = new QAudioSink(device, format, this);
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
    m_sink->disconnect(this);
    m_sink->stop();
    delete m_sink;
    m_sink = nullptr;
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

SinkVoice::SinkVoice(std::shared_ptr<AudioThread> thread) : m_thread(std::move(thread)), m_worker(new VoiceWorker)
{
    m_worker->moveToThread(m_thread->thread());
    connect(m_worker, &VoiceWorker::finished, this, &SinkVoice::onFinished, Qt::QueuedConnection);
}

SinkVoice::~SinkVoice()
{
    // The worker closes its sink as it goes, which silences the voice.
    m_worker->deleteLater();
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
    QMetaObject::invokeMethod(m_worker, [w = m_worker, source = std::move(source), loop, generation] {
        w->start(source, loop, generation);
    });
}

void SinkVoice::stop()
{
    const quint64 generation = ++m_generation;
    m_playing = false;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, generation] { w->stop(generation); });
}

void SinkVoice::setVolume(int hundredthsDb)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, hundredthsDb] { w->setVolume(hundredthsDb); });
}

void SinkVoice::setMuted(bool muted)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, muted] { w->setMuted(muted); });
}

void SinkVoice::onFinished(quint64 generation)
{
    if (generation != m_generation || !m_playing)
        return;
    m_playing = false;
    emit finished();
}

// --- SndfileAudioEngine ------------------------------------------------------

SndfileAudioEngine::SndfileAudioEngine() : m_thread(std::make_shared<AudioThread>())
{
    // Let Qt meet the sound server from this thread, whose event loop then
    // carries its reconnection attempts.
    (void)QMediaDevices::defaultAudioOutput();
}

SndfileAudioEngine::~SndfileAudioEngine() = default;

std::unique_ptr<AudioVoice> SndfileAudioEngine::createVoice()
{
    return std::make_unique<SinkVoice>(m_thread);
}

void SndfileAudioEngine::beep()
{
    if (!m_beep)
        m_beep = std::make_unique<SinkVoice>(m_thread);
    m_beep->playSource(beepTone(), false);
}

} // namespace tocsinet
