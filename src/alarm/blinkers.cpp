/*
 * Builds the guidance blinkers from a table of ticks that `ticksFor` makes from the layout, and
 * wires each tick to its own timer. When that timer fires, the tick stops and starts other timers,
 * colours one control and shows and hides pictures. Each pair of timers hands the turn back and
 * forth, and the four snooze timers pass it round a ring, so starting one timer of a group keeps
 * the whole group going. The alarm button is never touched here: its ticks emit
 * `alarmButtonBlinked` for the panel to apply. Every control and timer is looked up once, when the
 * panel builds the blinkers.
 */
#include "alarm/blinkers.h"

#include "alarm/layouts.h"
#include "alarm/names.h"
#include "platform/timer.h"
#include "ui/form.h"

namespace tocsinet {

namespace names = panel_names;

namespace {

// What one tick sets: timers switched on and off, a colour for one control
// (the alarm button's face is the panel's to set), pictures shown and hidden.
struct Tick {
    // The timer whose tick applies this entry.
    const char* timer;
    QStringList timersOn;
    QStringList timersOff;
    // Null when the tick colours nothing; `kAlarmButton` when the colour goes out through the
    // signal instead.
    const char* colouredControl;
    QRgb colour;
    QStringList show;
    QStringList hide;
};

// Marks the entries whose colour and showing go to the panel by signal. It is compared by pointer,
// which works because the table takes this same constant.
constexpr const char* kAlarmButton = names::kSetAlarm;

// The four pictures of one snooze phase (0 to 3); the small can's name takes the layout's suffix.
QStringList snoozeFrame(const AlarmLayout& layout, int phase)
{
    return {names::kSleepIcons[phase], names::kSleepyFaces[phase], names::kCans[phase],
            withCanSuffix(layout, names::kSmallCans[phase])};
}

// The pictures of the three other phases, so that each tick hides what the phase before it showed:
// for phase 2 these are 12 names, from phases 0, 1 and 3.
QStringList snoozeOthers(const AlarmLayout& layout, int phase)
{
    QStringList others;
    for (int other = 0; other < 4; ++other) {
        if (other != phase)
            others << snoozeFrame(layout, other);
    }
    return others;
}

// Each row stops its own timer and starts the next one. wake[0] starts wake[1], and wake[1] starts
// wake[0], so the pair alternates. sleep[0] starts sleep[1], and so on until sleep[3] starts
// sleep[0]. Only snooze phases 0 and 1 colour the button; phases 2 and 3 leave its face as it was.
QList<Tick> ticksFor(const AlarmLayout& layout)
{
    const auto& wake = names::kWakeBlink;
    const auto& pick = names::kPickBlink;
    const auto& sleep = names::kSnoozeBlink;
    const auto& time = names::kTimeBlink;
    const auto& list = names::kListBlink;
    const auto& minutes = names::kMinutesBlink;
    const auto& clocks = names::kClocks;
    // The narrow panels swap the faces the other way round.
    const char* faceA = layout.behaviour.wakeFacesReversed ? names::kAwakeFace : names::kAwakeFace2;
    const char* faceB = layout.behaviour.wakeFacesReversed ? names::kAwakeFace2 : names::kAwakeFace;
    return {
        {wake[0], {wake[1]}, {wake[0]}, kAlarmButton, 0x800000, {faceA, clocks[0], clocks[2]}, {faceB, clocks[1]}},
        {wake[1], {wake[0]}, {wake[1]}, kAlarmButton, 0xFF0000, {kAlarmButton, faceB, clocks[1]}, {faceA, clocks[0], clocks[2]}},
        {pick[0], {pick[1]}, {pick[0]}, names::kPick, 0x008000, {names::kPickHands[0]}, {names::kPickHands[1]}},
        {pick[1], {pick[0]}, {pick[1]}, names::kPick, 0x00C000, {names::kPickHands[1]}, {names::kPickHands[0]}},
        {sleep[0], {sleep[1]}, {sleep[0], sleep[2], sleep[3]}, kAlarmButton, 0x00C0C0, snoozeFrame(layout, 0), snoozeOthers(layout, 0)},
        {sleep[1], {sleep[2]}, {sleep[0], sleep[1], sleep[3]}, kAlarmButton, 0x00FFFF, snoozeFrame(layout, 1), snoozeOthers(layout, 1)},
        {sleep[2], {sleep[3]}, {sleep[0], sleep[1], sleep[2]}, nullptr, 0, snoozeFrame(layout, 2), snoozeOthers(layout, 2)},
        {sleep[3], {sleep[0]}, {sleep[1], sleep[2], sleep[3]}, nullptr, 0, snoozeFrame(layout, 3), snoozeOthers(layout, 3)},
        {time[0], {time[1]}, {time[0]}, names::kTimeBox, 0x000000, {names::kTimeHands[0]}, {names::kTimeHands[1]}},
        {time[1], {time[0]}, {time[1]}, names::kTimeBox, 0x404040, {names::kTimeHands[1]}, {names::kTimeHands[0]}},
        {list[0], {list[1]}, {list[0]}, names::kFiles, 0x008000, {names::kListHands[0]}, {names::kListHands[1]}},
        {list[1], {list[0]}, {list[1]}, names::kFiles, 0x004000, {names::kListHands[1]}, {names::kListHands[0]}},
        {minutes[0], {minutes[1]}, {minutes[0]}, nullptr, 0, {names::kMinutesHands[0]}, {names::kMinutesHands[1]}},
        {minutes[1], {minutes[0]}, {minutes[1]}, nullptr, 0, {names::kMinutesHands[1]}, {names::kMinutesHands[0]}},
    };
}

// The colour a blinker gives: a button's face, a box's background.
void setColour(QWidget* widget, const QColor& colour)
{
    // A button sets its face and a text area its background; any other widget takes the colour as
    // both its Base and Window palette roles. A null widget is left alone.
    if (auto* button = qobject_cast<Button*>(widget)) {
        button->setFaceColour(colour);
    } else if (auto* area = qobject_cast<TextArea*>(widget)) {
        // Keeps the area's text colour; only the background changes.
        area->setColours(area->foreColour(), colour);
    } else if (widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, colour);
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    }
}

} // namespace

Blinkers::Blinkers(Form& panel, const AlarmLayout& layout) : QObject(&panel)
{
    const auto timers = [&panel](const QStringList& names) {
        QList<Timer*> found;
        for (const QString& name : names)
            found << panel.require<Timer>(name);
        return found;
    };
    const auto widgets = [&panel](const QStringList& names) {
        QList<QWidget*> found;
        for (const QString& name : names) {
            // The alarm button's name is left out of the show and hide lists; whether it is shown
            // travels in the signal instead.
            if (name != QLatin1String(kAlarmButton))
                found << panel.require(name);
        }
        return found;
    };
    for (const Tick& tick : ticksFor(layout)) {
        const QList<Timer*> off = timers(tick.timersOff), on = timers(tick.timersOn);
        const bool alarmButton = tick.colouredControl == kAlarmButton;
        // Null for the alarm button's ticks and for ticks that colour nothing, so the tick body
        // skips the colour.
        QWidget* coloured = tick.colouredControl && !alarmButton ? panel.require(tick.colouredControl) : nullptr;
        const QList<QWidget*> shown = widgets(tick.show), hidden = widgets(tick.hide);
        const bool showsAlarmButton = tick.show.contains(QLatin1String(kAlarmButton));
        const QColor colour = QColor::fromRgb(tick.colour);
        // The lambda captures the resolved lists and the colour by value, so the table from
        // `ticksFor` need not outlive the constructor.
        connect(panel.require<Timer>(tick.timer), &Timer::tick, this,
                [this, off, on, coloured, alarmButton, colour, shown, hidden, showsAlarmButton] {
                    for (Timer* timer : off)
                        timer->stop();
                    for (Timer* timer : on)
                        timer->start();
                    if (coloured)
                        setColour(coloured, colour);
                    if (alarmButton)
                        emit alarmButtonBlinked(colour, showsAlarmButton);
                    for (QWidget* widget : shown)
                        widget->show();
                    for (QWidget* widget : hidden)
                        widget->hide();
                });
    }
}

} // namespace tocsinet
