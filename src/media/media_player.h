#pragma once

#include "media/audio_engine.h"

#include <QWidget>

#include <memory>

namespace tocsinet {

class Files;

// The media player control of the alarm panel: given a file name it starts
// playing at once, replacing what it played. Volume is in hundredths of a
// decibel (0 full, -2000 a tenth of the amplitude); mute silences it while
// playing goes on; play count 0 repeats without a gap until stopped, 1 plays
// once. It is hidden until shown; shown, it takes the keyboard focus and
// reports every key pressed on it. Closing or destroying it stops the sound.
//
// The alarm player must never be silent: when its file cannot be opened or
// decoded, or holds no sound (an empty file name too), it plays the built-in
// alarm tone instead, repeating as its play count says; and when a sound it
// repeats stops yielding samples while it plays (the file emptied, cut
// short, rewritten or removed meanwhile), the tone takes over at once. The
// other players stay silent then, and a sound played once just ends.
//
// A sound is read whole into memory before it plays and plays from there
// (the engine's voices say how long that may take and what plays
// meanwhile); a file changed on disk while it plays changes nothing heard
// until it is given again. prepare() reads the alarm's sound ahead, when it
// is armed, so that the ring touches no file.
class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    MediaPlayer(AudioEngine& audio, const Files& files, QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // Marks the player that rings the alarm (see above).
    void setAlarmPlayer(bool on);

    // A full path, or a bare name looked up in the working directory and then
    // in the sound folders.
    void setFileName(const QString& name);
    // Reads a sound ahead for a later setFileName() of the same name.
    void prepare(const QString& name);
    // The name last set, exactly as it was given.
    QString fileName() const { return m_fileName; }

    void setVolume(int hundredthsDb);
    int volume() const { return m_volume; }

    void setMute(bool on);
    bool mute() const { return m_mute; }

    // Applies from the next file set.
    void setPlayCount(int count) { m_playCount = count; }
    int playCount() const { return m_playCount; }

    // Sound is coming out (or would, muted).
    bool isPlaying() const { return m_voice->isPlaying(); }
    // What plays is the built-in alarm tone.
    bool isPlayingFallback() const { return m_voice->isPlayingTone(); }

    // Stops the sound.
    void stop();

signals:
    // A key was pressed while the player had the focus.
    void keyDown(int key, Qt::KeyboardModifiers shift);
    // A sound that plays once has ended.
    void playEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const Files& m_files;
    std::unique_ptr<AudioVoice> m_voice;
    bool m_alarmPlayer = false;
    QString m_fileName;
    int m_volume = 0;
    bool m_mute = false;
    int m_playCount = 1;
};

} // namespace tocsinet
