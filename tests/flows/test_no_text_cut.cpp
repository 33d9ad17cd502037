// No text is cut: every text of every window, in every layout, at its drawn
// size and fitted onto a smaller screen, through the states that set texts,
// fits its control (fit_check.h). The windows are the program's own: the
// welcome window opens the clock window by its layout label, and the clock
// window makes its panel.

#include "about/about_window.h"
#include "test_main.h"
#include "alarm/alarm_panel.h"
#include "alarm/file_lists.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "fit_check.h"
#include "alarm_fixture.h"
#include "startup/welcome_window.h"
#include "test_rig.h"

#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// Maps each layout number to the object name of the welcome-window label that opens that layout.
// value() gives a null pointer for a layout that is not listed, so Trip can only open the six
// layouts named here.
const QHash<int, const char*> kLayoutLabels = {{1600, "Label21"}, {1400, "Label20"}, {1280, "Label1"},
                                               {1024, "Label5"},  {800, "Label4"},   {640, "Label3"}};
// Created as a file before the program starts, and later picked from the file list. Its length
// puts txtPath and the list to the test once it is chosen.
const QString kLongName = QStringLiteral("A sound with a rather long name of its own.wav");

// Lists the texts that were made smaller or shortened (TOCSINET_LIST_FITS=1).
void listFits(const QWidget* window, const QString& context)
{
    // qEnvironmentVariableIsSet only checks that the variable exists, so any value turns the
    // listing on. A hidden window is skipped because its widgets have no drawn size to report.
    if (!qEnvironmentVariableIsSet("TOCSINET_LIST_FITS") || !window->isVisible())
        return;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const auto* fit = dynamic_cast<const FitsText*>(widget);
        // Only widgets that implement FitsText count. Widgets whose top level is another window
        // are left to that window's own pass in look(), and hidden widgets or ones showsAnything
        // rejects are skipped.
        if (!fit || widget->window() != window || !widget->isVisibleTo(window) || !showsAnything(widget))
            continue;
        // The pixel size the widget draws with is compared with the size its layout asked for; a
        // difference means the font was shrunk to fit.
        const int shown = fontPixels(widget->font()), asked = fontPixels(fit->layoutFont());
        // A line is logged when the font was shrunk or the text was shortened. The last column
        // stays empty when only the font changed.
        if (shown != asked || fit->shownText() != fit->fullText())
            qInfo().noquote() << context << nameOf(widget) << fit->fullText().simplified() << asked << "px ->"
                              << shown << "px" << (fit->shownText() != fit->fullText() ? fit->shownText() : QString());
    }
}

// One user's way through the program in one layout on one screen.
struct Trip {
    // The rig starts one minute before the 7:00 am that the test types later, so advancing to
    // 7:00:01 makes the alarm ring.
    Rig rig{QDateTime(QDate(2011, 1, 3), QTime(6, 59, 0))};
    WorkDir work;
    // Built from rig.platform, so rig must stay declared before program: members are constructed
    // in declaration order.
    Program program{rig.platform};
    // QPointer members read null if their window is deleted, which everyStateOfEveryLayout checks
    // for the clock.
    QPointer<WelcomeWindow> welcome;
    QPointer<ClockWindow> clock;
    QString screenName;
    QStringList faults;

    Trip(int layout, QSize screen)
    {
        rig.probe.screen = screen;
        rig.probe.power = {1, 85};
        // The three sound files exist before the program starts. Alarm.wav is the name the
        // default-sound choice is compared against, and kLongName is the one picked from the file
        // list.
        for (const QString& name : {QStringLiteral("Alarm.wav"), QStringLiteral("CarHornX.wav"), kLongName})
            work.touch(name);
        // A prefix such as "1280 on 1366x768" for every fault and every listed fit.
        screenName = QStringLiteral("%1 on %2x%3").arg(layout).arg(screen.width()).arg(screen.height());
        welcome = program.start();
        // Clicking Picture10 uncovers the layout labels, so the label clicked next can take the
        // click.
        click(find(welcome, "Picture10"));
        click(find(welcome, QString::fromLatin1(kLayoutLabels.value(layout))));
        // The clock is fetched from the program by layout rather than taken from the click. It
        // stays null if the label opened nothing.
        clock = program.clockWindow(layout);
    }
    Trip(const Trip&) = delete;
    Trip& operator=(const Trip&) = delete;

    // Fetched from the clock on every call rather than stored, so it follows whatever panel the
    // clock holds at that moment.
    AlarmPanel& panel() const { return static_cast<AlarmPanel&>(clock->panel()); }
    QWidget* onPanel(const char* name) const { return find(&panel(), QString::fromLatin1(name)); }
    QWidget* onClock(const char* name) const { return find(clock, QString::fromLatin1(name)); }
    static void click(QWidget* widget, QPoint at = {})
    {
        // An empty point means the centre. Because QPoint{} is the null point (0,0), a click
        // exactly at the top-left corner cannot be asked for.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // Checks every window that is open now.
    void look(const QString& state)
    {
        const QString context = screenName + QLatin1Char(' ') + state + QLatin1Char(':');
        // The panel is checked along with the two windows.
        QList<QWidget*> windows{welcome, clock, &panel()};
        // aboutWindow() is null until About is opened, so the About window joins the list only
        // from the "About" step on.
        if (program.aboutWindow())
            windows << program.aboutWindow();
        for (const QWidget* window : windows) {
            // Faults gather across every state and are checked only at the end, so one run reports
            // every cut text instead of stopping at the first.
            faults << cutTexts(window, context);
            listFits(window, context);
        }
    }
};

} // namespace

class TestNoTextCut : public QObject {
    Q_OBJECT
private slots:
    void everyStateOfEveryLayout_data();
    void everyStateOfEveryLayout();
    void welcomeWindowFaces_data();
    void welcomeWindowFaces();
};

void TestNoTextCut::everyStateOfEveryLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSize>("screen");
    // One row per layout at the screen size it was drawn for.
    for (int layout : kAllLayouts)
        QTest::addRow("%d at its drawn size", layout) << layout << clockLayout(layout)->designScreen;
    // Fitted onto other screens: the whole layout scaled down or up.
    QTest::newRow("1280 on 1152x864") << 1280 << QSize(1152, 864);
    QTest::newRow("1280 on 1366x768") << 1280 << QSize(1366, 768);
    QTest::newRow("1400 on 1366x768") << 1400 << QSize(1366, 768);
    QTest::newRow("1600 on 1920x1080") << 1600 << QSize(1920, 1080);
    QTest::newRow("1024 on 2560x1440") << 1024 << QSize(2560, 1440);
    QTest::newRow("640 on 1366x768") << 640 << QSize(1366, 768);
}

void TestNoTextCut::everyStateOfEveryLayout()
{
    QFETCH(int, layout);
    QFETCH(QSize, screen);
    // Built anew for each row, so every layout and screen starts from a fresh rig and program.
    Trip trip(layout, screen);
    QVERIFY(trip.clock);
    trip.look("start");

    Trip::click(trip.onClock("Alarmcoverstarttext"));
    trip.look("not set");
    // The answer is queued before the click that raises the dialog. Yes leads to the default
    // sounds here; No, queued further down, leads to the file lists.
    trip.rig.dialogs.answers.enqueue(DialogAnswer::Yes);
    Trip::click(trip.onPanel("cmdChange"));
    trip.look("default sounds");
    QWidget* option = trip.onPanel("OptionAlarm");
    // Clicked 4 px from its left edge at mid-height, not at its centre.
    Trip::click(option, {4, option->height() / 2});
    QCOMPARE(static_cast<TextBox*>(trip.onPanel("txtPath"))->text(), QStringLiteral("Alarm.wav"));
    trip.look("sound chosen");

    auto* time = static_cast<TextArea*>(trip.onPanel("Text2"));
    // The time box's viewport takes the click, so the box itself gains focus before the keys are
    // typed.
    Trip::click(time->viewport());
    Trip::click(trip.onPanel("Snoozecheck"));
    QTest::keyClicks(time, QStringLiteral("7:00 am"));
    trip.look("time typed");
    // Armed with the output muted: the hint says the ring turns it up.
    trip.rig.audio.quietAtArming = true;
    Trip::click(trip.onPanel("Command2"));
    QCOMPARE(static_cast<Label*>(trip.onPanel("Label2"))->text(), QStringLiteral("Alarm Is Activated"));
    trip.look("armed");
    Trip::click(trip.onClock("Alarmcoverbtn"));
    trip.look("cover with reminder");

    // One second past the typed 7:00 am, so the armed alarm is ringing when Command2 is read.
    trip.rig.time.advanceTo(QDateTime(QDate(2011, 1, 3), QTime(7, 0, 1)));
    QCOMPARE(static_cast<Button*>(trip.onPanel("Command2"))->text(), QStringLiteral("WAKE UP!"));
    trip.look("ringing");
    Trip::click(trip.onPanel("Command1"));
    // 200 ms of virtual time pass after Snooze before the caption is read as "Snoozing".
    trip.rig.time.advance(200);
    QCOMPARE(static_cast<Button*>(trip.onPanel("Command2"))->text(), QStringLiteral("Snoozing"));
    trip.look("snoozing");

    Trip::click(trip.onClock("StopAlarm"));
    trip.look("stopped");
    Trip::click(trip.onClock("Alarmcoverstarttext"));
    trip.rig.dialogs.answers.enqueue(DialogAnswer::No);
    Trip::click(trip.onPanel("cmdChange"));
    trip.look("file lists");
    auto* files = static_cast<FileList*>(trip.onPanel("FileList"));
    const QList<QListWidgetItem*> found = files->findItems(kLongName, Qt::MatchExactly);
    // The long name must be listed exactly once, so the click below picks that file.
    QCOMPARE(found.size(), 1);
    // Scrolled first, so the item's rect lies inside the viewport where the click lands.
    files->scrollToItem(found.first());
    Trip::click(files->viewport(), files->visualItemRect(found.first()).center());
    // endsWith, since txtPath may hold more than the bare name in front of it.
    QVERIFY(static_cast<TextBox*>(trip.onPanel("txtPath"))->text().endsWith(kLongName));
    trip.look("file chosen");

    Trip::click(trip.onPanel("Label4"));
    trip.rig.time.advance(100);
    // 100 ms after Label4 is clicked, the About window is checked along with the others.
    trip.look("About");

    // Every fault of every state is shown in one failure message.
    QVERIFY2(trip.faults.isEmpty(), qPrintable(trip.faults.join(QLatin1Char('\n'))));
}

void TestNoTextCut::welcomeWindowFaces_data()
{
    // Power as the probe takes it: 1 for AC, 0 for battery, 255 for unknown, as the row names
    // tell.
    QTest::addColumn<quint8>("ac");
    QTest::addColumn<int>("audio");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("AC, sound card") << quint8(1) << 1 << QSize(1024, 768);
    QTest::newRow("battery, no sound card") << quint8(0) << 0 << QSize(640, 480);
    QTest::newRow("unknown power, wide screen") << quint8(255) << 1 << QSize(2560, 1440);
    QTest::newRow("battery, 800 screen") << quint8(0) << 1 << QSize(800, 600);
}

// The faces of the welcome window: on load, after a mouse move over it, and
// with the layout labels uncovered (some of them greyed).
void TestNoTextCut::welcomeWindowFaces()
{
    QFETCH(quint8, ac);
    QFETCH(int, audio);
    QFETCH(QSize, screen);
    Rig rig;
    rig.probe.power = {ac, 40};
    rig.probe.audioOutputs = audio;
    rig.probe.screen = screen;
    Program program(rig.platform);
    WelcomeWindow* welcome = program.start();
    // The row name prefixes each fault, e.g. "AC, sound card load:".
    const QString context = QTest::currentDataTag();
    QStringList faults = cutTexts(welcome, context + " load:");
    listFits(welcome, context + " load:");
    // The move goes straight to the window with its global position mapped, so no real pointer is
    // needed.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 395), welcome->mapToGlobal(QPointF(300, 395)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(welcome, &move);
    Trip::click(find(welcome, "Picture10"));
    faults << cutTexts(welcome, context + " moved, labels shown:");
    listFits(welcome, context + " moved, labels shown:");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TOCSINET_TEST_MAIN(TestNoTextCut)
#include "test_no_text_cut.moc"
