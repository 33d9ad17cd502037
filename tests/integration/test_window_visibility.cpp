#include "alarm/alarm_panel.h"
#include "media/media_player.h"
#include "clock/clock_window.h"
#include "alarm_fixture.h"
#include "controls.h"
#include "fake_system_probe.h"
#include "platform/files.h"
#include "platform/qt_timer_service.h"
#include "platform/window_visibility.h"
#include "app/program.h"
#include "recording_audio.h"
#include "scripted_dialogs.h"
#include "startup/welcome_window.h"
#include "ui/fonts.h"
#include "test_main.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <xcb/xcb.h>

#include "x11_probe.h" // X11 last: its macros clash with Qt names

#include <cstdlib>
#include <functional>
#include <memory>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// What the X server itself says, on a connection of the test's own.
class Server {
public:
    Server() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Server() { xcb_disconnect(m_c); }

    bool viewable(const QWidget& window) const
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, xcb_window_t(window.winId())), nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    // Whether a client holds the selection (a window manager's WM_S0, a
    // compositing manager's _NET_WM_CM_S0).
    bool owned(const char* selection) const
    {
        const xcb_atom_t name = atom(selection);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, name), nullptr), &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    }
    // Whether the root window has the property (a window manager that has
    // finished starting sets _NET_SUPPORTING_WM_CHECK).
    bool rootHas(const char* property) const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, root, atom(property), XCB_ATOM_ANY, 0, 1), nullptr),
            &std::free);
        return reply && reply->type != XCB_NONE;
    }

private:
    xcb_atom_t atom(const char* name) const
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(qstrlen(name)), name), nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* m_c;
};

// A window manager or compositing manager on the test display for as long as
// it lives; `ready` tells when it has finished starting.
class Helper {
public:
    Helper(const QString& program, const std::function<bool(const Server&)>& ready)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {});
        m_started = m_process.waitForStarted(5000);
        const Server server;
        m_started = m_started && QTest::qWaitFor([&] { return ready(server); }, 5000);
    }
    ~Helper()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool started() const { return m_started; }

    // Openbox drops the map requests that come while it starts: it counts
    // as started once a window shown to it appears.
    static std::unique_ptr<Helper> windowManager(const QString& program)
    {
        auto wm = std::make_unique<Helper>(program, [](const Server& server) {
            return server.owned("WM_S0") && server.rootHas("_NET_SUPPORTING_WM_CHECK");
        });
        QWidget probe;
        probe.setGeometry(0, 0, 50, 50);
        bool shown = false;
        for (int i = 0; wm->m_started && i < 10 && !shown; ++i) {
            probe.hide();
            probe.show();
            shown = QTest::qWaitForWindowExposed(&probe, 500);
        }
        wm->m_started = wm->m_started && shown;
        return wm;
    }
    static std::unique_ptr<Helper> compositor()
    {
        return std::make_unique<Helper>(QStringLiteral("xcompmgr"),
                                        [](const Server& server) { return server.owned("_NET_WM_CM_S0"); });
    }

private:
    QProcess m_process;
    bool m_started = false;
};

// Counts the ticks of some timers from its making on.
struct TickCount {
    int ticks = 0;
    TickCount(std::initializer_list<Timer*> timers)
    {
        for (Timer* timer : timers)
            QObject::connect(timer, &Timer::tick, timer, [this] { ++ticks; });
    }
};

// Whether the timer comes to tick (at least `least` ticks in a window of
// `windowMs`) or to stand still (none in such a window) within a few seconds.
// The real timer service runs on the real clock: whether a timer ticks or
// sleeps shows only over a stretch of real time, so each window is a
// measurement, and the loop ends as soon as one shows the state.
bool settles(const TickCount& count, bool ticking, int windowMs = 300, int least = 3)
{
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        const int before = count.ticks;
        QTest::qWait(windowMs);
        const int ticks = count.ticks - before;
        if (ticking ? ticks >= least : ticks == 0)
            return true;
        if (elapsed.elapsed() > 5000)
            return false;
    }
}

// A plain window with a display-only timer that ticks every 20 ms.
struct Ticking {
    QWidget window;
    Timer* timer;
    TickCount count;

    Ticking(TimerService& timers, const QRect& place)
        : timer(timers.createTimer(&window, "blink", 20, true)), count({timer})
    {
        window.setGeometry(place);
        timer->setDisplayOnly(&window);
    }
    bool ticks() { return settles(count, true); }
    bool sleeps() { return settles(count, false); }
    // Ticks on over a whole second.
    bool keepsTicking()
    {
        for (int i = 0; i < 3; ++i) {
            const int before = count.ticks;
            QTest::qWait(300);
            if (count.ticks - before < 3)
                return false;
        }
        return true;
    }
};

// The real clock moved by whole seconds, so that a minute (an alarm time)
// begins a few seconds from now while every timer keeps its place in the
// real second.
class ShiftedClock final : public Clock {
public:
    qint64 offsetMs = 0;
    QDateTime now() const override { return QDateTime::currentDateTime().addMSecs(offsetMs); }
};

// The program's windows as its start composes them, on the real X server and
// the real timer service; the rest are fakes.
struct RealTimers {
    ShiftedClock clock;
    WindowVisibility visibility;
    QtTimerService timers{&visibility};
    FakeSystemProbe probe;
    ScriptedDialogs dialogs;
    Files files;
    RecordingAudio audio;
    Platform platform{clock, timers, probe, dialogs, files, audio};
    Program program{platform};
    QPointer<WelcomeWindow> welcome;

    RealTimers()
    {
        probe.screen = QGuiApplication::primaryScreen()->size();
        probe.power = {1, 100};
        welcome = program.start();
    }
};

} // namespace

// Display-only timers on a real X server (Xvfb, which scripts/test.sh starts):
// they sleep only while the server says their window cannot be seen.
class TestWindowVisibility : public QObject {
    Q_OBJECT
private slots:
    void coveredWindowSleeps();
    void minimiseSleepsOnlyWhenCarriedOut_data();
    void minimiseSleepsOnlyWhenCarriedOut();
    void ownWindowsCoverUnderCompositor();
    void programWindowsUnderCompositor();
    void alarmRingsWhileItsPanelSleeps();
};

void TestWindowVisibility::coveredWindowSleeps()
{
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    Ticking below(timers, {100, 100, 200, 100});
    below.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below.window));
    QVERIFY(below.ticks());

    QWidget cover;
    cover.setGeometry(50, 50, 400, 300);
    cover.show();
    QTRY_VERIFY_WITH_TIMEOUT(!visibility.isSeen(&below.window), 3000);
    QVERIFY(below.sleeps());

    cover.hide();
    QTRY_VERIFY_WITH_TIMEOUT(visibility.isSeen(&below.window), 3000);
    QVERIFY(below.ticks());
}

void TestWindowVisibility::minimiseSleepsOnlyWhenCarriedOut_data()
{
    QTest::addColumn<QString>("manager");
    QTest::newRow("no window manager: the clock stays on screen") << QString();
    QTest::newRow("openbox minimises") << QStringLiteral("openbox");
}

// Qt reports a window minimised as soon as it asks; where nobody carries the
// request out the window stays on the screen and must keep ticking.
void TestWindowVisibility::minimiseSleepsOnlyWhenCarriedOut()
{
    QFETCH(QString, manager);
    std::unique_ptr<Helper> wm;
    if (!manager.isEmpty()) {
        wm = Helper::windowManager(manager);
        QVERIFY2(wm->started(), "the window manager did not start");
    }
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    Ticking clock(timers, {100, 100, 300, 200});
    clock.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock.window));
    QVERIFY(clock.ticks());

    clock.window.showMinimized();
    QVERIFY(clock.window.isMinimized());
    const Server server;
    if (manager.isEmpty()) {
        // Once the server has had Qt's request, nobody is there to carry it
        // out: the window stays viewable and keeps ticking.
        roundTripThroughQt();
        QVERIFY(server.viewable(clock.window));
        QVERIFY(clock.keepsTicking());
        QVERIFY(server.viewable(clock.window));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!server.viewable(clock.window), 3000);
        QVERIFY(clock.sleeps());
        clock.window.showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(server.viewable(clock.window), 3000);
        QVERIFY(clock.ticks());
    }
}

// Under a compositing manager the server reports no window as obscured: the
// program's own windows in front tell what is covered, and a window that can
// be seen in part keeps ticking.
void TestWindowVisibility::ownWindowsCoverUnderCompositor()
{
    const auto compositor = Helper::compositor();
    QVERIFY2(compositor->started(), "xcompmgr did not start");
    WindowVisibility visibility;
    QtTimerService timers(&visibility);
    Ticking below(timers, {100, 100, 200, 100});
    below.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below.window));
    QVERIFY(below.ticks());

    QWidget cover;
    cover.setGeometry(50, 50, 400, 300);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QVERIFY(below.sleeps());

    cover.move(150, 50); // the left 50 pixels show
    QVERIFY(below.ticks());
    QVERIFY(below.keepsTicking());

    cover.move(50, 50);
    QVERIFY(below.sleeps());
    cover.hide();
    QVERIFY(below.ticks());
}

// The full-screen clock window in front covers the welcome window and the
// panel behind it: their display-only timers sleep while the clock ticks;
// the panel brought forward ticks again.
void TestWindowVisibility::programWindowsUnderCompositor()
{
    const auto compositor = Helper::compositor();
    QVERIFY2(compositor->started(), "xcompmgr did not start");
    RealTimers program;
    QVERIFY(QTest::qWaitForWindowExposed(program.welcome));
    const TickCount welcomeTime({find<Timer>(program.welcome, "Timer1")});
    QVERIFY(settles(welcomeTime, true, 1100, 1));

    QTest::mouseClick(find<Button>(program.welcome, "Command1"), Qt::LeftButton);
    ClockWindow* clock = program.program.clockWindow(1024);
    QVERIFY(clock);
    QVERIFY(QTest::qWaitForWindowExposed(clock));
    Form& panel = clock->panel();
    QVERIFY(panel.isVisible());
    // The pick-file blinker runs from the panel's start: two timers that
    // hand over to each other.
    const TickCount pickBlinker({find<Timer>(&panel, "Timer5"), find<Timer>(&panel, "Timer6")});
    const TickCount clockDisplay({find<Timer>(clock, "Timer2")});
    QVERIFY(settles(welcomeTime, false, 1100));
    QVERIFY(settles(pickBlinker, false, 500));
    QVERIFY(settles(clockDisplay, true, 1100, 1));

    QTest::mouseClick(find<TextArea>(clock, "Alarmcoverstarttext")->viewport(), Qt::LeftButton);
    QVERIFY(settles(pickBlinker, true, 500, 1));
    QVERIFY(settles(clockDisplay, true, 1100, 1));
}

// Armed, the panel behind the clock window: the panel's live time sleeps,
// and the alarm check, which reads the live time itself, still rings in the
// alarm's second.
void TestWindowVisibility::alarmRingsWhileItsPanelSleeps()
{
    RealTimers program;
    const qint64 alarmReal = (QDateTime::currentMSecsSinceEpoch() + 4000) / 1000 * 1000;
    const qint64 alarmShown = (alarmReal / 60000 + 1) * 60000;
    program.clock.offsetMs = alarmShown - alarmReal;
    const QTime alarm = QDateTime::fromMSecsSinceEpoch(alarmShown).time();

    QVERIFY(QTest::qWaitForWindowExposed(program.welcome));
    QTest::mouseClick(find<Button>(program.welcome, "Command1"), Qt::LeftButton);
    ClockWindow* clock = program.program.clockWindow(1024);
    QVERIFY(QTest::qWaitForWindowExposed(clock));
    find<CheckBox>(clock, "Silence1")->setChecked(false);
    auto& panel = static_cast<AlarmPanel&>(clock->panel());
    armByHand(panel, QStringLiteral("alarm.wav"), QLocale::c().toString(alarm, QStringLiteral("h:mm ap")));
    QCOMPARE(find<Label>(&panel, "Label2")->text(), QStringLiteral("Alarm Is Activated"));
    clock->raise();

    const TickCount liveTime({find<Timer>(&panel, "Timer1")});
    QVERIFY(settles(liveTime, false, 1100));
    QVERIFY(QDateTime::currentMSecsSinceEpoch() < alarmReal);
    QTRY_COMPARE_WITH_TIMEOUT(find<Button>(&panel, "Command2")->text(), QStringLiteral("WAKE UP!"), 6000);
    QVERIFY(QDateTime::currentMSecsSinceEpoch() < alarmReal + 1000);
    QVERIFY(panel.player(1)->isPlaying());
}

TOCSINET_X11_TEST_MAIN(TestWindowVisibility, installFontSubstitutions();
                       QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));)

#include "test_window_visibility.moc"
