#pragma once

#include <QColor>
#include <QObject>

namespace tocsinet {

struct AlarmLayout;
class Form;

// The guidance blinkers and animations: groups of 200 ms timers that switch
// each other on and off, each tick setting a colour and showing one picture
// of a pair (or of four). Each group belongs to one feature, which starts
// and stops it: Pick Wav File Path's and the sounds' to the sound picker,
// the alarm time's to the time entry, the snooze minutes' to the snooze,
// the ring's and the snoozing animation to the panel.
class Blinkers : public QObject {
    Q_OBJECT
public:
    Blinkers(Form& panel, const AlarmLayout& layout);

signals:
    // The wake-up and snooze blinkers' tick for the alarm button: its face
    // takes `face`, and `show` brings it back where it was hidden.
    void alarmButtonBlinked(const QColor& face, bool show);
};

} // namespace tocsinet
