#pragma once

#include "media/audio_engine.h"
#include "media/sound_load.h"
#include "media/voice_stream.h"

#include <QList>

#include <vector>

namespace tocsinet::test {

// An audio engine that reads sounds whole into memory as the real one does
// (here on the calling thread) but, instead of a sound server, renders each
// voice to memory on request.
class RenderingAudio final : public AudioEngine {
public:
    struct Voice final : AudioVoice {
        VoiceStream stream;
        bool playing = false;

        bool play(const QString& path, bool loop) override
        {
            std::shared_ptr<const DecodedSound> sound = decodeSound(path);
            if (!sound) {
                stop();
                return false;
            }
            stream.start(playFrom(std::move(sound)), loop);
            playing = true;
            return true;
        }
        void prepare(const QString&) override {}
        void playFallbackTone(bool loop) override
        {
            stream.startTone(loop);
            playing = true;
        }
        void stop() override
        {
            stream.clear();
            playing = false;
        }
        void setVolume(int hundredthsDb) override { stream.setVolume(hundredthsDb); }
        void setMuted(bool muted) override { stream.setMuted(muted); }
        void setToneWhenSilent(bool on) override { stream.setToneWhenSilent(on); }
        void setOnEveryRingOutput(bool) override {}
        bool isPlaying() const override { return playing; }
        bool isPlayingTone() const override { return playing && stream.playsTone(); }

        // What a sink would pull in the next `frames` frames; silence (zeros)
        // where nothing plays. A sound that ends sends finished.
        std::vector<float> render(qint64 frames)
        {
            const int channels = std::max(1, stream.channels());
            std::vector<float> out(size_t(frames * channels), 0.0f);
            if (playing) {
                auto* bytes = reinterpret_cast<char*>(out.data());
                const qint64 size = frames * channels * qint64(sizeof(float));
                for (qint64 done = 0; done < size;) {
                    const qint64 got = stream.read(bytes + done, size - done);
                    if (got <= 0)
                        break;
                    done += got;
                }
                if (stream.atEnd()) {
                    playing = false;
                    emit finished();
                }
            }
            return out;
        }
    };

    QList<Voice*> voices;

    std::unique_ptr<AudioVoice> createVoice() override
    {
        auto voice = std::make_unique<Voice>();
        voices.append(voice.get());
        QObject::connect(voice.get(), &QObject::destroyed, [this, v = voice.get()] { voices.removeOne(v); });
        return voice;
    }
    void beep() override {}
    bool noteArmed() override { return false; }
    void raiseForRing() override {}
    void putBackAfterRing() override {}
};

} // namespace tocsinet::test
