#pragma once

#include "media/audio_engine.h"

#include <QList>
#include <QString>

namespace tocsinet::test {

// An audio engine that plays nothing and records what it was asked.
class RecordingAudio final : public AudioEngine {
public:
    struct Voice final : AudioVoice {
        QString path;           // last file asked to play
        bool loop = false;
        bool playing = false;
        bool fallback = false;  // the built-in tone plays
        bool toneWhenSilent = false;
        int volume = 0;
        bool muted = false;
        int plays = 0;
        QStringList unplayable; // paths that fail to open
        QString prepared;       // last file read ahead

        bool play(const QString& p, bool l) override
        {
            ++plays;
            path = p;
            loop = l;
            fallback = false;
            // Playing succeeds only for a non-empty path that is not listed in `unplayable`. For
            // example, with unplayable = {"a.wav"}, play("a.wav", true) still counts the play and
            // stores the path and loop flag, but returns false and leaves playing false.
            playing = !unplayable.contains(p) && !p.isEmpty();
            return playing;
        }
        void prepare(const QString& p) override { prepared = p; }
        void playFallbackTone(bool l) override
        {
            loop = l;
            fallback = true;
            playing = true;
        }
        void stop() override { playing = false; }
        void setVolume(int v) override { volume = v; }
        void setMuted(bool m) override { muted = m; }
        void setToneWhenSilent(bool on) override { toneWhenSilent = on; }
        void setOnEveryRingOutput(bool on) override { everywhere = on; }
        bool everywhere = false;
        bool isPlaying() const override { return playing; }
        // Reports the tone only while both flags are set, and the next play() clears fallback, so
        // a file that plays replaces the tone.
        bool isPlayingTone() const override { return playing && fallback; }
    };

    QList<Voice*> voices;
    int beeps = 0;

    std::unique_ptr<AudioVoice> createVoice() override
    {
        auto voice = std::make_unique<Voice>();
        voices.append(voice.get());
        // The list does not own the voices: each pointer is removed when its voice is destroyed,
        // so `voices` holds only live voices.
        QObject::connect(voice.get(), &QObject::destroyed, [this, v = voice.get()] { voices.removeOne(v); });
        return voice;
    }
    void beep() override { ++beeps; }
    // Counts each arming and answers with whatever the test put in quietAtArming.
    bool noteArmed() override { ++armings; return quietAtArming; }
    void raiseForRing() override { raised = true; }
    void putBackAfterRing() override { raised = false; }

    // What the outputs said and were told.
    bool quietAtArming = false;
    int armings = 0;
    bool raised = false;
};

} // namespace tocsinet::test
