// Where the program may not place its own windows (a Wayland compositor
// places every top-level window itself), the alarm panel is made inside its
// full-screen clock: it lies where it lies over the clock on X11, reads to a
// screen reader as the panel it is, and the alarm is set, rings, snoozes and
// stops through it as through the panel window.

#include "alarm_fixture.h"
#include "test_main.h"

#include <QAccessible>
#include <QApplication>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// The panel made anew as the platform allows: a window of its own, or
// inside the clock.
AlarmPanel& remakePanel(AlarmFixture& f, bool ownWindow)
{
    f.window->closePanel();
    f.rig.probe.ownWindowsPlaced = ownWindow;
    return f.panel();
}

// The panel's place on the screen.
QRect onScreen(const AlarmPanel& panel)
{
    return QRect(panel.mapToGlobal(QPoint(0, 0)), panel.size());
}

// The middle of a panel's control, in its clock window.
QPoint middleOf(const AlarmFixture& f, const char* name)
{
    QWidget* control = f.get(QString::fromLatin1(name));
    return control->mapTo(f.window.data(), control->rect().center());
}

// The middle of one of the clock's own controls.
QPoint centreOnClock(const AlarmFixture& f, const char* name)
{
    QWidget* control = f.onClock(QString::fromLatin1(name));
    return control->mapTo(f.window.data(), control->rect().center());
}

// What the user sees at the middle of a panel's control is that control:
// the panel is in front of the clock.
bool seen(const AlarmFixture& f, const char* name)
{
    QWidget* at = f.window->childAt(middleOf(f, name));
    return at == f.get(QString::fromLatin1(name));
}

// The colour the user sees on a panel button's face, off its caption and
// its edge.
QColor faceSeen(const AlarmFixture& f, const char* name)
{
    QWidget* button = f.get(QString::fromLatin1(name));
    return f.window->grab().toImage().pixelColor(button->mapTo(f.window.data(), QPoint(5, 5)));
}

// The panel is among what a screen reader reads of the clock.
bool readToScreenReaders(const AlarmFixture& f)
{
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(f.window.data());
    for (int i = 0; i < clock->childCount(); ++i) {
        if (clock->child(i)->object() == &f.panel())
            return true;
    }
    return false;
}

// Tab goes once round the clock's controls, never into the panel.
bool tabPassesOverPanel(const AlarmFixture& f)
{
    QApplication::setActiveWindow(f.window.data());
    for (int step = 0; step < 80; ++step) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : f.window.data(), Qt::Key_Tab);
        if (f.panel().isAncestorOf(QApplication::focusWidget()))
            return false;
    }
    return true;
}

// A click where the user sees it, through the clock's window.
void clickOnScreen(const AlarmFixture& f, QPoint at)
{
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {}, at);
}

} // namespace

class TestPanelInsideClock : public QObject {
    Q_OBJECT
private slots:
    void liesWhereItsWindowWould_data() { layoutRows(); }
    void liesWhereItsWindowWould();
    void ringsSnoozesAndStops_data() { layoutRows(); }
    void ringsSnoozesAndStops();
};

void TestPanelInsideClock::liesWhereItsWindowWould()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    f.window->showOnWholeScreen();
    const QRect asWindow = remakePanel(f, true).geometry();

    AlarmPanel& panel = remakePanel(f, false);
    // Alarm Setup shows the cover in front of the panel until its Start: the
// panel is then hidden from the eye, the keyboard and screen readers.
    panel.show();
    clickOnScreen(f, centreOnClock(f, "Alarmcoverbtn"));
    QVERIFY(panel.isVisible());
    QVERIFY(!seen(f, "Command2"));
    const QColor setAlarmFace = f.face("Command2");
    QVERIFY(faceSeen(f, "Command2") != setAlarmFace);
    QVERIFY(!readToScreenReaders(f));
    QVERIFY(tabPassesOverPanel(f));
    clickOnScreen(f, centreOnClock(f, "Alarmcoverstarttext"));
    QVERIFY(!panel.isWindow());
    QCOMPARE(panel.window(), f.window.data());
    QCOMPARE(onScreen(panel), asWindow);
    QVERIFY(seen(f, "Command2"));
    QCOMPARE(faceSeen(f, "Command2"), setAlarmFace);
    QVERIFY(readToScreenReaders(f));
    QVERIFY(!tabPassesOverPanel(f));

    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&panel);
    QCOMPARE(spoken->role(), QAccessible::Pane);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Alarm Clock"));
    QCOMPARE(spoken->parent()->object(), f.window.data());
}

void TestPanelInsideClock::ringsSnoozesAndStops()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    f.window->showOnWholeScreen();
    AlarmPanel& panel = remakePanel(f, false);
    QVERIFY(f.arm());
    QCOMPARE(f.get<Label>("Label2")->text(), QStringLiteral("Alarm Is Activated"));
    QVERIFY(f.ringsNextAt(QTime(7, 0)));
    QVERIFY(panel.isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(&panel)->text(QAccessible::Name),
             QStringLiteral("WAKE UP! - Alarm Clock"));
    // The clock's keyboard goes to Snooze.
    QCOMPARE(f.window->focusWidget(), f.get("Command1"));

    // Snooze clicked where the user sees it, over the clock.
    QVERIFY(seen(f, "Command1"));
    clickOnScreen(f, middleOf(f, "Command1"));
    QVERIFY(f.snoozing());
    QVERIFY(seen(f, "Command1"));
    // A click on the clock itself brings the clock in front; the ring at the
    // snooze's end brings the panel back.
    clickOnScreen(f, QPoint(1, 1));
    QVERIFY(panel.isVisible());
    QVERIFY(!seen(f, "Command1"));
    f.rig.time.advance(9 * 60 * 1000);
    QVERIFY(f.ringing());
    QVERIFY(seen(f, "Command1"));
    f.stop();
    QVERIFY(!f.heard());
}

TOCSINET_TEST_MAIN(TestPanelInsideClock)
#include "test_panel_inside_clock.moc"
