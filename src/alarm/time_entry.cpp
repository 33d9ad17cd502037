#include "alarm/time_entry.h"

#include "alarm/alarm_panel.h"
#include "alarm/alarm_text.h"
#include "alarm/colours.h"
#include "alarm/ringing.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

#include <QKeyEvent>

namespace tocsinet {
namespace {

constexpr QRgb kGrey = 0xC0C0C0;
const char kTitle[] = "Alarm Clock";

void tell(AlarmPanel& panel, const QString& text)
{
    panel.platform().dialogs.show(&panel, QString::fromLatin1(kTitle), text, DialogIcon::Information,
                                  DialogButtons::Ok);
}

} // namespace

TimeEntry::TimeEntry(AlarmPanel& panel, Ringing& ringing) : QObject(&panel), m_panel(panel), m_ringing(ringing)
{
    auto* box = panel.control<TextArea>("Text2");
    connect(box, &TextArea::clicked, this, &TimeEntry::clickTimeBox);
    box->installEventFilter(this);
    // Set Alarm, whatever the button reads ("WAKE UP!" and "Snoozing" too).
    connect(panel.control<Button>("Command2"), &Button::clicked, this, &TimeEntry::setAlarm);
}

// Every click empties the box, also one made to correct a typed time.
void TimeEntry::clickTimeBox()
{
    AlarmPanel& p = m_panel;
    const AlarmLayout& layout = p.layout();
    auto* box = p.control<TextArea>("Text2");
    box->setText(QString());
    auto* pick = p.control<Button>("cmdChange");
    pick->setFaceColour(Qt::black);
    pick->setFlat(true);
    pick->hide();
    p.control<QWidget>("Command3")->setEnabled(true);
    auto* setButton = p.control<QWidget>("Command2");
    setButton->setEnabled(true);
    setButton->show();
    p.control<QWidget>("Snoozecheck")->setEnabled(true);
    if (layout.textClickDisablesTest)
        p.control<QWidget>("Testwav")->setEnabled(false);
    auto* minutes = p.control<TextBox>("Text1");
    if (minutes->text().isEmpty()) {
        tell(p, QString::fromLatin1(layout.snoozeFirstMessage));
        minutes->setFocus();
    }
    showControls(p, {"DriveList", "DirList", "FileList", "PatternCombo"}, false);
    auto* path = p.control<TextBox>("txtPath");
    path->setColours(QColor::fromRgb(kRed), Qt::black);
    path->setBorder(false);
    setTimers(p, {"Timer9", "Timer10"}, false);
    box->setColours(box->foreColour(), Qt::black);
    p.setFontOf(box, sans(layout.text2EntryPoints, true));
    showControls(p, {"Lefthand1", "Lefthand2"}, false);
    if (layout.hasHandLeftTop)
        showControls(p, {"Handlefttop1", "Handlefttop2"}, false);
    if (layout.hidesFirstOptions)
        showControls(p, {"OptionAlarm", "OptionBigBen", "OptionRooster", "OptionCuckoo"}, false);
}

// Every key reaches the box unchanged; Enter adds a line break, which the
// tests then refuse.
void TimeEntry::keyInTimeBox()
{
    AlarmPanel& p = m_panel;
    p.control<QWidget>("Command3")->setEnabled(true);
    auto* setButton = p.control<QWidget>("Command2");
    setButton->setEnabled(true);
    setButton->show();
    p.control<QWidget>("Snoozecheck")->setEnabled(true);
    auto* box = p.control<TextArea>("Text2");
    p.setFontOf(box, sans(14, true));
    box->setColours(QColor::fromRgb(kRed), Qt::black);
    setTimers(p, {"Timer9", "Timer10"}, false);
    showControls(p, {"Lefthand1", "Lefthand2"}, false);
}

void TimeEntry::setAlarm()
{
    AlarmPanel& p = m_panel;
    // The text exactly as typed, a line break counting as CR LF.
    QString typed = p.control<TextArea>("Text2")->text();
    typed.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const AlarmTextReading reading = readAlarmText(typed);
    if (reading.verdict == AlarmTextVerdict::TooShort)
        return refuse();
    p.control<QWidget>("Testwav")->hide();
    if (reading.verdict == AlarmTextVerdict::Refused)
        return refuse();

    // Pressed again within the very second of the stored alarm time: the
    // sound starts again and the live time stands, so the check rings anew.
    auto* live = p.control<Timer>("Timer1");
    const QString stored = p.alarmTimeText();
    const QString path = p.control<TextBox>("txtPath")->text();
    if (!stored.isEmpty() && p.liveTime() == stored) {
        p.player(1)->setFileName(path);
        live->stop();
    } else {
        live->start();
    }
    if (path.isEmpty()) {
        // Nothing is armed, so no check will ring anew and restart the live
        // time: it goes on now.
        live->start();
        tell(p, QStringLiteral("You must pick a Wav file first"));
        // "Pick Wav File Path" takes the keyboard when it can; hidden (after
        // a click into the alarm-time box) it cannot, and the focus stays.
        auto* pick = p.control<QWidget>("cmdChange");
        if (pick->isVisible() && pick->isEnabled())
            pick->setFocus();
        return;
    }
    p.setAlarmTime(typed);
    arm(reading.time);
    p.control<Timer>("Timer2")->start();
    m_ringing.checkFromNow();
}

void TimeEntry::refuse()
{
    AlarmPanel& p = m_panel;
    tell(p, QString::fromLatin1(p.layout().invalidTimeMessage));
    auto* box = p.control<TextArea>("Text2");
    box->setFocus();
    box->setText(QString());
}

void TimeEntry::arm(const QTime& time)
{
    AlarmPanel& p = m_panel;
    const AlarmLayout& layout = p.layout();
    auto* status = p.control<Label>("Label2");
    status->setText(QStringLiteral("Alarm Is Activated"));
    p.player(1)->hide();
    p.control<QWidget>("Slider1")->hide();
    p.setFontOf(status, sans(layout.label2ArmedPoints, status->layoutFont().bold()));
    if (p.clock().control<CheckBox>("Silence1")->checkState() != Qt::Unchecked)
        p.player(3)->setFileName(QStringLiteral("wavfileset2.wav"));
    status->setForeColour(QColor::fromRgb(kRed));
    auto* cancel = p.control<QWidget>("Command3");
    cancel->hide();
    cancel->setEnabled(false);
    p.control<Label>("Label1")->setForeColour(QColor::fromRgb(kGrey));
    p.control<Shape>("Shape1")->setBorder(QColor::fromRgb(kGrey), 1);
    enableControls(p, {"Text1", "Text2", "cmdChange"}, false);
    enableControls(p, {"snoozebtn", "Command1"}, true);
    // Set Alarm, which has the keyboard, goes next; the Snooze button comes
    // after it in the tab order and takes the keyboard, so the space bar
    // snoozes (and the path box, whose focus empties the sound, never gets it).
    p.control<QWidget>("Command1")->setFocus();
    showControls(p, {"Command2", "Snoozecheck"}, false);
    p.setAlarmTime(time);
    showControls(p, {"DriveList", "DirList", "FileList", "PatternCombo"}, false);
    auto* path = p.control<TextBox>("txtPath");
    path->show();
    path->setColours(QColor::fromRgb(kRed), Qt::black);
    path->setBorder(false);
    showControls(p, {"Label4", "Shape2", "Label5"}, false);
    setTimers(p, {"Timer9", "Timer10"}, false);
    auto* box = p.control<TextArea>("Text2");
    box->setColours(box->foreColour(), Qt::black);
    p.control<QWidget>("AutoSnoozetime")->setEnabled(false);
    if (p.control<CheckBox>("Snoozecheck")->isChecked())
        p.control<Label>("Label6")->setText(QString::fromLatin1(layout.autoSnoozeNotice));
    p.clock().colourCover();
    emit p.armed(time);
}

bool TimeEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        keyInTimeBox();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
