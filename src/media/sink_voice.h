#pragma once

#include "media/audio_engine.h"
#include "media/voice_stream.h"

#include <QAudioFormat>
#include <QPointer>
#include <QTimer>

#include <memory>

class QAudioSink;
class QThread;

namespace tocsinet {

// The engine's audio thread. Its workers are children of one hub object
// there, so that ending the thread closes every sink, even of voices that
// outlive the engine (they fall silent then).
class AudioThread {
public:
    AudioThread();
    // Closes every sink and ends the thread.
    ~AudioThread();
    // Moves a new worker into the thread.
    void adopt(QObject* worker);

private:
    QThread* m_thread;
    QObject* m_hub;
};

// The half of a voice that lives in the audio thread: its stream and sink.
class VoiceWorker : public QObject {
    Q_OBJECT
public:
    // Time between attempts to reach the sound server after it failed.
    static constexpr int kRetryMs = 250;
    // The sink's buffer: what lies between a change of volume or mute and
    // the loudspeaker, and what covers a late refill.
    static constexpr int kBufferMs = 100;

    VoiceWorker();
    ~VoiceWorker() override;

    void start(std::shared_ptr<PcmSource> source, bool loop, quint64 generation);
    void stop(quint64 generation);
    void setVolume(int hundredthsDb) { m_stream.setVolume(hundredthsDb); }
    void setMuted(bool muted) { m_stream.setMuted(muted); }

signals:
    // The sound of `generation` has played to its end.
    void finished(quint64 generation);

private:
    void openSink();
    void closeSink();
    void onStateChanged();
    void finish();

    VoiceStream m_stream {this};
    QAudioSink* m_sink = nullptr;
    QAudioFormat m_format;
    bool m_starting = false;
    quint64 m_generation = 0;
    QTimer m_retry {this};
    QTimer m_drain {this};
};

// The voice as the user interface thread sees it: decides at once whether a
// sound can be played and hands it to its worker. Nothing here ever waits
// for the audio thread.
class SinkVoice final : public AudioVoice {
    Q_OBJECT
public:
    explicit SinkVoice(AudioThread& thread);
    ~SinkVoice() override;

    bool play(const QString& path, bool loop) override;
    void playFallbackTone(bool loop) override;
    void stop() override;
    void setVolume(int hundredthsDb) override;
    void setMuted(bool muted) override;
    bool isPlaying() const override { return m_playing; }

    // Plays any source, as play() does with a file.
    void playSource(std::shared_ptr<PcmSource> source, bool loop);

private:
    void onFinished(quint64 generation);
    template<typename Call> void post(Call call);

    // Gone once the engine has ended.
    QPointer<VoiceWorker> m_worker;
    quint64 m_generation = 0;
    bool m_playing = false;
};

} // namespace tocsinet
