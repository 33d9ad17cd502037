#include "alarm/snooze.h"

#include "alarm/alarm_panel.h"
#include "alarm/colours.h"
#include "alarm/ringing.h"
#include "alarm/sound_picker.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"
#include "ui/text_formats.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tocsinet {
namespace {

constexpr QRgb kRecycleGreen = 0x00C000;

// What the snooze-minutes box accepts: a number, nothing else.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

qint16 countUp(qint16 count)
{
    return count == std::numeric_limits<qint16>::max() ? count : qint16(count + 1);
}

Snooze::Snooze(AlarmPanel& panel, Ringing& ringing) : QObject(&panel), m_panel(panel), m_ringing(ringing)
{
    auto* button = panel.control<Button>("Command1");
    connect(button, &Button::clicked, this, &Snooze::snooze);
    // Every layout: any key on the Snooze button silences the alarm; the
    // space bar then presses it.
    connect(button, &Button::keyPressed, this, &Snooze::silence);
    connect(panel.control<Timer>("OneMintmr"), &Timer::tick, this, &Snooze::minuteTick);

    auto* minutes = panel.control<TextBox>("Text1");
    connect(minutes, &TextBox::clicked, this, &Snooze::clickMinutes);
    connect(minutes, &TextBox::textChanged, this, &Snooze::minutesChanged);
    connect(minutes, &TextBox::gotFocus, this, &Snooze::minutesFocused);
    minutes->installEventFilter(this);
}

void Snooze::silence()
{
    m_panel.player(1)->setMute(true);
    m_panel.control<Timer>("OneMintmr")->start();
}

void Snooze::snooze()
{
    AlarmPanel& p = m_panel;
    const AlarmLayout& layout = p.layout();
    const QString suffix = QString::fromLatin1(layout.smallTrashcanSuffix);

    silence();
    auto* command2 = p.control<Button>("Command2");
    command2->show();
    command2->setText(QStringLiteral("Snoozing"));
    command2->setFaceColour(QColor::fromRgb(kCyan));
    showControls(p, {"SleepIcon3", "Sleepy0"}, true);
    hideQuietly(p.control<QWidget>("Snoozebar"));
    p.control<Timer>("Timer7")->start();
    p.control<Timer>("Timer8")->setEnabled(layout.snoozeStartsTwoPhases);
    setTimers(p, {"Timer13", "Timer14"}, false);
    setTimers(p, {"Timer3", "Timer4"}, false);
    p.clock().stopFlashing();
    p.clock().setDigitColour(QColor::fromRgb(kRed));
    showControls(p, {"Happyface", "HappyFace2", "Clock2(0)", "Clock2(1)", "Clock2(2)"}, false);
    for (int can = 1; can <= 4; ++can) {
        p.control<QWidget>(QStringLiteral("Trashcan%1").arg(can))->show();
        p.control<QWidget>(QStringLiteral("Trashcan%1%2").arg(can).arg(suffix))->show();
    }
    auto* seconds = p.control<TextBox>("AutoSnoozetime");
    auto* frame = p.control<Shape>("AutoSnoozeFrame");
    if (!p.control<CheckBox>("Snoozecheck")->isChecked()) {
        seconds->hide();
        p.control<QWidget>(QString::fromLatin1(layout.recycleName))->show();
        // A solid green ground behind the recycle picture.
        frame->setFillColour(QColor::fromRgb(kRecycleGreen));
    } else {
        seconds->show();
        p.control<QWidget>("AutoSnoozeText")->show();
    }
    frame->show();
    seconds->setEnabled(false);
    emit p.snoozed(secondsLeft());
}

// The next ring comes when the minute count reaches the snooze minutes; the
// minute under way is counted whole, so this errs on the late side by less
// than a minute.
qint64 Snooze::secondsLeft() const
{
    const qint16 minutes = typedCount(m_panel.control<TextBox>("Text1")->text());
    if (minutes <= m_minuteCount)
        return -1;
    return qint64(minutes - m_minuteCount) * 60;
}

// The snooze minutes are read on every tick, so a changed box counts from
// the next minute on.
void Snooze::minuteTick()
{
    const qint16 minutes = typedCount(m_panel.control<TextBox>("Text1")->text());
    m_minuteCount = countUp(m_minuteCount);
    if (m_minuteCount != minutes)
        return;
    ringAgain();
}

void Snooze::ringAgain()
{
    AlarmPanel& p = m_panel;
    const QString suffix = QString::fromLatin1(p.layout().smallTrashcanSuffix);
    MediaPlayer* alarm = p.player(1);

    alarm->setMute(false);
    // A player that fell silent since the last ring would leave this ring
    // silent: it starts again.
    if (m_ringing.hasRung() && !alarm->isPlaying())
        alarm->setFileName(p.control<TextBox>("txtPath")->text());
    setTimers(p, {"Timer3", "Timer4"}, true);
    setTimers(p, {"Timer7", "Timer8", "Timer13", "Timer14"}, false);
    auto* command2 = p.control<Button>("Command2");
    command2->show();
    p.clock().startFlashing();
    alarm->setProperty23(false);
    command2->setText(QStringLiteral("WAKE UP!"));
    command2->setFaceColour(QColor::fromRgb(kRed));
    bringAlarmForward(p);
    p.clock().setCoverShown(false);
    showControls(p, {"Sleepicon0", "Sleepicon1", "Sleepicon2", "SleepIcon3", "Sleepy0", "Sleepy2", "Sleepy4",
                     "Sleepy6"},
                 false);
    for (int can = 1; can <= 4; ++can) {
        p.control<QWidget>(QStringLiteral("Trashcan%1").arg(can))->hide();
        p.control<QWidget>(QStringLiteral("Trashcan%1%2").arg(can).arg(suffix))->hide();
    }
    showControls(p, {"Happyface", "Snoozebar", "Clock2(0)", "Clock2(1)", "Clock2(2)"}, true);
    showControls(p, {"AutoSnoozeFrame", "AutoSnoozetime", "AutoSnoozeText"}, false);
    p.control<QWidget>(QString::fromLatin1(p.layout().recycleName))->hide();
    p.clock().markBrightness(Brightness::Bright);
    if (p.control<CheckBox>("Snoozecheck")->isChecked())
        p.control<Timer>("Timer15")->start();
    m_minuteCount = 0;
    emit p.ringing();
}

void Snooze::clickMinutes()
{
    AlarmPanel& p = m_panel;
    showControls(p, {"Lefthand1", "Lefthand2"}, false);
    auto* minutes = p.control<TextBox>("Text1");
    minutes->clear();
    p.control<QWidget>("Command2")->setEnabled(false);
    auto* path = p.control<TextBox>("txtPath");
    if (path->text().isEmpty())
        p.platform().dialogs.show(&p, QStringLiteral("Alarm Clock"), QStringLiteral("You must pick a Wav file first"),
                                  DialogIcon::Information, DialogButtons::Ok);
    enableControls(p, {"Text2", "Command3"}, false);
    showControls(p, {"DriveList", "DirList", "FileList", "PatternCombo", "cmdChange"}, false);
    path->setColours(QColor::fromRgb(kRed), Qt::black);
    path->setBorder(false);
    auto* text2 = p.control<TextArea>("Text2");
    text2->setColours(text2->foreColour(), Qt::black);
    p.setFontOf(text2, sans(14, true));
    text2->setText(QString());
    setTimers(p, {"Timer9", "Timer10"}, false);
    if (p.layout().hidesFirstOptions)
        showControls(p, {"OptionAlarm", "OptionBigBen", "OptionRooster", "OptionCuckoo"}, false);
}

// Any key, before its character lands in the box: one keystroke enters one
// character and leaves the keyboard in the alarm-time box.
void Snooze::keyInMinutes()
{
    AlarmPanel& p = m_panel;
    auto* text2 = p.control<TextArea>("Text2");
    text2->setEnabled(true);
    text2->setFocus();
    p.control<QWidget>("Command3")->setEnabled(true);
    auto* command2 = p.control<QWidget>("Command2");
    command2->setEnabled(true);
    command2->show();
    text2->setColours(text2->foreColour(), Qt::black);
    setTimers(p, {"Timer9", "Timer10", "Timer16", "Timer17"}, false);
    showControls(p, {"handdown1", "handdown2"}, false);
}

void Snooze::minutesChanged(const QString& text)
{
    AlarmPanel& p = m_panel;
    if (text.isEmpty())
        return;
    if (isNumber(text)) {
        setTimers(p, {"Timer9", "Timer10"}, true);
        return;
    }
    auto* minutes = p.control<TextBox>("Text1");
    minutes->clear();
    p.platform().dialogs.show(&p, QStringLiteral("Tocsinet"), QStringLiteral("You have to enter Numbers only !"),
                              DialogIcon::Critical, DialogButtons::Ok);
    showControls(p, {"Lefthand1", "Lefthand2"}, false);
    minutes->setFocus();
    setTimers(p, {"Timer16", "Timer17"}, true);
    setTimers(p, {"Timer9", "Timer10"}, false);
}

void Snooze::minutesFocused()
{
    showControls(m_panel, {"Lefthand1", "Lefthand2"}, false);
    setTimers(m_panel, {"Timer9", "Timer10"}, false);
}

bool Snooze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        keyInMinutes();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
