#pragma once

// The program as main() composes it, on the fakes, driven as a user drives
// it: clicks and keys on its real windows, in virtual time.

#include "about/about_window.h"
#include "alarm/alarm_panel.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "clock/led_face.h"
#include "clock/seven_segment.h"
#include "controls.h"
#include "layout_rows.h"
#include "startup/welcome_window.h"
#include "test_rig.h"
#include "ui/text_formats.h"

#include <QTemporaryDir>
#include <QtTest>

namespace tocsinet::test {


struct ProgramDriver {
    QTemporaryDir sounds; // the program's own sounds folder
    Rig rig;
    Program program{rig.platform};
    const int layout;

    // The screen is the layout's design screen, so "Start Alarm Clock" opens
    // that layout.
    explicit ProgramDriver(int layout, const QDateTime& start = QDateTime(QDate(2011, 1, 3), QTime(6, 50)))
        : rig(start), layout(layout)
    {
        rig.probe.screen = clockLayout(layout)->designScreen;
        rig.probe.power = {1, 100};
        for (const char* name : {"Alarm.wav", "BigBen.wav", "wavfileset2.wav"}) {
            QFile file(sounds.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", name);
        }
        rig.files = Files({sounds.path()});
    }

    ClockWindow* clock() const { return program.clockWindow(layout); }
    // The loaded panel, never a fresh one made by asking.
    AlarmPanel* panel() const { return clock() ? static_cast<AlarmPanel*>(clock()->loadedPanel()) : nullptr; }

    template <class T = QWidget>
    T* onPanel(const char* name) const
    {
        return find<T>(panel(), QString::fromLatin1(name));
    }
    template <class T = QWidget>
    T* onClock(const char* name) const
    {
        return find<T>(clock(), QString::fromLatin1(name));
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // The user's steps.
    void start() { program.start(); }
    void startAlarmClock() { click(find(program.welcome(), QStringLiteral("Command1"))); }
    void coverStart() { click(onClock<TextArea>("Alarmcoverstarttext")->viewport()); }
    void pickDefaultSound()
    {
        rig.dialogs.answers.enqueue(DialogAnswer::Yes);
        click(onPanel("cmdChange"));
        QWidget* option = onPanel("OptionAlarm");
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    void typeTime(const QString& text)
    {
        click(onPanel<TextArea>("Text2")->viewport());
        QTest::keyClicks(onPanel<TextArea>("Text2"), text);
    }
    void setAlarm() { click(onPanel("Command2")); }
    // From the cover's Start to Set Alarm.
    void arm(const QString& time)
    {
        coverStart();
        pickDefaultSound();
        typeTime(time);
        setAlarm();
    }
    void snooze() { click(onPanel("Command1")); }
    void stopReset() { click(onClock("StopAlarm")); }
    void restartAlarm() { click(onClock("Setalarm")); }
    void minimize()
    {
        click(onClock("Minimize"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void openAbout() { click(onPanel<Label>("Label4")); }
    void advanceTo(const QTime& time, int days = 0)
    {
        rig.time.advanceTo(QDateTime(rig.time.now().date().addDays(days), time));
    }

    // What the user sees and hears.
    bool armed() const
    {
        return panel() && find<Label>(panel(), QStringLiteral("Label2"))->text() == QLatin1String("Alarm Is Activated");
    }
    bool heard() const { return panel() && panel()->player(1)->isPlaying() && !panel()->player(1)->mute(); }
    QString caption() const { return panel() ? find<Button>(panel(), QStringLiteral("Command2"))->text() : QString(); }
    bool ringing() const { return heard() && caption() == QLatin1String("WAKE UP!"); }
    bool snoozing() const { return !heard() && caption() == QLatin1String("Snoozing"); }
    // The six digits a clock window's face shows, read from its lit bars
    // ("070005" for 7:00:05); '?' where the bars form no digit.
    static QString shownDigits(const ClockWindow& clock)
    {
        QString digits;
        const auto lit = [&clock](int seg, int bar) {
            return find<LedSegment>(&clock, QStringLiteral("Seg%1(%2)").arg(seg).arg(bar))->isLit();
        };
        // Tens of hours: bars 1 and 2, masked by Frame1 for 01 to 09.
        const bool one = lit(6, 1) || lit(6, 2);
        digits += find(&clock, QStringLiteral("Frame1"))->isHidden() && one ? u'1' : u'0';
        for (int seg = 5; seg >= 1; --seg) {
            BarMask bars = 0;
            for (int bar = 0; bar < 7; ++bar) {
                if (lit(seg, bar))
                    bars |= BarMask(1 << bar);
            }
            QChar digit = u'?';
            for (int n = 0; n <= 9; ++n) {
                if (barsOf(n) == bars)
                    digit = QChar(u'0' + n);
            }
            digits += digit;
        }
        return digits;
    }
    // The digits the face should show at a time.
    static QString digitsOf(const QTime& time)
    {
        QString text = ledTimeText(time);
        return text.left(8).remove(QLatin1Char(':'));
    }
    static QList<AboutWindow*> aboutWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<AboutWindow*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* about = qobject_cast<AboutWindow*>(widget); about && about->isVisible())
                found << about;
        }
        return found;
    }
};

} // namespace tocsinet::test
