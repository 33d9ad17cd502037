// A night of the real program (its windows on the offscreen platform, in
// virtual time) with the real clients of the desktop's services, against
// python-dbusmock's gnome-session, logind and notification daemon on a
// private bus, and the real wake helper on the real kernel: what a GNOME
// laptop is asked from arming to STOP / RESET ALARM.

#include "alarm/alarm_panel.h"
#include "alarm_fixture.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "dbus_mock.h"
#include "media/media_player.h"
#include "platform/freedesktop_inhibitor.h"
#include "platform/freedesktop_notifier.h"
#include "platform/helper_wake_timer.h"
#include "platform/sleep_inhibitor.h"
#include "test_main.h"
#include "test_rig.h"

#include <unistd.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QString kGnome = QStringLiteral("org.gnome.SessionManager");
const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QDate kEvening(2011, 1, 3);
const QDate kMorning = kEvening.addDays(1);

// What logind's inhibitors keep from happening.
QStringList logindLocks(const PrivateBus& bus)
{
    QStringList what;
    for (const QStringList& inhibitor : logindInhibitors(bus))
        what << inhibitor.constFirst();
    return what;
}

} // namespace

class TestNightOnTheDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nightOnGnome();
};

void TestNightOnTheDesktop::initTestCase()
{
    TOCSINET_REQUIRE_DBUSMOCK();
}

void TestNightOnTheDesktop::nightOnGnome()
{
    PrivateBus bus;
    QVERIFY2(bus.ok(), "dbus-daemon does not start");
    DBusMock gnome(bus, kGnome, QStringLiteral("/org/gnome/SessionManager"),
                   {QStringLiteral("--session"), kGnome, QStringLiteral("/org/gnome/SessionManager"), kGnome});
    QVERIFY(gnome.ok());
    QVERIFY(gnome.addMethod(kGnome, QStringLiteral("Inhibit"), QStringLiteral("susu"), QStringLiteral("u"),
                            QStringLiteral("ret = 42")));
    QVERIFY(gnome.addMethod(kGnome, QStringLiteral("Uninhibit"), QStringLiteral("u"), {}, {}));
    DBusMock logind(bus, QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                    {QStringLiteral("--template"), QStringLiteral("logind")});
    QVERIFY(logind.ok());
    DBusMock notifications(bus, kNotifications, QStringLiteral("/org/freedesktop/Notifications"),
                           {QStringLiteral("--template"), QStringLiteral("notification_daemon"), QStringLiteral("-p"),
                            QStringLiteral(R"({"capabilities": "actions body"})")});
    QVERIFY(notifications.ok());

    Rig rig(QDateTime(kEvening, QTime(23, 0)));
    LogindSleepInhibitor sleep(bus.address());
    FreedesktopInhibitor desktop(bus.address(), false);
    FreedesktopNotifier notifier(bus.address());
    HelperWakeTimer wake(QStringLiteral(TOCSINET_WAKE_HELPER));
    QStringList helperSaid;
    connect(&wake, &HelperWakeTimer::helperSaid, this, [&](const QString& line) { helperSaid << line; });
    rig.platform.sleep = &sleep;
    rig.platform.desktop = &desktop;
    rig.platform.notifier = &notifier;
    rig.platform.wake = &wake;
    rig.probe.screen = QSize(1024, 768);
    const bool root = ::geteuid() == 0;
    {
        Program program(rig.platform);
        ClockWindow* window = program.openClock(1024);
        auto& panel = static_cast<AlarmPanel&>(window->panel());
        armByHand(panel, QStringLiteral("Alarm.wav"), QStringLiteral("6:00 am"));

        // Armed: GNOME keeps the screen on and does not suspend (8 + 4), for
        // the clock window (named by its X id where it is an X11 window);
        // logind's sleep lock; the wake 2 minutes early.
        QTRY_VERIFY(gnome.calls(QStringLiteral("Inhibit")).size() >= 2
                    && gnome.calls(QStringLiteral("Inhibit")).constLast().at(2).toString().startsWith("Alarm"));
        quint32 flags = 0;
        for (const QVariantList& inhibit : gnome.calls(QStringLiteral("Inhibit")).mid(gnome.calls(QStringLiteral("Inhibit")).size() - 2)) {
            QCOMPARE(inhibit.at(0).toString(), QStringLiteral("net.tocsinet.Tocsinet"));
            QCOMPARE(inhibit.at(1).toUInt(), 0u); // the offscreen window is no X11 window to name
            QCOMPARE(inhibit.at(2).toString(), QStringLiteral("Alarm set for 06:00 AM"));
            flags |= inhibit.at(3).toUInt();
        }
        QCOMPARE(flags, 12u);
        QTRY_VERIFY(logindLocks(bus).contains(QStringLiteral("sleep:idle")));
        QVERIFY(!logindLocks(bus).contains(QStringLiteral("handle-lid-switch")));
        if (root)
            QTRY_VERIFY(helperSaid.contains(QStringLiteral("armed %1").arg(7 * 3600 - 120)));
        else
            QTRY_COMPARE(rig.dialogs.shown.size(), 1); // told that the laptop will not wake

        const qsizetype inhibited = gnome.calls(QStringLiteral("Inhibit")).size();
        // Three minutes before: a shut lid no longer suspends it.
        rig.time.advanceTo(QDateTime(kMorning, QTime(5, 57)));
        QTRY_VERIFY(logindLocks(bus).contains(QStringLiteral("handle-lid-switch")));

        // It rings: a notification; Snooze chosen there snoozes the alarm.
        rig.time.advanceTo(QDateTime(kMorning, QTime(6, 0, 1)));
        QTRY_COMPARE(notifications.calls(QStringLiteral("Notify")).size(), 1);
        QCOMPARE(notifications.calls(QStringLiteral("Notify")).constFirst().at(3).toString(), QStringLiteral("WAKE UP!"));
        // The user chooses it (again, until the program has had the
        // server's answer to its Notify and knows the notification's id).
        const auto chooseSnooze = [&] {
            return notifications.emitSignal(kNotifications, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                                            {1u, QStringLiteral("snooze")});
        };
        QTRY_VERIFY_WITH_TIMEOUT(chooseSnooze() && find<Button>(&panel, "Command2")->text() == "Snoozing", 10000);
        QVERIFY(panel.player(1)->mute());
        QTRY_COMPARE(notifications.calls(QStringLiteral("CloseNotification")).size(), 1);
        if (root)
            QTRY_VERIFY(helperSaid.contains(QStringLiteral("armed %1").arg(9 * 60 - 120)));

        // STOP / RESET ALARM: everything given back but the lit screen.
        QTest::mouseClick(find<QWidget>(window, "StopAlarm"), Qt::LeftButton);
        QTRY_VERIFY(!logindLocks(bus).contains(QStringLiteral("handle-lid-switch")));
        QTRY_VERIFY(!logindLocks(bus).contains(QStringLiteral("sleep:idle")));
        QTRY_VERIFY(gnome.calls(QStringLiteral("Inhibit")).constLast().at(3).toUInt() == 8u);
        // Through the night, the ring and the snooze the alarm's inhibitors
        // stayed: the stop is the first change, and gives both back; only
        // the new screen hold is left.
        QCOMPARE(gnome.calls(QStringLiteral("Inhibit")).size(), inhibited + 1);
        QTRY_COMPARE(gnome.calls(QStringLiteral("Uninhibit")).size(), inhibited);
        QTRY_VERIFY(desktop.holder() == QLatin1String("gnome-session"));
        if (root)
            QTRY_VERIFY(wake.helperProcessId() == 0);
    }
    // The program's end gives back the screen too.
    QTRY_COMPARE(gnome.calls(QStringLiteral("Uninhibit")).size(), gnome.calls(QStringLiteral("Inhibit")).size());
}

TOCSINET_TEST_MAIN(TestNightOnTheDesktop)
#include "test_night_on_the_desktop.moc"
