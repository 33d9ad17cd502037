// Thousands of random steps of a user on the whole program, in every layout,
// in virtual time: clicks and keys on any visible, enabled control of any of
// its windows, typed texts, time passing, the clock set forward and back and
// across midnight. After every step: the program still runs, at most one
// About window is open, every clock face shows the time, and an armed alarm
// whose time comes rings.
//
// TOCSINET_SEED replays one seed; TOCSINET_RANDOM_STEPS sets the steps per
// layout (default 1000).

#include "program_driver.h"
#include "test_main.h"

#include <QAbstractItemView>
#include <QRandomGenerator>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QStringList kTexts = {"7:00 am", "7:01 am", "12:00 pm", "10:5 am", "5 :15 am", "13:00 pm", "5:60 am",
                            "x5:15 am", "9", "1", "0", "-3", "2.5", "32767", "99999", "abc", " ", "", "7:00am",
                            QStringLiteral("10:0\tam"), QStringLiteral("7:02 pm\n")};

// The windows of the program that can be seen.
QList<Form*> shownWindows(const Program& program)
{
    QList<Form*> windows;
    const auto add = [&windows](Form* form) {
        if (form && form->isVisible())
            windows << form;
    };
    add(program.welcome());
    for (int layout : kAllLayouts) {
        if (ClockWindow* clock = program.clockWindow(layout)) {
            add(clock);
            add(clock->loadedPanel());
        }
    }
    add(program.aboutWindow());
    return windows;
}

// A control a user can reach: named by the program, shown, enabled; not the
// EXIT texts, which end the program.
bool reachable(const ClockWindow* clock, const QWidget* widget)
{
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !widget->isVisible() || !widget->isEnabled())
        return false;
    if (clock && (name == QLatin1String(clock->layout().exitTopName)
                  || name == QLatin1String(clock->layout().exitBottomName)))
        return false;
    return true;
}

// The alarm of a panel while it waits: its check runs for a time of day.
// This is what the checks after each step must know, and no control shows
// it: a panel snoozed before its alarm time (its check waiting) looks just
// as one snoozed after the ring (its check stopped).
std::optional<QTime> waitingAlarm(const AlarmPanel* panel)
{
    if (!panel || !find<Timer>(panel, "Timer2")->isEnabled())
        return std::nullopt;
    return panel->alarm().time();
}

struct RandomUser {
    ProgramDriver& d;
    QRandomGenerator rng;
    QStringList steps; // what was done, for the failure message
    int rings = 0;     // alarms heard ringing in their second
    QString failure;   // the first fault seen, with the steps that led to it

    QList<AlarmPanel*> panels() const
    {
        QList<AlarmPanel*> found;
        for (int layout : kAllLayouts) {
            if (ClockWindow* clock = d.program.clockWindow(layout); clock && clock->loadedPanel())
                found << static_cast<AlarmPanel*>(clock->loadedPanel());
        }
        return found;
    }

    void clickSomething()
    {
        const QList<Form*> windows = shownWindows(d.program);
        if (windows.isEmpty())
            return;
        Form* window = windows[rng.bounded(int(windows.size()))];
        auto* clock = qobject_cast<ClockWindow*>(window);
        if (auto* panel = qobject_cast<AlarmPanel*>(window))
            clock = &panel->clock();
        QList<QWidget*> controls;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (reachable(clock, widget))
                controls << widget;
        }
        if (controls.isEmpty())
            return;
        QWidget* target = controls[rng.bounded(int(controls.size()))];
        steps << QStringLiteral("click %1 on %2").arg(target->objectName(), window->objectName());
        if (auto* view = qobject_cast<QAbstractItemView*>(target); view && view->model()->rowCount() > 0) {
            const QModelIndex row = view->model()->index(rng.bounded(view->model()->rowCount()), 0);
            view->scrollTo(row);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
            return;
        }
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
            target = area->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(qMin(6, target->width() / 2), target->height() / 2));
    }

    void pressKey()
    {
        const QList<Form*> windows = shownWindows(d.program);
        if (windows.isEmpty())
            return;
        Form* window = windows[rng.bounded(int(windows.size()))];
        static const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_5,
                                       Qt::Key_A, Qt::Key_Backspace};
        const Qt::Key key = keys[rng.bounded(int(std::size(keys)))];
        QWidget* to = window->focusWidget() ? window->focusWidget() : window;
        steps << QStringLiteral("key %1 to %2").arg(key).arg(to->objectName());
        QTest::keyClick(to, key);
    }

    void typeText()
    {
        const QList<Form*> windows = shownWindows(d.program);
        QList<QWidget*> boxes;
        for (Form* window : windows) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if ((qobject_cast<TextBox*>(widget) || qobject_cast<TextArea*>(widget)) && reachable(nullptr, widget))
                    boxes << widget;
            }
        }
        if (boxes.isEmpty())
            return;
        QWidget* box = boxes[rng.bounded(int(boxes.size()))];
        const QString text = kTexts[rng.bounded(int(kTexts.size()))];
        steps << QStringLiteral("type \"%1\" into %2").arg(text, box->objectName());
        box->setFocus();
        for (QChar c : text) {
            const Qt::Key key = c == u'\n' ? Qt::Key_Return : c == u'\t' ? Qt::Key_Tab : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, box, key, QString(c), Qt::NoModifier);
        }
    }

    // Time passes; every alarm whose time comes on the way rings in its second.
    void letTimePass(qint64 ms)
    {
        const QDateTime target = d.rig.time.now().addMSecs(ms);
        steps << QStringLiteral("wait until %1").arg(target.toString(QStringLiteral("ddd hh:mm:ss.zzz")));
        for (;;) {
            const QDateTime now = d.rig.time.now();
            QDateTime next;
            for (AlarmPanel* panel : panels()) {
                if (const std::optional<QTime> alarm = waitingAlarm(panel)) {
                    QDateTime at(now.date(), *alarm);
                    if (at <= now)
                        at = at.addDays(1);
                    if (at <= target && (!next.isValid() || at < next))
                        next = at;
                }
            }
            if (!next.isValid())
                break;
            d.rig.time.advanceTo(next.addMSecs(1100));
            checkRang(next);
        }
        d.rig.time.advanceTo(target);
    }

    // Every panel whose alarm was due at `when` rang: its check stopped and
    // its player plays, heard unless the automatic snooze already took it.
    void checkRang(const QDateTime& when)
    {
        for (AlarmPanel* panel : panels()) {
            if (const std::optional<QTime> alarm = waitingAlarm(panel); alarm && *alarm == when.time())
                fail(QStringLiteral("the alarm of %1 for %2 did not ring").arg(panel->objectName(), alarm->toString()));
            if (panel->alarm().time() != when.time())
                continue;
            MediaPlayer* player = panel->player(1);
            const bool autoSnooze = find<CheckBox>(panel, "Snoozecheck")->isChecked();
            if (!player->isPlaying() || (player->mute() && !autoSnooze))
                fail(QStringLiteral("the alarm of %1 rang but is not heard").arg(panel->objectName()));
            ++rings;
        }
    }

    void setClock(const QDateTime& when)
    {
        steps << QStringLiteral("clock set to %1").arg(when.toString(QStringLiteral("ddd hh:mm:ss")));
        // An alarm whose time the clock jumps over (by an hour at most) rings
        // at the next check.
        QList<std::pair<AlarmPanel*, QTime>> jumped;
        const QDateTime from = d.rig.time.now();
        for (AlarmPanel* panel : panels()) {
            if (const std::optional<QTime> alarm = waitingAlarm(panel)) {
                QDateTime at(when.date(), *alarm);
                if (at > when)
                    at = at.addDays(-1);
                if (at > from && at.secsTo(when) < 3600 - 2)
                    jumped << std::pair{panel, *alarm};
            }
        }
        d.rig.time.setWallClock(when);
        d.rig.time.advance(1100);
        for (const auto& [panel, alarm] : jumped) {
            if (!panels().contains(panel))
                continue;
            if (waitingAlarm(panel) == alarm)
                fail(QStringLiteral("the alarm of %1 for %2 was jumped over and did not ring")
                         .arg(panel->objectName(), alarm.toString()));
            if (panel->player(1)->isPlaying())
                ++rings;
        }
    }

    // The usual way to an armed alarm, each step taken where its control can
    // be seen and used: the cover's Start, a default sound, a time a minute
    // or two ahead, Set Alarm.
    void armSoon()
    {
        const QTime at = d.rig.time.now().time().addSecs(60 * rng.bounded(1, 3));
        const QString text = QLocale::c().toString(at, QStringLiteral("h:mm ap"));
        steps << QStringLiteral("arm for %1").arg(text);
        const auto usable = [this](const char* name, bool onClock = false) {
            const Form* form = onClock ? static_cast<const Form*>(d.clock()) : d.panel();
            const QWidget* w = form ? find<QWidget>(form, QString::fromLatin1(name)) : nullptr;
            return w && w->isVisible() && w->isEnabled();
        };
        if (usable("Alarmcoverstarttext", true))
            d.coverStart();
        if (usable("cmdChange"))
            d.pickDefaultSound();
        if (usable("Text2"))
            d.typeTime(text);
        if (usable("Command2"))
            d.setAlarm();
    }

    // The user walks away until the next alarm (in a quarter of an hour at
    // most) has come and gone a little.
    void awaitAlarm()
    {
        QDateTime next;
        const QDateTime now = d.rig.time.now();
        for (AlarmPanel* panel : panels()) {
            if (const std::optional<QTime> alarm = waitingAlarm(panel)) {
                QDateTime at(now.date(), *alarm);
                if (at <= now)
                    at = at.addDays(1);
                if (!next.isValid() || at < next)
                    next = at;
            }
        }
        if (next.isValid() && now.secsTo(next) < 15 * 60)
            letTimePass(now.msecsTo(next) + rng.bounded(100, 30 * 1000));
    }

    void step()
    {
        d.rig.dialogs.answers.enqueue(rng.bounded(2) ? DialogAnswer::Yes : DialogAnswer::No);
        const int r = rng.bounded(100);
        const QDateTime now = d.rig.time.now();
        if (r < 45)
            clickSomething();
        else if (r < 57)
            pressKey();
        else if (r < 67)
            typeText();
        else if (r < 71)
            armSoon();
        else if (r < 72)
            awaitAlarm();
        else if (r < 74)
            setClock(now.addSecs(rng.bounded(1, 7200)));
        else if (r < 76)
            setClock(now.addSecs(-rng.bounded(1, 3600)));
        else if (r < 77)
            setClock(QDateTime(now.date(), QTime(23, 59, 50)));
        else if (r < 95)
            letTimePass(rng.bounded(100, 10 * 1000));
        else if (r < 99)
            letTimePass(rng.bounded(100, 5 * 60 * 1000));
        else
            letTimePass(rng.bounded(100, 20 * 60 * 1000));
        // A second later, every face shows the time.
        letTimePass(1100);
        checkFaces();
        if (ProgramDriver::aboutWindows().size() > 1)
            fail(QStringLiteral("more than one About window"));
    }

    // The face changes a few milliseconds after the wall-clock second.
    void checkFaces()
    {
        const QDateTime now = d.rig.time.now();
        const QString expected = ProgramDriver::digitsOf(now.time());
        const QString previous = ProgramDriver::digitsOf(now.addSecs(-1).time());
        for (int layout : kAllLayouts) {
            if (ClockWindow* clock = d.program.clockWindow(layout)) {
                const QString shown = ProgramDriver::shownDigits(*clock);
                if (shown != expected && !(now.time().msec() < 20 && shown == previous))
                    fail(QStringLiteral("%1 shows %2 at %3").arg(clock->objectName(), shown, expected));
            }
        }
    }

    // The walk stops with the step in which the first fault was seen.
    void fail(const QString& what)
    {
        if (!failure.isEmpty())
            return;
        const QStringList last = steps.mid(qMax(0, int(steps.size()) - 12));
        failure = what + QStringLiteral("\nlast steps:\n  ") + last.join(QStringLiteral("\n  "));
    }
};

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT
private slots:
    void randomSteps_data();
    void randomSteps();
    void cleanupTestCase();

private:
    int m_rings = 0;
};

// The walks reached the alarm at all, so its rule was put to the test.
void TestRandomUse::cleanupTestCase()
{
    QVERIFY(m_rings > 0);
}

void TestRandomUse::randomSteps_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<quint32>("seed");
    bool fixed = false;
    const quint32 chosen = qEnvironmentVariableIntValue("TOCSINET_SEED", &fixed);
    for (int layout : kAllLayouts)
        QTest::newRow(qPrintable(QString::number(layout))) << layout << (fixed ? chosen : quint32(layout * 7919));
}

void TestRandomUse::randomSteps()
{
    QFETCH(int, layout);
    QFETCH(quint32, seed);
    bool set = false;
    const int steps = qEnvironmentVariableIntValue("TOCSINET_RANDOM_STEPS", &set);
    qInfo("layout %d, seed %u (replay: TOCSINET_SEED=%u)", layout, seed, seed);
    ProgramDriver d(layout);
    RandomUser user{d, QRandomGenerator(seed), {}, 0, {}};
    d.start();
    d.startAlarmClock();
    for (int i = 0; i < (set ? steps : 1000); ++i) {
        user.step();
        if (!user.failure.isEmpty())
            QFAIL(qPrintable(user.failure));
    }
    qInfo("%d alarms rang in their second", user.rings);
    m_rings += user.rings;
}

TOCSINET_TEST_MAIN(TestRandomUse)
#include "test_random_use.moc"
