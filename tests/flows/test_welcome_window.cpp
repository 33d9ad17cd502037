/*
 * Tests the welcome window through the whole program running on fake platform parts and virtual
 * time. The Welcome fixture sets the fake probe's power, screen, pixel ratio, saver and audio
 * values, then starts the program so the window reads them on load. Each test finds controls by
 * object name, then drives the window with clicks, key presses, mouse moves or time steps. It
 * checks texts, visibility, colours, the clock windows that opened and the dialog boxes the
 * scripted dialogs recorded. Power and saver state are set on load; changing them on the probe
 * shows up only after a mouse move reaches the window or the start button.
 */
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "layout_rows.h"
#include "looks.h"
#include "platform/timer.h"
#include "startup/welcome_window.h"
#include "test_main.h"
#include "test_rig.h"

#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// Expected in BatteryPower2 whenever the AC line status reads 0, whether on load or after a mouse
// move.
const QString kBatteryWarning =
    "Laptop is on BATTERY POWER. Laptop needs to be on AC POWER for alarm to work properly!";

// The program on its fakes, started: its welcome window shown.
struct Welcome {
    // Declared before program on purpose: members are built in declaration order, so the fakes
    // exist before Program takes rig.platform.
    Rig rig;
    Program program{rig.platform};
    // A QPointer, so it reads null rather than dangling if the window is destroyed.
    QPointer<WelcomeWindow> window;

    // The defaults describe a plain machine: AC line status 1 (on AC), a 1024 x 768 screen, no
    // saver, one audio output and a pixel ratio of 1. The tests also use 0 for battery and 255 for
    // an unknown status.
    explicit Welcome(quint8 ac = 1, QSize screen = {1024, 768}, bool saverActive = false, int audio = 1,
                     qreal pixelRatio = 1.0)
    {
        rig.probe.power = {ac, 80};
        rig.probe.screen = screen;
        rig.probe.pixelRatio = pixelRatio;
        rig.probe.saverActive = saverActive;
        rig.probe.audioOutputs = audio;
        // Runs last, because the window reads the probe values while it loads.
        window = program.start();
    }
    ClockWindow* clockWindow(int layout) const { return program.clockWindow(layout); }
    template <class T = QWidget>
    T* get(const char* name) const
    {
        return find<T>(window.data(), QString::fromLatin1(name));
    }
    // The batteries and the crossed-out batteries, as they show.
    QString batteries() const
    {
        // Yields "", "batteries", "crossed" or "batteriescrossed", so one string records both
        // pictures for the blink checks to compare over time.
        return QString(get("Picture9")->isVisible() ? "batteries" : "")
               + QString(get("Picture8")->isVisible() ? "crossed" : "");
    }
    bool batteriesBlink() { return blinks(rig.time, [this] { return batteries(); }); }
    bool batteriesHoldStill() { return holdsStill(rig.time, [this] { return batteries(); }); }
    // The mouse moves over the window's own background; false where a
    // control lies there.
    bool moveOverBackground()
    {
        // (300, 395) is in window coordinates, near the bottom of the 561 x 400 window. The event
        // is sent only when no child widget covers that point, so the window itself receives it.
        QMouseEvent move(QEvent::MouseMove, QPointF(300, 395), window->mapToGlobal(QPointF(300, 395)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        if (window->childAt(QPoint(300, 395)))
            return false;
        QApplication::sendEvent(window, &move);
        return true;
    }
    QList<int> openLayouts() const
    {
        QList<int> open;
        // The result follows kAllLayouts' order, not the order the windows opened, so
        // layoutLabelOpensItsLayout can compare against a fixed list.
        for (int w : kAllLayouts) {
            if (program.clockWindow(w))
                open << w;
        }
        return open;
    }
};

} // namespace

class TestWelcomeWindow : public QObject {
    Q_OBJECT
private slots:
    void loadTexts();
    void powerOnLoad_data();
    void powerOnLoad();
    void powerOnMouseMove();
    void unknownPowerChangesNothing();
    void soundCard_data();
    void soundCard();
    void layoutLabelsByWidth_data();
    void layoutLabelsByWidth();
    void startButtons_data();
    void startButtons();
    void startOpensTheLayoutThatFits_data();
    void startOpensTheLayoutThatFits();
    void screenSaverWarning();
    void testStartOnBattery();
    void layoutLabelOpensItsLayout();
    void labelMask();
    void batteryBlinker();
    void timeAndSaverBeep();
    void mouseOverStartShowsCornerWhenSaverSet();
};

void TestWelcomeWindow::loadTexts()
{
    Welcome w;
    QCOMPARE(w.window->windowTitle(), QStringLiteral("Tocsinet Welcome"));
    QCOMPARE(w.window->size(), QSize(561, 400));
    QCOMPARE(w.get<TextArea>("Text2")->text(), QStringLiteral("Welcome to Tocsinet Program."));
    QCOMPARE(w.get<TextBox>("Text5")->text(), QStringLiteral("System Time ="));
    QCOMPARE(w.get<TextBox>("Text1")->text(), QStringLiteral("Screen Resolution"));
    QCOMPARE(w.get<TextBox>("restxt")->text(), QStringLiteral("1024 x 768"));
    QCOMPARE(w.get<Button>("Command1")->text(), QStringLiteral("Start Alarm Clock"));
    QCOMPARE(w.get<Button>("Command1")->layoutFont().pixelSize(), 19); // 14 points
    QCOMPARE(w.get<Button>("Command33")->text(), QStringLiteral("Start Clock Only"));
    QCOMPARE(w.get<TextArea>("Text7")->text(),
             QStringLiteral("To run Alarm Clock for test \npurposes only, click on the \n \" Red \" corner of \nthe window.\n"));
    // The system time shows from the first tick, a millisecond past the
    // second, and follows the clock.
    w.rig.time.advance(1);
    QCOMPARE(w.get<TextBox>("Text3")->text(), QStringLiteral("7:00:00 AM"));
    // At 1001 ms past the start the seconds roll over to :01.
    w.rig.time.advance(1000);
    QCOMPARE(w.get<TextBox>("Text3")->text(), QStringLiteral("7:00:01 AM"));
}

void TestWelcomeWindow::powerOnLoad_data()
{
    QTest::addColumn<int>("ac");
    QTest::addColumn<QString>("batteryPower");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("note");
    QTest::addColumn<QColor>("corner");
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<bool>("blinking");
    // On battery, every battery sign shows: the note, a red corner, the unplugged picture and the
    // blinking batteries. The AC row expects the opposite.
    QTest::newRow("battery") << 0 << "No AC Power Found" << kBatteryWarning << true << QColor(Qt::red) << true << true;
    QTest::newRow("AC") << 1 << "AC POWER" << "" << false << QColor(Qt::black) << false << false;
}

void TestWelcomeWindow::powerOnLoad()
{
    QFETCH(int, ac);
    QFETCH(QString, batteryPower);
    QFETCH(QString, warning);
    QFETCH(bool, note);
    QFETCH(QColor, corner);
    QFETCH(bool, unplugged);
    QFETCH(bool, blinking);
    // The data column is an int, while the fixture takes the line status as a quint8.
    Welcome w{quint8(ac)};
    QCOMPARE(w.get<TextArea>("BatteryPower")->text(), batteryPower);
    QCOMPARE(w.get<TextArea>("BatteryPower2")->text(), warning);
    QCOMPARE(w.get("Text7")->isVisible(), note);
    QCOMPARE(w.get<Box>("TestStartButton")->backColour(), corner);
    // The corner shows on load in both rows, black on AC. By contrast, powerOnMouseMove expects a
    // move on AC to hide it.
    QVERIFY(w.get("TestStartButton")->isVisible());
    // Picture6 and Picture7 are checked as exact opposites.
    QCOMPARE(w.get("Picture6")->isVisible(), unplugged);
    QCOMPARE(w.get("Picture7")->isVisible(), !unplugged);
    // On load the start buttons stay usable even on battery.
    QVERIFY(w.get("Command1")->isEnabled());
    QVERIFY(w.get("Command33")->isEnabled());
    QCOMPARE(w.get<Button>("Command1")->text(), QStringLiteral("Start Alarm Clock"));
    if (blinking)
        QVERIFY(w.batteriesBlink());
    else
        QVERIFY(w.batteriesHoldStill());
}

void TestWelcomeWindow::powerOnMouseMove()
{
    Welcome w(1);
    QVERIFY(w.get("TestStartButton")->isVisible());
    w.rig.probe.power.acLineStatus = 0; // the charger is pulled
    // Only the probe has changed, so the text still shows the load-time reading until the mouse
    // move makes the window read the power again.
    QCOMPARE(w.get<TextArea>("BatteryPower")->text(), QStringLiteral("AC POWER"));
    QVERIFY(w.moveOverBackground());
    QCOMPARE(w.get<TextArea>("BatteryPower")->text(), QStringLiteral("No AC Power Found"));
    QCOMPARE(w.get<TextArea>("BatteryPower2")->text(), kBatteryWarning);
    QCOMPARE(w.get<Button>("Command1")->text(), QStringLiteral("Alarm might not sound if Laptop is on Battery power only"));
    QCOMPARE(w.get<Button>("Command33")->text(), QStringLiteral("Clock will Stop when Battery is Dead"));
    QCOMPARE(w.get<Button>("Command1")->layoutFont().pixelSize(), 13); // 10 points
    QVERIFY(!w.get("Command1")->isEnabled());
    QVERIFY(!w.get("Command33")->isEnabled());
    QVERIFY(w.get("Text7")->isVisible());
    QCOMPARE(w.get<Box>("TestStartButton")->backColour(), QColor(Qt::red));
    QVERIFY(w.batteriesBlink());

    w.rig.probe.power.acLineStatus = 1; // plugged in again
    QVERIFY(w.moveOverBackground());
    // Back on AC, the warning text empties rather than keeping its old wording.
    QCOMPARE(w.get<TextArea>("BatteryPower2")->text(), QString());
    QCOMPARE(w.get<TextArea>("BatteryPower")->text(), QStringLiteral("AC POWER"));
    QCOMPARE(w.get<Button>("Command1")->text(), QStringLiteral("Start Alarm Clock"));
    QCOMPARE(w.get<Button>("Command33")->text(), QStringLiteral("Start Clock Only"));
    QCOMPARE(w.get<Button>("Command33")->layoutFont().pixelSize(), 19);
    QVERIFY(w.get("Command1")->isEnabled());
    QVERIFY(w.get("Command33")->isEnabled());
    QVERIFY(!w.get("Text7")->isVisible());
    QVERIFY(!w.get("TestStartButton")->isVisible());
    QVERIFY(!w.get("Picture8")->isVisible());
    QVERIFY(!w.get("Picture9")->isVisible());
    QVERIFY(w.batteriesHoldStill());
}

void TestWelcomeWindow::unknownPowerChangesNothing()
{
    // 255 is neither 0 nor 1: both power texts stay empty and the buttons stay enabled, even after
    // a move.
    Welcome w(255);
    QCOMPARE(w.get<TextArea>("BatteryPower")->text(), QString());
    QCOMPARE(w.get<TextArea>("BatteryPower2")->text(), QString());
    QVERIFY(w.get("Picture9")->isVisible());
    QVERIFY(w.moveOverBackground());
    QCOMPARE(w.get<TextArea>("BatteryPower")->text(), QString());
    QVERIFY(w.get("Command1")->isEnabled());
    QVERIFY(w.get("Command33")->isEnabled());
    // Two reads in all: one on load and one for the single mouse move.
    QCOMPARE(w.rig.probe.powerReads, 2);
}

void TestWelcomeWindow::soundCard_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes");
    QTest::newRow("none") << 0 << "Sound Card NOT Found" << 1;
    // One output gives the found text and no box; zero outputs add one information box.
    QTest::newRow("one") << 1 << "Sound Card Found" << 0;
}

void TestWelcomeWindow::soundCard()
{
    QFETCH(int, devices);
    QFETCH(QString, text);
    QFETCH(int, boxes);
    Welcome w(1, {1024, 768}, false, devices);
    QCOMPARE(w.get<TextBox>("Soundcardtxt")->text(), text);
    QCOMPARE(w.rig.dialogs.shown.size(), boxes);
    if (boxes) {
        const auto& box = w.rig.dialogs.shown.first();
        QCOMPARE(box.title, QStringLiteral("Alarm Clock"));
        QCOMPARE(box.text, QStringLiteral("You have to have a sound card for this Alarm to work"));
        QCOMPARE(box.icon, DialogIcon::Information);
        QCOMPARE(box.buttons, DialogButtons::Ok);
    }
}

void TestWelcomeWindow::layoutLabelsByWidth_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("disabled");
    // Each narrower screen greys one more label: Label1 at 1024, then Label5 at 800 and Label4 at
    // 640. At 1366 none is greyed.
    QTest::newRow("1024") << QSize(1024, 768) << QStringList{"Label1"};
    QTest::newRow("800") << QSize(800, 600) << QStringList{"Label1", "Label5"};
    QTest::newRow("640") << QSize(640, 480) << QStringList{"Label1", "Label5", "Label4"};
    QTest::newRow("1366") << QSize(1366, 768) << QStringList{};
}

void TestWelcomeWindow::layoutLabelsByWidth()
{
    QFETCH(QSize, screen);
    QFETCH(QStringList, disabled);
    Welcome w(1, screen);
    QCOMPARE(w.get<TextBox>("restxt")->text(), QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));
    // Each of the six labels is checked both ways: it is disabled exactly when the row lists it.
    for (const char* label : {"Label21", "Label20", "Label1", "Label5", "Label4", "Label3"})
        QCOMPARE(!w.get(label)->isEnabled(), disabled.contains(QLatin1String(label)));
}

void TestWelcomeWindow::startButtons_data()
{
    QTest::addColumn<QString>("restxt");
    QTest::addColumn<bool>("clockOnly");
    QTest::addColumn<int>("layout");
    // The layout is chosen from the typed text alone, for example 1366 x 768 opens 1400, 1152 x
    // 864 opens 1280 and 1680 x 1050 opens 1600. A layout of 0 means no clock window should open.
    QTest::newRow("1366, alarm") << "1366 x 768" << false << 1400;
    QTest::newRow("1152, clock only") << "1152 x 864" << true << 1280;
    QTest::newRow("1440") << "1440 x 900" << false << 1400;
    QTest::newRow("1680") << "1680 x 1050" << true << 1600;
    QTest::newRow("1024") << "1024 x 768" << false << 1024;
    QTest::newRow("800") << "800 x 600" << false << 800;
    QTest::newRow("640") << "640 x 480" << true << 640;
    QTest::newRow("600: none") << "600 x 400" << false << 0;
    QTest::newRow("empty: none") << "" << false << 0;
    QTest::newRow("letters: none") << "wide" << true << 0;
    QTest::newRow("negative: none") << "-1600" << false << 0;
    // A number far past any int range still opens the widest layout, 1600.
    QTest::newRow("huge") << "99999999999999999999999" << false << 1600;
}

void TestWelcomeWindow::startButtons()
{
    QFETCH(QString, restxt);
    QFETCH(bool, clockOnly);
    QFETCH(int, layout);
    Welcome w;
    // Overwrites what the load showed, so the choice rests on this text and not on the probe's
    // screen.
    w.get<TextBox>("restxt")->setText(restxt);
    QTest::mouseClick(w.get(clockOnly ? "Command33" : "Command1"), Qt::LeftButton);
    // The busy cursor is expected even in the rows where no layout opens.
    QCOMPARE(w.window->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(w.openLayouts(), layout ? QList<int>{layout} : QList<int>{});
    // Starting a clock leaves the welcome window shown.
    QVERIFY(w.window->isVisible());
    if (layout) {
        ClockWindow* clock = w.clockWindow(layout);
        QVERIFY(clock->isVisible());
        QCOMPARE(clock->objectName(), QStringLiteral("frmLEDClock%1").arg(layout));
        // Picture44 shows only when the clock was started with Command33, clock only.
        QCOMPARE(find(clock, "Picture44")->isVisible(), clockOnly);
    }
}

void TestWelcomeWindow::startOpensTheLayoutThatFits_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("typed"); // empty: restxt left as shown
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("layout");
    // The shown text is the screen size times the ratio, e.g. 1920 x 2 = 3840 and 1152 x 1.25 =
    // 1440. Left unedited, 1366 x 768 opens 1024, while the typed "1366" opens 1400.
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.0 << "" << "1366 x 768" << 1024;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << "" << "1920 x 1080" << 1400;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.0 << "" << "1280 x 1024" << 1280;
    QTest::newRow("3840x2160 at 2") << QSize(1920, 1080) << 2.0 << "" << "3840 x 2160" << 1400;
    QTest::newRow("2560x1440 at 1.25") << QSize(2048, 1152) << 1.25 << "" << "2560 x 1440" << 1400;
    QTest::newRow("edited on 1366x768") << QSize(1366, 768) << 1.0 << "1366" << "1366 x 768" << 1400;
    // A trailing blank is typed here. This edited text opens 1600, where the same text shown
    // unedited at ratio 2 opens 1400.
    QTest::newRow("edited at 2") << QSize(1920, 1080) << 2.0 << "3840 x 2160 " << "3840 x 2160" << 1600;
}

// Left as shown, restxt opens the layout that fits the screen; an edited text
// chooses by its number alone.
void TestWelcomeWindow::startOpensTheLayoutThatFits()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, ratio);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, layout);
    Welcome w(1, screen, false, 1, ratio);
    auto* restxt = w.get<TextBox>("restxt");
    QCOMPARE(restxt->text(), shown);
    if (!typed.isEmpty()) {
        // Selecting all first makes the key clicks replace the shown text instead of adding to it.
        restxt->selectAll();
        QTest::keyClicks(restxt, typed);
    }
    QTest::mouseClick(w.get("Command1"), Qt::LeftButton);
    QCOMPARE(w.openLayouts(), QList<int>{layout});
}

void TestWelcomeWindow::screenSaverWarning()
{
    Welcome w(1, {1024, 768}, true);
    bool hiddenWhileOpen = false;
    // Runs while the box is open: the welcome window must already be hidden and no clock open yet.
    // The 1024 layout opens only after the box closes.
    w.rig.dialogs.whileOpen = [&](const ScriptedDialogs::Box&) {
        hiddenWhileOpen = !w.window->isVisible() && w.openLayouts().isEmpty();
    };
    QTest::mouseClick(w.get("Command1"), Qt::LeftButton);
    QVERIFY(hiddenWhileOpen);
    QCOMPARE(w.rig.dialogs.shown.size(), 1);
    const auto& box = w.rig.dialogs.shown.first();
    QCOMPARE(box.title, QStringLiteral("Tocsinet"));
    QCOMPARE(box.text, QStringLiteral("Screen saver is active. You need to set the ScreenSaver to None, and set the "
                                      "Power Scheme to Always On."));
    QCOMPARE(box.icon, DialogIcon::Critical);
    QCOMPARE(w.openLayouts(), QList<int>{1024});
}

void TestWelcomeWindow::testStartOnBattery()
{
    // On a 1366 screen, Command1 would open 1400. The corner start instead opens 1024, and it does
    // so even on battery with the saver set.
    Welcome w(0, {1366, 768}, true);
    QVERIFY(w.moveOverBackground());
    QVERIFY(!w.get("Command1")->isEnabled());
    QTest::mouseClick(w.get("TestStartButton"), Qt::LeftButton);
    QCOMPARE(w.openLayouts(), QList<int>{1024});
    QVERIFY(find(w.clockWindow(1024), "Picture44")->isVisible());
    QVERIFY(w.rig.dialogs.shown.isEmpty()); // no saver check
    QVERIFY(w.window->isVisible());
}

void TestWelcomeWindow::layoutLabelOpensItsLayout()
{
    Welcome w(1, {1024, 768});
    // One click on Picture10 moves the mask Picture5 up above the labels, as labelMask checks,
    // before the labels are clicked.
    QTest::mouseClick(w.get("Picture10"), Qt::LeftButton);
    QTest::mouseClick(w.get("Label1"), Qt::LeftButton); // greyed at 1024
    QVERIFY(w.openLayouts().isEmpty());
    QTest::mouseClick(w.get("Label20"), Qt::LeftButton);
    QCOMPARE(w.openLayouts(), QList<int>{1400});
    // Opening 1400 leaves the arrow cursor; opening 640 afterwards sets the busy one.
    QCOMPARE(w.window->cursor().shape(), Qt::ArrowCursor); // 1400 and 1600 show no hourglass
    QVERIFY(!find(w.clockWindow(1400), "Picture44")->isVisible());
    QTest::mouseClick(w.get("Label3"), Qt::LeftButton);
    QCOMPARE(w.openLayouts(), (QList<int>{640, 1400}));
    QCOMPARE(w.window->cursor().shape(), Qt::BusyCursor);
}

void TestWelcomeWindow::labelMask()
{
    Welcome w;
    QWidget* mask = w.get("Picture5");
    // The mask spans x 528 to 561 and y 256 to 401, the right edge of the 561 x 400 window.
    QCOMPARE(mask->geometry(), QRect(528, 256, 33, 145));
    QTest::mouseClick(w.get("Picture10"), Qt::LeftButton);
    QCOMPARE(mask->pos(), QPoint(507, 152)); // above the labels
    // A double click moves it down to 533, 263, so it covers all but a strip of the labels.
    QTest::mouseDClick(w.get("Picture10"), Qt::LeftButton);
    QCOMPARE(mask->pos(), QPoint(533, 263)); // over them but a strip
}

void TestWelcomeWindow::batteryBlinker()
{
    Welcome w(0);
    QStringList seen;
    // Four 200 ms steps alternate the two pictures, so each phase lasts one step.
    for (int i = 0; i < 4; ++i) {
        w.rig.time.advance(200);
        seen << w.batteries();
    }
    QCOMPARE(seen, (QStringList{"batteries", "crossed", "batteries", "crossed"}));
}

void TestWelcomeWindow::timeAndSaverBeep()
{
    Welcome w;
    w.rig.time.advance(1001); // ticks fall a millisecond past the 10 ms marks
    QCOMPARE(w.get<TextBox>("Text3")->text(), QStringLiteral("7:00:01 AM"));
    QCOMPARE(w.rig.probe.beeps, 0);
    w.rig.probe.setSaverRunning(true);
    // While the saver runs, Timer1 is no longer bound to seconds.
    QVERIFY(!w.get<Timer>("Timer1")->isSecondBound());
    QCOMPARE(w.get<Timer>("Timer1")->displayOnly(), nullptr); // beeps even hidden
    w.rig.time.advance(100);
    // 10 beeps in 100 ms, one for each 10 ms tick.
    QCOMPARE(w.rig.probe.beeps, 10);
    w.rig.probe.setSaverRunning(false);
    QVERIFY(w.get<Timer>("Timer1")->isSecondBound());
    QCOMPARE(w.get<Timer>("Timer1")->displayOnly(), w.window.data());
    w.rig.time.advance(100);
    // Once the saver stops, a further 100 ms adds no beeps.
    QCOMPARE(w.rig.probe.beeps, 10);
}

void TestWelcomeWindow::mouseOverStartShowsCornerWhenSaverSet()
{
    Welcome w(1, {1024, 768}, true);
    auto* start = w.get<Button>("Command1");
    // The same event is sent twice, so only the probe's saver value differs between the two sends.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), start->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(start, &move);
    QVERIFY(w.get("Text7")->isVisible());
    QVERIFY(w.get("TestStartButton")->isVisible());
    QCOMPARE(w.get<Box>("TestStartButton")->backColour(), QColor(Qt::red));
    // Each move over Command1 reads the saver again: clearing it hides the note and the corner on
    // the next move.
    w.rig.probe.saverActive = false;
    QApplication::sendEvent(start, &move);
    QVERIFY(!w.get("Text7")->isVisible());
    QVERIFY(!w.get("TestStartButton")->isVisible());
}

// Builds the test's main for this class. The .moc include that follows supplies the Q_OBJECT code
// for classes defined in this .cpp.
TOCSINET_TEST_MAIN(TestWelcomeWindow)
#include "test_welcome_window.moc"
