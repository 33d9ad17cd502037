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
    // or decoded or holds no samples: then nothing plays. The file is read
    // whole into memory first, never on the calling thread: a file that is
    // not read within a moment starts playing when it has been (the built-in
    // tone plays meanwhile when the voice is told to go on with it), and one
    // that then turns out to give no sound ends the play as a sound played
    // once ends.
    virtual bool play(const QString& path, bool loop) = 0;
    // Reads `path` into memory now, for a later play() of the same path to
    // start at once without touching the file; kept until another path is
    // prepared. The alarm's sound is prepared when it is armed.
    virtual void prepare(const QString& path) = 0;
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
    // When on, what plays from a file or the tone is heard on every output
    // a ring plays on (ringOutputs(): the laptop's own speakers beside a
    // headset that is the default), not only the default one. Off at first.
    virtual void setOnEveryRingOutput(bool on) = 0;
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

    // The sound outputs are part of the alarm: a ring is heard whatever the
    // laptop's sound was set to at bedtime. noteArmed() remembers each
    // output's level when the alarm is armed and says whether the default
    // output is muted or too quiet now (false when not known);
    // raiseForRing() unmutes the outputs the ring plays on and brings them
    // up to that level, and to an audible floor; putBackAfterRing() puts
    // back what the ring changed, unless the user changed it meanwhile.
    virtual bool noteArmed() = 0;
    virtual void raiseForRing() = 0;
    virtual void putBackAfterRing() = 0;
};

} // namespace tocsinet
