#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace tocsinet {

// One output channel: plays one sound at a time. Owned by a media player
// control. The media folder implements it on libsndfile and libpulse; tests
// use a recording fake.
class AudioVoice : public QObject {
    Q_OBJECT
public:
    // Starts `path` from its beginning, replacing whatever played; `loop`
    // repeats it gaplessly until stopped. False when the file cannot be opened
    // or decoded or holds no samples: then nothing plays.
    virtual bool play(const QString& path, bool loop) = 0;
    // Starts the built-in alarm tone, the stand-in for an alarm sound that
    // cannot be played.
    virtual void playFallbackTone(bool loop) = 0;
    virtual void stop() = 0;
    // Level in hundredths of a decibel: 0 full, -2000 a tenth of the amplitude.
    virtual void setVolume(int hundredthsDb) = 0;
    // Silences the output while playing goes on (the position keeps moving).
    virtual void setMuted(bool muted) = 0;
    // When on, a looping sound that stops yielding samples while it plays
    // (its file emptied, cut short, rewritten or removed) is followed at
    // once by the built-in alarm tone instead of ending. Off at first.
    virtual void setToneWhenSilent(bool on) = 0;
    virtual bool isPlaying() const = 0;
    // What plays is the built-in alarm tone (asked for, or taken over).
    virtual bool isPlayingTone() const = 0;

signals:
    // Playing reached its end (never sent while looping).
    void finished();
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual std::unique_ptr<AudioVoice> createVoice() = 0;
    // A short system beep.
    virtual void beep() = 0;
};

} // namespace tocsinet
