// A sound chosen from the file lists or the default sounds: tested, then
// taken as the alarm's sound, and the panel moves on to the time entry.

#include "alarm/alarm_panel.h"

#include "alarm/colours.h"
#include "alarm/snooze.h"
#include "alarm/sound_picker.h"
#include "alarm/texts.h"
#include "alarm/time_entry.h"
#include "alarm/volume.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

namespace tocsinet {

void AlarmPanel::fileChosen(const QString& path)
{
    setWindowTitle(QStringLiteral("FileView [") + path + QLatin1Char(']'));
    setBusy(true);
    m_volume->testButton()->setEnabled(true);
    if (!testSoundFile(path))
        return;
    acceptSound(path, m_layout.label3ChosenPoints, QString::fromLatin1(m_layout.text2AfterChoice));
}

// A bare name, looked up in the working directory and then the sound
// folders.
void AlarmPanel::defaultSoundChosen(const QString& file)
{
    m_volume->testButton()->setEnabled(true);
    if (!testSoundFile(platform().files.resolve(file)))
        return;
    acceptSound(file, 18, QString::fromLatin1(texts::kTimePrompt));
}

// A Test button makes its own spelling of the row's sound the chosen sound
// and plays it.
void AlarmPanel::defaultSoundTested(const QString& file)
{
    m_c.path->setText(file);
    playTest(m_c.path->text());
}

// Tests that `file` can be opened, with the busy pointer while it does. On
// failure it beeps and the caption reads "FileView [Invalid file]".
bool AlarmPanel::testSoundFile(const QString& file)
{
    setBusy(true);
    if (platform().files.canOpenForReading(file))
        return true;
    platform().probe.beep();
    setBusy(false);
    setWindowTitle(QStringLiteral("FileView [Invalid file]"));
    return false;
}

// A sound that passed its test becomes the chosen sound: `Label3` says so at
// `label3Points`, the confirmation sound plays when the clock window asks for
// sound checks, and the panel moves on to the time entry with `text2` in the
// alarm-time box.
void AlarmPanel::acceptSound(const QString& sound, double label3Points, const QString& text2)
{
    m_c.path->setText(sound);
    setBusy(false);
    m_picker->showSoundSet(label3Points);
    if (m_clock.wantsSoundChecks())
        player(2)->setFileName(QStringLiteral("wavfileset2.wav"));

    // On to the time entry.
    m_c.minutesCaption->setForeColour(Qt::white);
    m_snooze->minutes()->setEnabled(true);
    m_timeEntry->box()->setEnabled(true);
    m_picker->runPickBlinker(false);
    m_picker->pickButton()->setFaceColour(QColor::fromRgb(kGreen));
    m_picker->hideListsQuietly();
    m_c.path->show();
    m_picker->stopListBlinker();
    m_timeEntry->box()->setText(text2);
    showPathChosen();
    m_c.cancel->setEnabled(true);
    m_timeEntry->box()->setColours(m_timeEntry->box()->foreColour(), Qt::black);
    // The alarm-time blinker, dark grey first.
    m_timeEntry->startBlinking();
}

} // namespace tocsinet
