/*
 * Wraps one engine voice in a hidden, focusable widget: each call is passed on to the voice, with
 * the file name resolved through Files, and the voice's end of play comes back as playEnded.
 */
#include "media/media_player.h"

#include "platform/files.h"

#include <QKeyEvent>

namespace tocsinet {

MediaPlayer::MediaPlayer(AudioEngine& audio, const Files& files, QWidget* parent)
    : QWidget(parent), m_files(files), m_voice(audio.createVoice())
{
    setFocusPolicy(Qt::StrongFocus);
    setVisible(false);
    connect(m_voice.get(), &AudioVoice::finished, this, &MediaPlayer::playEnded);
}

MediaPlayer::~MediaPlayer()
{
    // The voice is stopped before it is destroyed with the player.
    m_voice->stop();
}

void MediaPlayer::setAlarmPlayer(bool on)
{
    m_alarmPlayer = on;
    m_voice->setToneWhenSilent(on);
    m_voice->setOnEveryRingOutput(on);
}

void MediaPlayer::setFileName(const QString& name)
{
    m_fileName = name;
    // The play count is read here, when the file is given: 0 loops, and any other count plays
    // once.
    const bool loop = m_playCount == 0;
    if (m_voice->play(m_files.resolve(name), loop))
        return;
    // The alarm falls back to the built-in tone; other players stay silent.
    if (m_alarmPlayer)
        m_voice->playFallbackTone(loop);
}

void MediaPlayer::prepare(const QString& name)
{
    m_voice->prepare(m_files.resolve(name));
}

void MediaPlayer::setVolume(int hundredthsDb)
{
    m_volume = hundredthsDb;
    m_voice->setVolume(hundredthsDb);
}

void MediaPlayer::setMute(bool on)
{
    m_mute = on;
    m_voice->setMuted(on);
}

void MediaPlayer::stop()
{
    m_voice->stop();
}

void MediaPlayer::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    // Accepted so that the key does not travel on to the parent.
    event->accept();
}

void MediaPlayer::closeEvent(QCloseEvent* event)
{
    stop();
    QWidget::closeEvent(event);
}

} // namespace tocsinet
