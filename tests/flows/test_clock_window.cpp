/*
 * Qt Test cases open the program's clock window on a Rig of fakes at a fixed date and a chosen
 * time of day. They check the controls at load, how the LED digits, the AM/PM label and the date
 * line follow the fake clock, and what the brightness, minimize and exit controls do. They also
 * check the power readout, unique control names, placement on a small screen and what gets
 * repainted. ClockFixture sets the fake screen and power reading before starting the program and
 * opening the window; tests then move time with rig.time.advance and look controls up by name. The
 * paint tests compare the window's backing store with a fresh grab() to check that what was
 * painted matches what the window would draw now.
 */
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "paint_count.h"
#include "program_driver.h"
#include "platform/timer.h"
#include "test_main.h"
#include "test_rig.h"

#include <QBackingStore>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {


// The program on its fakes with the clock window of one layout open.
struct ClockFixture {
    // Declared first because members are built in declaration order and program is built from
    // rig.platform.
    Rig rig;
    Program program{rig.platform};
    // QPointer becomes null if the window is deleted, so a test cannot touch a freed widget
    // through it.
    QPointer<ClockWindow> window;

    // An invalid screen size means the layout's own design screen; at is the time of day the fake
    // clock starts from.
    explicit ClockFixture(int layout, QSize screen = {}, QTime at = QTime(7, 0, 0))
        : rig(QDateTime(QDate(2011, 1, 3), at))
    {
        rig.probe.screen = screen.isValid() ? screen : clockLayout(layout)->designScreen;
        // Reading {1, 85} is what powerReadout expects at load: AC POWER and 85.00%.
        rig.probe.power = {1, 85};
        program.start();
        window = program.openClock(layout);
    }
    template <class T = QWidget>
    T* get(const QString& name) const
    {
        return find<T>(window.data(), name);
    }
    // Fill colour of bar index of LED digit seg; for example bar(3, 6) reads Seg3(6).
    QColor bar(int seg, int index) const
    {
        return get<LedSegment>(QStringLiteral("Seg%1(%2)").arg(seg).arg(index))->fillColour();
    }
};

const QColor kRed(0xFF, 0, 0);

// Runs the repaints that changes asked for.
void paintPending()
{
    // A single pass can post further events while it runs, such as a repaint asked for during
    // another event; three passes also run those.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestClockWindow : public QObject {
    Q_OBJECT
private slots:
    void loadState_data();
    void loadState();
    void namesDifferingInCaseAreOneControl_data();
    void namesDifferingInCaseAreOneControl();
    void displayFollowsTheClock_data();
    void displayFollowsTheClock();
    void dateLineAfterOneSecond();
    void brightness_data();
    void brightness();
    void minimizeUnloadsWelcome_data();
    void minimizeUnloadsWelcome();
    void exitEndsTheProgram();
    void powerReadout();
    void powerReadoutUnknown();
    void resizeEnablesRestartIn640_data();
    void resizeEnablesRestartIn640();
    void rendersLitAndDarkBars_data();
    void rendersLitAndDarkBars();
    void markerShowsItsChanges_data();
    void markerShowsItsChanges();
    void hiddenSecondsPaintNothing();
    void secondRepaintsOnlyChangedBars();
    void everyControlOnA1366Screen();
};

void TestClockWindow::loadState_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("minimize");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("bright");
    QTest::addColumn<bool>("readout");
    // Captions differ by layout, including 640's "Todays Date" and the leading and doubled blanks
    // on the stop button.
    QTest::newRow("640") << 640 << "Todays Date" << "Minimize" << " STOP / RESET   ALARM" << "Bright1024(0)" << false;
    QTest::newRow("800") << 800 << "Today's Date" << "Minimize" << "STOP / RESET  ALARM" << "Bright1024(0)" << false;
    // 1024 is the only layout with the battery readout.
    QTest::newRow("1024") << 1024 << "Today's Date" << "Minimize Clock + Alarm" << " STOP / RESET ALARM"
                          << "Bright1024(0)" << true;
    QTest::newRow("1280") << 1280 << "Today's Date" << "Minimize" << " STOP / RESET ALARM" << "Bright1280(0)" << false;
    QTest::newRow("1400") << 1400 << "Today's Date" << "Minimize" << " STOP / RESET ALARM" << "Bright1280(0)" << false;
    QTest::newRow("1600") << 1600 << "Today's Date" << "Minimize" << " STOP / RESET ALARM" << "Bright1280(0)" << false;
}

void TestClockWindow::loadState()
{
    QFETCH(int, layout);
    QFETCH(QString, label2);
    QFETCH(QString, minimize);
    QFETCH(QString, stop);
    QFETCH(QString, bright);
    QFETCH(bool, readout);
    ClockFixture c(layout);
    QCOMPARE(c.window->windowTitle(), QStringLiteral("Tocsinet"));
    QVERIFY(c.window->windowState() & Qt::WindowFullScreen);
    // Fills the design screen, since the fixture gave the fake screen that size.
    QCOMPARE(c.window->geometry(), QRect(QPoint(0, 0), clockLayout(layout)->designScreen));
    QCOMPARE(c.get<Label>("Label2")->text(), label2);
    QCOMPARE(c.get<Label>("Label2")->foreColour(), QColor(0, 0xFF, 0xFF));
    QCOMPARE(c.get<TextBox>("nowtime")->foreColour(), QColor(0, 0xFF, 0xFF));
    QCOMPARE(c.get<TextBox>("nowtime")->text(), QString()); // until the first tick
    QCOMPARE(c.get<Button>("Minimize")->text(), minimize);
    QCOMPARE(c.get<Button>("StopAlarm")->text(), stop);
    // The selected brightness button has a 0x808080 face; brightness shows the others turn
    // 0x404040.
    QCOMPARE(c.get<Button>(bright)->faceColour(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(c.get<TimeLabel>("Label1")->foreColour(), kRed);
    // Digits 1 to 5 have bars 0 to 6, all red at load; digit 6 is checked only for bars 1 and 2.
    for (int seg = 1; seg <= 5; ++seg) {
        for (int bar = 0; bar < 7; ++bar)
            QCOMPARE(c.bar(seg, bar), kRed);
    }
    QCOMPARE(c.bar(6, 1), kRed);
    QCOMPARE(c.bar(6, 2), kRed);
    for (int dot = 0; dot < 4; ++dot)
        QCOMPARE(c.get<LedSegment>(QStringLiteral("Shape1(%1)").arg(dot))->fillColour(), kRed);
    QVERIFY(c.get<CheckBox>("Silence1")->isChecked());
    QVERIFY(c.get("Setalarm")->isEnabled());
    QVERIFY(!c.get("Picture44")->isVisible());
    QVERIFY(c.get("Alarmcover")->isVisible());
    QCOMPARE(c.get<TextArea>("Alarmcoverstarttext")->text().trimmed(), QStringLiteral("Start"));
    // The battery checker and its timer exist only in the 1024 layout.
    QCOMPARE(bool(findOptional(c.window, "BatteryChecker")), readout);
    QCOMPARE(bool(findOptional<Timer>(c.window, "TimerBattcheck")), readout);
    // The digits show each second within a tenth of a second of it; the
    // date line comes with the first tick.
    c.rig.time.advance(950);
    // 950 ms after 7:00:00 the digits still read 070000; 1100 ms after it they read 070001.
    QCOMPARE(ProgramDriver::shownDigits(*c.window), QStringLiteral("070000"));
    c.rig.time.advance(150);
    QCOMPARE(ProgramDriver::shownDigits(*c.window), QStringLiteral("070001"));
    QCOMPARE(c.get<TextBox>("nowtime")->text(), QStringLiteral("01/03/2011"));
}

// No two controls of a window have names that differ only in letter case:
// such names are one control.
void TestClockWindow::namesDifferingInCaseAreOneControl_data()
{
    layoutRows();
}

void TestClockWindow::namesDifferingInCaseAreOneControl()
{
    QFETCH(int, layout);
    ClockFixture c(layout);
    // The window and its panel each get their own set of seen names.
    const QList<const QWidget*> windows = {c.window.data(), &c.window->panel()};
    for (const QWidget* window : windows) {
        QSet<QString> seen;
        for (const QObject* control : window->findChildren<QObject*>()) {
            const QString name = control->objectName();
            // Empty names and Qt's internal qt_ names are skipped.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            // Compared in lower case, so two names such as Text2 and text2 collide.
            QVERIFY2(!seen.contains(name.toLower()), qPrintable(QStringLiteral("%1 in %2").arg(name).arg(layout)));
            seen << name.toLower();
        }
        // Requires more than 30 names, so a search that found almost nothing cannot pass.
        QVERIFY(seen.size() > 30);
    }
}

void TestClockWindow::displayFollowsTheClock_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("caption");
    // Frame1 masks the leading zero, so it shows only for single-digit 12-hour hours: 09 and 01,
    // not 10, 12 or midnight's 12.
    QTest::addColumn<bool>("masked");
    QTest::newRow("09:59:59") << QTime(9, 59, 59) << "09:59:59 AM" << true;
    QTest::newRow("10:00:00") << QTime(10, 0, 0) << "10:00:00 AM" << false;
    QTest::newRow("noon") << QTime(12, 0, 0) << "12:00:00 PM" << false;
    QTest::newRow("1 PM") << QTime(13, 0, 0) << "01:00:00 PM" << true;
    QTest::newRow("midnight") << QTime(0, 0, 0) << "12:00:00 AM" << false;
}

void TestClockWindow::displayFollowsTheClock()
{
    QFETCH(QTime, time);
    QFETCH(QString, caption);
    QFETCH(bool, masked);
    // Starts 150 ms before the row's time and advances 200 ms, so the display is checked 50 ms
    // into that second.
    ClockFixture c(1024, {}, time.addMSecs(-150));
    c.rig.time.advance(200);
    QCOMPARE(c.get<TimeLabel>("Label1")->text(), caption);
    QCOMPARE(c.get("Frame1")->isVisible(), masked);
    // Units of seconds show 9 or 0: bar 4 (lower left) is lit only for 0.
    QCOMPARE(c.get<LedSegment>(QStringLiteral("Seg1(4)"))->isLit(), time.second() % 10 == 0);
    // Bar 0 is lit for both 9 and 0.
    QVERIFY(c.get<LedSegment>(QStringLiteral("Seg1(0)"))->isLit());
}

void TestClockWindow::dateLineAfterOneSecond()
{
    ClockFixture c(1024, {}, QTime(23, 59, 58));
    // One second after 23:59:58 it is still the first day.
    c.rig.time.advance(1000);
    QCOMPARE(c.get<TextBox>("nowtime")->text(), QStringLiteral("01/03/2011"));
    c.rig.time.advance(2000); // past midnight
    QCOMPARE(c.get<TextBox>("nowtime")->text(), QStringLiteral("01/04/2011"));
}

void TestClockWindow::brightness_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("segment");
    QTest::addColumn<QColor>("date");
    // Buttons are named by layout family, so 1600 uses the 1280 set and 640 the 1024 set; Dim
    // gives 0x80 shades and Medium 0xC0.
    QTest::newRow("Dim 1024") << 1024 << "Dim1024" << QColor(0x800000) << QColor(0x008080);
    QTest::newRow("Medium 1024") << 1024 << "Medium1024" << QColor(0xC00000) << QColor(0x00C0C0);
    QTest::newRow("Dim 1600") << 1600 << "Dim1280" << QColor(0x800000) << QColor(0x008080);
    QTest::newRow("Medium 640") << 640 << "Medium1024" << QColor(0xC00000) << QColor(0x00C0C0);
}

void TestClockWindow::brightness()
{
    QFETCH(int, layout);
    QFETCH(QString, button);
    QFETCH(QColor, segment);
    QFETCH(QColor, date);
    ClockFixture c(layout);
    // The layout table supplies the name of that layout's full-brightness button.
    const ClockLayout* l = clockLayout(layout);
    QTest::mouseClick(c.get(button), Qt::LeftButton);
    QCOMPARE(c.bar(3, 6), segment);
    QCOMPARE(c.bar(6, 2), segment);
    QCOMPARE(c.get<LedSegment>("Shape1(2)")->fillColour(), segment);
    QCOMPARE(c.get<TimeLabel>("Label1")->foreColour(), segment);
    QCOMPARE(c.get<TextBox>("nowtime")->foreColour(), date);
    QCOMPARE(c.get<Label>("Label2")->foreColour(), date);
    QCOMPARE(c.get<Button>(button)->faceColour(), QColor(0x808080));
    QCOMPARE(c.get<Button>(QString::fromLatin1(l->brightName))->faceColour(), QColor(0x404040));

    // Pressing the bright button restores full red and cyan and swaps the two faces.
    QTest::mouseClick(c.get(QString::fromLatin1(l->brightName)), Qt::LeftButton);
    QCOMPARE(c.bar(3, 6), kRed);
    QCOMPARE(c.get<TextBox>("nowtime")->foreColour(), QColor(0x00FFFF));
    QCOMPARE(c.get<Button>(button)->faceColour(), QColor(0x404040));
    QCOMPARE(c.get<Button>(QString::fromLatin1(l->brightName))->faceColour(), QColor(0x808080));
}

void TestClockWindow::minimizeUnloadsWelcome_data()
{
    layoutRows();
}

void TestClockWindow::minimizeUnloadsWelcome()
{
    QFETCH(int, layout);
    ClockFixture c(layout);
    QTest::mouseClick(c.get("Minimize"), Qt::LeftButton);
    // Runs pending deferred deletions, so welcome() can report the welcome window as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!c.program.welcome());
    QVERIFY(c.window->windowState() & Qt::WindowMinimized);
    QCOMPARE(c.window->cursor().shape(), Qt::ArrowCursor);
    // A second minimize with no welcome window left still minimizes.
    QTest::mouseClick(c.get("Minimize"), Qt::LeftButton); // no welcome window any more
    QVERIFY(c.window->windowState() & Qt::WindowMinimized);
}

void TestClockWindow::exitEndsTheProgram()
{
    // Top exit is Text3; bottom exit is Text2, by single click and by double click.
    for (const char* how : {"top", "bottom", "bottom double"}) {
        ClockFixture c(640);
        // The click is queued so it runs only once exec() has started the event loop it must end.
        QTimer::singleShot(0, [&] {
            const QString name = QLatin1String(how) == QLatin1String("top") ? "Text3" : "Text2";
            if (QLatin1String(how) == QLatin1String("bottom double"))
                QTest::mouseDClick(c.get(name), Qt::LeftButton);
            else
                QTest::mouseClick(c.get(name), Qt::LeftButton);
        });
        // If the click never ends the loop, the guard exits with 1 after 5 s, so the test fails
        // rather than hangs.
        QTimer guard;
        guard.callOnTimeout([] { QCoreApplication::exit(1); });
        guard.start(5000);
        // Passes only if the program itself ends the loop with 0.
        QCOMPARE(QCoreApplication::exec(), 0);
    }
}

void TestClockWindow::powerReadout()
{
    ClockFixture c(1024);
    const QStringList boxes = {"Text666", "Text999", "Text111", "Text444"};
    // At load the four readout boxes are black, which hides them.
    for (const QString& box : boxes)
        QCOMPARE(c.get<TextBox>(box)->foreColour(), QColor(Qt::black));
    QCOMPARE(c.get<TextBox>("Text111")->text(), QStringLiteral("85.00%"));
    QCOMPARE(c.get<TextBox>("Text444")->text(), QStringLiteral("AC POWER"));

    // A mouse move over BatteryChecker shows the readout and reads the power again.
    auto move = [&] {
        QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c.get("BatteryChecker"), &event);
    };
    c.rig.probe.power = {0, 40};
    move(); // coloured by the reading before it: AC, white
    for (const QString& box : boxes)
        QCOMPARE(c.get<TextBox>(box)->foreColour(), QColor(Qt::white));
    QCOMPARE(c.get<TextBox>("Text444")->text(), QStringLiteral("BATTERY POWER"));
    QCOMPARE(c.get<TextBox>("Text111")->text(), QStringLiteral("40.00%"));
    // The second move is coloured by the battery reading taken before it, so Text666 turns red.
    move();
    QCOMPARE(c.get<TextBox>("Text666")->foreColour(), kRed);

    c.rig.time.advance(4000); // the next 4-second tick hides it
    for (const QString& box : boxes)
        QCOMPARE(c.get<TextBox>(box)->foreColour(), QColor(Qt::black));

    // A click gives it the focus, which shows the readout without reading the
    // power again; a hidden control never passes the focus on to it: the
    // cover's Start text, pressed from the keyboard, hides with the focus.
    QApplication::setActiveWindow(c.window);
    QTest::mouseClick(c.get("BatteryChecker"), Qt::LeftButton);
    QCOMPARE(c.get<TextBox>("Text666")->foreColour(), kRed);
    QCOMPARE(c.get<TextBox>("Text444")->text(), QStringLiteral("BATTERY POWER"));
    c.rig.time.advance(4000);
    QCOMPARE(c.get<TextBox>("Text666")->foreColour(), QColor(Qt::black));
    QApplication::setActiveWindow(c.window);
    auto* start = c.get("Alarmcoverstarttext");
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Space);
    QVERIFY(start->isHidden());
    QVERIFY(!c.get("BatteryChecker")->hasFocus());
    QCOMPARE(c.get<TextBox>("Text666")->foreColour(), QColor(Qt::black));
}

void TestClockWindow::powerReadoutUnknown()
{
    // Built without the fixture and never started, with a reading of 255 for both fields.
    Rig rig;
    rig.probe.power = {255, 255};
    Program program(rig.platform);
    ClockWindow* window = program.openClock(1024);
    // The raw 255 is shown as a percentage and the status as unknown.
    QCOMPARE(find<TextBox>(window, "Text111")->text(), QStringLiteral("255.00%"));
    QCOMPARE(find<TextBox>(window, "Text444")->text(), QStringLiteral("UNKNOWN AC POWER"));
}

void TestClockWindow::resizeEnablesRestartIn640_data()
{
    layoutRows({640, 1024});
}

void TestClockWindow::resizeEnablesRestartIn640()
{
    QFETCH(int, layout);
    ClockFixture c(layout);
    c.get("Setalarm")->setEnabled(false);
    // A minimize followed by a return to full screen re-enables Setalarm only in 640.
    c.window->setWindowState(Qt::WindowMinimized);
    c.window->setWindowState(Qt::WindowFullScreen);
    QCOMPARE(c.get("Setalarm")->isEnabled(), layout == 640);
}

void TestClockWindow::rendersLitAndDarkBars_data()
{
    QTest::addColumn<int>("layout");
    for (int layout : kAllLayouts)
        QTest::newRow(qPrintable(QString::number(layout))) << layout;
}

// At 10:08:47 the units of minutes show 8 (all bars lit) and the units of
// hours 0 (middle bar dark).
void TestClockWindow::rendersLitAndDarkBars()
{
    QFETCH(int, layout);
    // Starts at 10:08:46.950 and advances 100 ms, to 10:08:47.050.
    ClockFixture c(layout, {}, QTime(10, 8, 46, 950));
    c.rig.time.advance(100);
    QCOMPARE(c.get<TimeLabel>("Label1")->text(), QStringLiteral("10:08:47 AM"));
    const QImage shot = c.window->grab().toImage();
    auto centre = [&](const QString& name) { return c.get<LedSegment>(name)->geometry().center(); };
    for (int bar = 0; bar < 7; ++bar)
        QCOMPARE(QColor(shot.pixel(centre(QStringLiteral("Seg3(%1)").arg(bar)))), kRed);
    // Digit 5 shows the 0 of the hours, so bar 6 is dark while bar 0 is lit.
    QCOMPARE(QColor(shot.pixel(centre("Seg5(6)"))), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(centre("Seg5(0)"))), kRed);
    // Checked only when the bar's centre lies on the window, not past its left edge.
    if (centre("Seg6(1)").x() >= 0)
        QCOMPARE(QColor(shot.pixel(centre("Seg6(1)"))), kRed); // the 1 of 10
    QCOMPARE(QColor(shot.pixel(centre("Shape1(1)"))), kRed);

    QTest::mouseClick(c.get(QString::fromLatin1(clockLayout(layout)->dimName)), Qt::LeftButton);
    const QImage dim = c.window->grab().toImage();
    // After Dim, a lit bar renders as 0x800000.
    QCOMPARE(QColor(dim.pixel(centre("Seg3(3)"))), QColor(0x800000));
}

void TestClockWindow::markerShowsItsChanges_data()
{
    rendersLitAndDarkBars_data();
}

// What the window last painted of the AM/PM marker (its backing store) is
// what a fresh rendering shows, after a second and after AM turns PM.
void TestClockWindow::markerShowsItsChanges()
{
    QFETCH(int, layout);
    ClockFixture c(layout, {}, QTime(11, 59, 58, 500));
    QVERIFY(QTest::qWaitForWindowExposed(c.window));
    auto* marker = c.get<TimeLabel>("Label1");
    // Only the part of the marker on the window can be compared.
    const QRect seen = marker->geometry() & c.window->rect();
    QVERIFY(!seen.isEmpty());
    for (const char* caption : {"11:59:59 AM", "12:00:00 PM"}) {
        c.rig.time.advance(1000);
        QCOMPARE(marker->text(), QLatin1String(caption));
        paintPending();
        QPaintDevice* store = c.window->backingStore()->paintDevice();
        // The backing store must be an image for the copy below to read its pixels.
        QCOMPARE(store->devType(), int(QInternal::Image));
        const QImage painted = static_cast<QImage*>(store)->copy(seen);
        // What the store last painted must equal a fresh grab of the same area.
        QCOMPARE(painted, c.window->grab(seen).toImage().convertToFormat(painted.format()));
    }
}

// In the 1024 layout only "AM" or "PM" of the time text can be seen: a
// second that changes nothing else paints nothing of it.
void TestClockWindow::hiddenSecondsPaintNothing()
{
    ClockFixture c(1024, {}, QTime(11, 59, 57, 500));
    QVERIFY(QTest::qWaitForWindowExposed(c.window));
    // This first second's paint runs before counting begins.
    c.rig.time.advance(1000);
    paintPending();
    PaintCount count;
    // Only paints of Label1 are counted from here on.
    c.get("Label1")->installEventFilter(&count);
    c.rig.time.advance(1000); // 11:59:59 AM
    paintPending();
    // 11:59:58 to 11:59:59 leaves AM unchanged, so nothing is painted.
    QCOMPARE(count.paints, 0);
    c.rig.time.advance(1000); // 12:00:00 PM
    paintPending();
    // The change from AM to PM must paint.
    QVERIFY(count.paints > 0);
}

// The LED face repaints only the bars whose state changed, and what it
// painted is what a fresh rendering shows. (The 640 layout: the whole window
// lies on the offscreen platform's 800 x 600 screen.)
void TestClockWindow::secondRepaintsOnlyChangedBars()
{
    ClockFixture c(640, {}, QTime(10, 8, 45, 500));
    QVERIFY(QTest::qWaitForWindowExposed(c.window));
    // Advances to 10:08:46, and that paint runs before anything is recorded.
    c.rig.time.advance(1000); // 10:08:46
    paintPending();
    const QList<LedSegment*> segments = c.window->findChildren<LedSegment*>();
    QHash<LedSegment*, bool> litBefore;
    for (LedSegment* segment : segments)
        litBefore.insert(segment, segment->isLit());
    QWidget* face = segments.first()->face();
    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                // Each paint region is moved by the face's position before it is added.
                const QPoint at = static_cast<QWidget*>(watched)->pos();
                painted += static_cast<QPaintEvent*>(event)->region().translated(at);
            }
            // Returning false lets the paint go on to the face.
            return false;
        }
    } recorder;
    face->installEventFilter(&recorder);

    c.rig.time.advance(1000); // 10:08:47: the units of seconds turn from 6 to 7
    paintPending();
    QRegion changed;
    for (LedSegment* segment : segments) {
        if (segment->isLit() != litBefore.value(segment))
            changed += segment->geometry();
    }
    // Between 6 and 7, the lit state changes exactly for bars 1, 3, 4, 5 and 6 of digit 1.
    QCOMPARE(changed, QRegion(c.get<LedSegment>("Seg1(1)")->geometry()) + c.get<LedSegment>("Seg1(3)")->geometry()
                          + c.get<LedSegment>("Seg1(4)")->geometry() + c.get<LedSegment>("Seg1(5)")->geometry()
                          + c.get<LedSegment>("Seg1(6)")->geometry());
    // The face must have painted exactly those bars and nothing more.
    QCOMPARE(recorder.painted, changed);
    QPaintDevice* store = c.window->backingStore()->paintDevice();
    // The face's area of the backing store must match a fresh grab of it.
    const QImage painted = static_cast<QImage*>(store)->copy(face->geometry());
    QCOMPARE(painted, c.window->grab(face->geometry()).toImage().convertToFormat(painted.format()));
}

// The 1400 layout opened by its label on a 1366 x 768 screen is shrunk to fit:
// every control lies on the screen.
void TestClockWindow::everyControlOnA1366Screen()
{
    ClockFixture c(1400, {1366, 768});
    const QRect screen(0, 0, 1366, 768);
    // The window is shrunk to the 1366 x 768 screen.
    QCOMPARE(c.window->geometry(), screen);
    // The time text, its mask and the leading-zero frame lie past the left
    // edge by design.
    const QStringList offLeft = {"Label1", "Shape2", "Frame1"};
    QList<QPair<QString, QRect>> places;
    // Direct children of the stage are mapped into window coordinates.
    for (QWidget* widget : c.window->stage()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        places.append({widget->objectName(), QRect(widget->mapTo(c.window, QPoint(0, 0)), widget->size())});
    for (LedSegment* segment : c.window->findChildren<LedSegment*>())
        places.append({segment->objectName(), segment->geometry().translated(c.window->stage()->pos())});
    // Requires more than 50 controls, so a search that found almost nothing cannot pass.
    QVERIFY(places.size() > 50);
    for (const auto& [name, place] : places) {
        if (!offLeft.contains(name))
            QVERIFY2(screen.contains(place), qPrintable(name));
    }
}

TOCSINET_TEST_MAIN(TestClockWindow)
#include "test_clock_window.moc"
