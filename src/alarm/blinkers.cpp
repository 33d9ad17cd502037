#include "alarm/blinkers.h"

#include "alarm/layouts.h"
#include "platform/timer.h"
#include "ui/form.h"

namespace tocsinet {
namespace {

// What one tick sets: timers switched on and off, a colour for one control
// (the alarm button's face is the panel's to set), pictures shown and hidden.
struct Tick {
    const char* timer;
    QStringList timersOn;
    QStringList timersOff;
    const char* colouredControl;
    QRgb colour;
    QStringList show;
    QStringList hide;
};

constexpr const char* kAlarmButton = "Command2";

QStringList snoozeFrame(int phase, const QString& suffix)
{
    const QStringList icons = {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3"};
    const QStringList faces = {"Sleepy0", "Sleepy2", "Sleepy4", "Sleepy6"};
    QStringList frame;
    frame << icons[phase] << faces[phase] << QStringLiteral("Trashcan%1").arg(phase + 1)
          << QStringLiteral("Trashcan%1%2").arg(phase + 1).arg(suffix);
    return frame;
}

QStringList snoozeOthers(int phase, const QString& suffix)
{
    QStringList others;
    for (int other = 0; other < 4; ++other) {
        if (other != phase)
            others << snoozeFrame(other, suffix);
    }
    return others;
}

QList<Tick> ticksFor(const AlarmLayout& layout)
{
    const QString suffix = QString::fromLatin1(layout.smallTrashcanSuffix);
    // The narrow panels swap the faces the other way round.
    const QString faceA = layout.behaviour.wakeFacesReversed ? "Happyface" : "HappyFace2";
    const QString faceB = layout.behaviour.wakeFacesReversed ? "HappyFace2" : "Happyface";
    return {
        {"Timer3", {"Timer4"}, {"Timer3"}, kAlarmButton, 0x800000, {faceA, "Clock2(0)", "Clock2(2)"}, {faceB, "Clock2(1)"}},
        {"Timer4", {"Timer3"}, {"Timer4"}, kAlarmButton, 0xFF0000, {kAlarmButton, faceB, "Clock2(1)"}, {faceA, "Clock2(0)", "Clock2(2)"}},
        {"Timer5", {"Timer6"}, {"Timer5"}, "cmdChange", 0x008000, {"Righthand"}, {"Righthand2"}},
        {"Timer6", {"Timer5"}, {"Timer6"}, "cmdChange", 0x00C000, {"Righthand2"}, {"Righthand"}},
        {"Timer7", {"Timer8"}, {"Timer7", "Timer13", "Timer14"}, kAlarmButton, 0x00C0C0, snoozeFrame(0, suffix), snoozeOthers(0, suffix)},
        {"Timer8", {"Timer13"}, {"Timer7", "Timer8", "Timer14"}, kAlarmButton, 0x00FFFF, snoozeFrame(1, suffix), snoozeOthers(1, suffix)},
        {"Timer13", {"Timer14"}, {"Timer7", "Timer8", "Timer13"}, nullptr, 0, snoozeFrame(2, suffix), snoozeOthers(2, suffix)},
        {"Timer14", {"Timer7"}, {"Timer8", "Timer13", "Timer14"}, nullptr, 0, snoozeFrame(3, suffix), snoozeOthers(3, suffix)},
        {"Timer9", {"Timer10"}, {"Timer9"}, "Text2", 0x000000, {"Lefthand1"}, {"Lefthand2"}},
        {"Timer10", {"Timer9"}, {"Timer10"}, "Text2", 0x404040, {"Lefthand2"}, {"Lefthand1"}},
        {"Timer11", {"Timer12"}, {"Timer11"}, "FileList", 0x008000, {"Righthand3"}, {"Righthand4"}},
        {"Timer12", {"Timer11"}, {"Timer12"}, "FileList", 0x004000, {"Righthand4"}, {"Righthand3"}},
        {"Timer16", {"Timer17"}, {"Timer16"}, nullptr, 0, {"handdown1"}, {"handdown2"}},
        {"Timer17", {"Timer16"}, {"Timer17"}, nullptr, 0, {"handdown2"}, {"handdown1"}},
    };
}

// The colour a blinker gives: a button's face, a box's background.
void setColour(QWidget* widget, const QColor& colour)
{
    if (auto* button = qobject_cast<Button*>(widget)) {
        button->setFaceColour(colour);
    } else if (auto* area = qobject_cast<TextArea*>(widget)) {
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
            if (name != QLatin1String(kAlarmButton))
                found << panel.require(name);
        }
        return found;
    };
    for (const Tick& tick : ticksFor(layout)) {
        const QList<Timer*> off = timers(tick.timersOff), on = timers(tick.timersOn);
        const bool alarmButton = tick.colouredControl == kAlarmButton;
        QWidget* coloured = tick.colouredControl && !alarmButton
                                ? panel.require(QString::fromLatin1(tick.colouredControl))
                                : nullptr;
        const QList<QWidget*> shown = widgets(tick.show), hidden = widgets(tick.hide);
        const bool showsAlarmButton = tick.show.contains(QLatin1String(kAlarmButton));
        const QColor colour = QColor::fromRgb(tick.colour);
        connect(panel.require<Timer>(QString::fromLatin1(tick.timer)), &Timer::tick, this,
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
