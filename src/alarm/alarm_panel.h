#pragma once

#include "alarm/alarm.h"
#include "alarm/layouts.h"
#include "ui/form.h"

#include <QPointer>

#include <array>

namespace tocsinet {

class AboutWindow;
class AutoSnooze;
class ClockWindow;
class DefaultSounds;
class MediaPlayer;
class RingPictures;
class Snooze;
class SoundPicker;
class TimeEntry;
class Timer;
class Volume;

// The alarm panel of one layout: the window in which the user chooses a
// sound, types the alarm time, arms the alarm, snoozes it and watches it
// ring. What the alarm is lives in its model (alarm.h), which the panel
// shows and the clock window of the same layout follows.
//
// The panel mediates between its features (blinkers.h, sound_picker.h,
// default_sounds.h, volume.h, time_entry.h, snooze.h, auto_snooze.h,
// ring_pictures.h): each owns its controls (names.h spells their names),
// its blinkers and its looks, says what happened through its signals and
// is asked for what others need of it. The panel alone changes what several
// features share: Set Alarm / WAKE UP! / Snoozing (`Command2`), Cancel
// (`Command3`), the status line, the players, and what a chosen sound, an
// arming, a ring and a snooze change across the features. Its controls come
// from its layout's table (panel_controls.h); what screen readers hear of it
// is panel_speech.h. The controls hold what the user is typing and
// choosing; the model holds the alarm they make.
class AlarmPanel : public Form {
    Q_OBJECT
public:
    // `about` is the program's one About window, kept by whoever outlives the
    // panel: a fresh panel brings the same window forward.
    AlarmPanel(Platform& platform, const AlarmLayout& layout, ClockWindow& clock, QPointer<AboutWindow>& about);
    ~AlarmPanel() override;

    const AlarmLayout& layout() const { return m_layout; }
    ClockWindow& clock() const { return m_clock; }

    // What the alarm is: its phase, time, sound and snooze; the panel
    // shows it, and the clock window and the night watch follow it.
    Alarm& alarm() const { return *m_alarm; }
    // The live time as its label shows it while the panel is seen: the
    // current second while the live-time timer runs (it sleeps while the
    // panel cannot be seen), the label's standing text while it is stopped.
    QString liveTime() const;

    MediaPlayer* player(int number) const; // MediaPlayer1 .. MediaPlayer4

    // The ringing alarm comes forward: the clock window full-screen (also
    // from minimised), the panel in front of it, the keyboard on the Snooze
    // button. With the activation token the desktop handed out for the
    // user's click (on the ringing notification) its window manager lets
    // the windows come at once; without one they are asked for with the X
    // server's time of now, and marked urgent only should that be refused.
    void comeForward(const QString& activationToken = {});
    // A brightness chosen on the clock window: after an arming with sound
    // check the panel comes forward, also when it is already shown behind
    // the clock; the path box and the three status texts take the digits'
    // colour.
    void showInBrightness(const QColor& segment);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The controls the panel's own handlers change, found once when the
    // panel is built; the features' controls are theirs, asked of them.
    struct Controls {
        Button* setAlarm;        // Set Alarm, WAKE UP!, Snoozing
        Button* cancel;          // Cancel / Change Wav File
        TextBox* path;           // the chosen sound
        TextBox* hint;           // "Spacebar is also a Snoozebar"
        Label* status;
        Label* minutesCaption;
        Shape* minutesFrame;
        Label* notice;           // Automatic Snooze is on
        Option* snoozeOption;
        std::array<QWidget*, 3> aboutAndVolume;
    };

    // The window, its features, start-up, caption, live time, About.
    void buildControls();
    void buildPictures();
    void buildPlayers();
    void findControls();
    void buildFeatures();
    void load();
    void updateCaption();
    void showLiveTime();
    void openAbout();

    // A sound chosen from the file lists or the default sounds: tested,
    // then taken, and the panel moves on to the time entry.
    void fileChosen(const QString& path);
    void defaultSoundChosen(const QString& file);
    void defaultSoundTested(const QString& file);
    void acceptSound(const QString& sound, double label3Points, const QString& text2);
    // The test player plays a sound other than the arming's confirmation.
    void playTest(const QString& file);

    // What a click or key in the alarm-time or snooze-minutes box does to
    // the rest of the panel.
    void timeBoxClicked();
    void timeBoxKeyed();
    void minutesClicked();
    void minutesKeyed();

    // Set Alarm, the armed look, and Cancel / Change Wav File back to the
    // choice of a sound.
    void setAlarm();
    void showArmed();
    void warnIfQuiet();
    void cancel();

    // The ring and the snooze, as the user sees them.
    void ring(Alarm::Ring ring);
    void showSnoozing();
    void autoSnoozing();

    const AlarmLayout& m_layout;
    ClockWindow& m_clock;
    QPointer<AboutWindow>& m_about;
    Alarm* m_alarm;
    Timer* m_liveTimer = nullptr;
    Label* m_liveTime = nullptr;
    bool m_hasRung = false;       // the alarm player was given the sound since the panel opened

    Controls m_c{};
    std::array<MediaPlayer*, 4> m_players{};
    Snooze* m_snooze = nullptr;
    AutoSnooze* m_autoSnooze = nullptr;
    TimeEntry* m_timeEntry = nullptr;
    SoundPicker* m_picker = nullptr;
    DefaultSounds* m_defaultSounds = nullptr;
    Volume* m_volume = nullptr;
    RingPictures* m_ringPictures = nullptr;
};

} // namespace tocsinet
