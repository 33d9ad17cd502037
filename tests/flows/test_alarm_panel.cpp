/*
 * Checks the clock window's alarm panel across screen layouts: what it shows, enables and blinks
 * at start, how a panel referred to after closing comes back, its title while minimised, the About
 * window opened from Label4, and the brightness buttons on the clock window that recolour the
 * panel's texts and can bring it forward. Each slot builds its own PanelFixture for one layout
 * width and finds controls by object name. It clicks them through the fixture or QTest and moves
 * the fixture's virtual clock to watch the blinkers. The data slots hold the captions, colours and
 * control sets that differ from one layout to the next.
 */
#include "about/about_window.h"
#include "alarm/file_lists.h"
#include "media/media_player.h"
#include "alarm_fixture.h"
#include "test_main.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// The two faces the pick-file blinker swaps between; kGreen is also the resting face of Set Alarm.
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kLightGreen(0x00, 0xC0, 0x00);


} // namespace

class TestAlarmPanel : public QObject {
    Q_OBJECT
private slots:
    void startUp_data();
    void startUp();
    void freshPanelAfterClosing_data();
    void freshPanelAfterClosing();
    void captionWhileMinimised_data();
    void captionWhileMinimised();
    void aboutOpensEveryTime();
    void brightnessRecoloursPanelTexts_data();
    void brightnessRecoloursPanelTexts();
    void brightnessBringsPanelForwardAfterSoundCheck_data();
    void brightnessBringsPanelForwardAfterSoundCheck();
};

// Six layouts. Only 1024 has the heading (Label8, Pickone) and shows "Change Wav File" on
// Command3. Only 640 and 800 show the pointing hands before the blinker starts and write "not
// Active" in lower case. Only 1280 and up place the live time at a non-negative top, so it can be
// seen.
void TestAlarmPanel::startUp_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("command3");
    QTest::addColumn<bool>("pickHandsAtStart");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<bool>("liveTimeSeen");
    QTest::newRow("640") << 640 << "Alarm is not Active" << "Cancel" << true << false << false;
    QTest::newRow("800") << 800 << "Alarm is not Active" << "Cancel" << true << false << false;
    QTest::newRow("1024") << 1024 << "Alarm is NOT Active" << "Change Wav File" << false << true << false;
    QTest::newRow("1280") << 1280 << "Alarm is NOT Active" << "Cancel" << false << false << true;
    QTest::newRow("1400") << 1400 << "Alarm is NOT Active" << "Cancel" << false << false << true;
    QTest::newRow("1600") << 1600 << "Alarm is NOT Active" << "Cancel" << false << false << true;
}

void TestAlarmPanel::startUp()
{
    QFETCH(int, layout);
    QFETCH(QString, label2);
    QFETCH(QString, command3);
    QFETCH(bool, pickHandsAtStart);
    QFETCH(bool, heading);
    QFETCH(bool, liveTimeSeen);
    // The file and folder lists are expected to start in this folder; both sides are compared as
    // canonical paths.
    WorkDir work;
    PanelFixture f(layout);
    AlarmPanel& panel = f.panel();

    QVERIFY(panel.isVisible());
    QCOMPARE(panel.windowTitle(), QStringLiteral("Alarm Clock"));
    // No alarm time until something arms it.
    QVERIFY(!panel.alarm().time());

    auto* pattern = f.get<QComboBox>("PatternCombo");
    QCOMPARE(pattern->count(), 1);
    QCOMPARE(pattern->currentIndex(), 0);
    QCOMPARE(pattern->currentText(), QStringLiteral("Wav (*.wav)"));
    QCOMPARE(f.get<FileList>("FileList")->pattern(), QStringLiteral("*.wav"));
    QCOMPARE(f.get<FileList>("FileList")->path(), QDir(work.path()).canonicalPath());
    QCOMPARE(f.get<DirList>("DirList")->path(), QDir(work.path()).canonicalPath());

    auto* text2 = f.get<TextArea>("Text2");
    QCOMPARE(text2->text(), QStringLiteral("Click Here To Enter Alarm Time"));
    QVERIFY(!text2->isEnabled());
    QCOMPARE(f.get<Label>("Label2")->text(), label2);
    QCOMPARE(f.get<Label>("Label2")->foreColour(), QColor(0x00C0C0));
    QVERIFY(!f.get("Text1")->isEnabled());
    QCOMPARE(f.get<TextBox>("Text1")->text(), QStringLiteral("9"));
    QCOMPARE(f.get<Label>("Label1")->foreColour(), QColor(0xC0C0C0));
    QCOMPARE(f.get<Shape>("Shape1")->borderColour(), QColor(0xC0C0C0));
    auto* command2 = f.get<Button>("Command2");
    QVERIFY(!command2->isEnabled());
    QCOMPARE(command2->text(), QStringLiteral("Set Alarm"));
    QCOMPARE(command2->faceColour(), kGreen);
    QVERIFY(!f.get("Command3")->isEnabled());
    QCOMPARE(f.get<Button>("Command3")->text(), command3);
    QVERIFY(!f.get("Command1")->isEnabled());
    QVERIFY(!f.get("Testwav")->isEnabled());
    QVERIFY(!f.get("Snoozecheck")->isEnabled());
    QVERIFY(!f.get<CheckBox>("Snoozecheck")->isChecked());
    QCOMPARE(f.get<TextBox>("AutoSnoozetime")->text(), QStringLiteral("10"));
    QCOMPARE(f.get<Label>("Label3")->text(), QStringLiteral("Wav file is SET"));
    QCOMPARE(f.get<Label>("Label3")->foreColour(), QColor(Qt::black));
    QCOMPARE(f.get<Label>("Label4")->text(), QStringLiteral("About Tocsinet"));
    QCOMPARE(f.get<QSlider>("Slider1")->value(), 8);

    // The Big Ben option's name depends on the layout, so the helper supplies it.
    QStringList hidden = {"DriveList", "DirList", "FileList", "PatternCombo", "txtPath", "Righthand3", "Righthand4",
                          "Lefthand1", "Lefthand2", "AutoSnoozetime", "Test1", "Test10", "OptionAlarm",
                          bigBenOption(layout), "OptionRooster2"};
    for (int player = 1; player <= 4; ++player)
        hidden << QStringLiteral("MediaPlayer%1").arg(player);
    // The heading layout still has Label8 and Pickone, only hidden, while the others have the
    // Handlefttop hands instead; the findOptional checks below confirm which of them exist at all.
    if (heading)
        hidden << "Label8" << "Pickone";
    else
        hidden << "Handlefttop1" << "Handlefttop2";
    for (const QString& name : hidden)
        QVERIFY2(f.get(name)->isHidden(), qPrintable(name));
    QCOMPARE(bool(findOptional(&panel, "Label8")), heading);
    QCOMPARE(bool(findOptional(&panel, "Pickone")), heading);
    QCOMPARE(bool(findOptional(&panel, "Handlefttop1")), !heading);
    QCOMPARE(f.get("Righthand")->isVisible(), pickHandsAtStart);
    QCOMPARE(f.get("Righthand2")->isVisible(), pickHandsAtStart);
    QCOMPARE(f.get("lblTime")->geometry().top() >= 0, liveTimeSeen);

    // Of the whole panel only "Pick Wav File Path" and its hands blink, and
    // the live time goes on; nothing else moves.
    const QStringList moving = f.changing(f.controlNames());
    QCOMPARE(moving, (QStringList{"Righthand", "Righthand2", "cmdChange", "lblTime"}));

    // The pick-file blinker flashes "Pick Wav File Path" and takes over the
    // hands pointing at it, one at a time.
    auto* pick = f.get<Button>("cmdChange");
    QCOMPARE(pick->text(), QStringLiteral("Pick Wav File Path"));
    QCOMPARE(pick->toolTip(), QStringLiteral("Choose a New WAV File Path"));
    // The first sample may show either green, because the blink phase at 200 ms is not pinned
    // down. Only the swap 200 ms later is checked, with exactly one hand shown each time.
    f.rig.time.advance(200);
    const QColor first = pick->faceColour();
    QVERIFY(first == kGreen || first == kLightGreen);
    QVERIFY(f.get("Righthand")->isVisible() != f.get("Righthand2")->isVisible());
    f.rig.time.advance(200);
    QCOMPARE(pick->faceColour(), first == kGreen ? kLightGreen : kGreen);
    QVERIFY(f.get("Righthand")->isVisible() != f.get("Righthand2")->isVisible());
}

void TestAlarmPanel::freshPanelAfterClosing_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1024") << 1024 << "Alarm NOT Set";
    // The 640 and 1400 layouts start a fresh panel with an empty title.
    QTest::newRow("640") << 640 << "";
    QTest::newRow("1400") << 1400 << "";
}

// A panel referred to after it was closed starts afresh and stays hidden,
// with the start caption of its layout.
void TestAlarmPanel::freshPanelAfterClosing()
{
    QFETCH(int, layout);
    QFETCH(QString, caption);
    PanelFixture f(layout);
    f.pick(DialogAnswer::No);
    f.window->closePanel();
    // Asking the fixture for the panel after closePanel gives a fresh one, not the closed one.
    AlarmPanel& fresh = f.panel();
    QVERIFY(!fresh.isVisible());
    QCOMPARE(fresh.windowTitle(), caption);
    // Tested relative to the panel, since isVisible is false for every child of a hidden window.
    QVERIFY(f.get("cmdChange")->isVisibleTo(&fresh));
    QVERIFY(f.get("FileList")->isHidden());
    // Its pick-file blinker runs, the file list's does not.
    QCOMPARE(f.blinking({"cmdChange", "Righthand", "Righthand2", "FileList", "Righthand3", "Righthand4"}),
             (QStringList{"cmdChange", "Righthand", "Righthand2"}));
}

void TestAlarmPanel::captionWhileMinimised_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QTime>("alarmTime"); // invalid: never armed
    QTest::addColumn<QString>("caption");
    // An invalid time leaves the alarm unarmed, and the title then ends after "= ". An armed time
    // is shown as a two-digit 12-hour hour: 5:15 gives "05:15 AM" and 17:40 gives "05:40 PM".
    QTest::newRow("640 nothing set") << 640 << QTime() << "Alarm Time = ";
    QTest::newRow("800 5:15") << 800 << QTime(5, 15) << "Alarm Time = 05:15 AM";
    QTest::newRow("1024 nothing set") << 1024 << QTime() << "Alarm Time = ";
    QTest::newRow("1024 17:40") << 1024 << QTime(17, 40) << "Alarm Time = 05:40 PM";
}

void TestAlarmPanel::captionWhileMinimised()
{
    QFETCH(int, layout);
    QFETCH(QTime, alarmTime);
    QFETCH(QString, caption);
    PanelFixture f(layout);
    AlarmPanel& panel = f.panel();
    // Armed through the alarm object directly, without going through the panel's controls.
    if (alarmTime.isValid())
        panel.alarm().arm(alarmTime);
    panel.setWindowState(Qt::WindowMinimized);
    QCOMPARE(panel.windowTitle(), caption);
    panel.setWindowState(Qt::WindowNoState);
    QCOMPARE(panel.windowTitle(), QStringLiteral("Alarm Clock"));
}

void TestAlarmPanel::aboutOpensEveryTime()
{
    PanelFixture f(1024);
    // Scans the top-level widgets on every call and keeps only visible About windows, so a closed
    // one that still exists does not count.
    auto openAbouts = [] {
        QList<AboutWindow*> open;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* about = qobject_cast<AboutWindow*>(top); about && about->isVisible())
                open << about;
        }
        return open;
    };
    QVERIFY(openAbouts().isEmpty());
    f.click("Label4");
    QCOMPARE(openAbouts().size(), 1);
    f.click("Label4"); // brought forward again, not a second one
    QCOMPARE(openAbouts().size(), 1);
    openAbouts().first()->close();
    // Runs any pending deferred deletions, so whatever the close scheduled has happened before
    // Label4 is clicked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openAbouts().isEmpty());
    f.click("Label4");
    QCOMPARE(openAbouts().size(), 1);
    QVERIFY(f.panel().isVisible()); // the panel stays usable
    QVERIFY(f.get("cmdChange")->isEnabled());
    openAbouts().first()->close();
    // Flushed again so that no About window outlives this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAlarmPanel::brightnessRecoloursPanelTexts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("colour");
    // The button names differ by layout: 640 uses the 1024 set and 1600 the 1280 set. Medium is
    // 0xC00000, Dim 0x800000 and Bright 0xFF0000.
    QTest::newRow("640 Medium") << 640 << "Medium1024" << QColor(0xC00000);
    QTest::newRow("1024 Dim") << 1024 << "Dim1024" << QColor(0x800000);
    QTest::newRow("1600 Dim") << 1600 << "Dim1280" << QColor(0x800000);
    QTest::newRow("1280 Bright") << 1280 << "Bright1280(0)" << QColor(0xFF0000);
}

void TestAlarmPanel::brightnessRecoloursPanelTexts()
{
    QFETCH(int, layout);
    QFETCH(QString, button);
    QFETCH(QColor, colour);
    PanelFixture f(layout);
    // Start from other colours, so that every text visibly changes.
    f.get<TextBox>("txtPath")->setForeColour(Qt::white);
    for (const char* name : {"Label2", "Label3", "Label6"})
        f.get<Label>(name)->setForeColour(Qt::cyan);
    // The brightness buttons belong to the clock window, not the panel, so they are looked up from
    // f.window.
    QTest::mouseClick(find(f.window, button), Qt::LeftButton);
    QCOMPARE(f.get<TextBox>("txtPath")->foreColour(), colour);
    for (const char* name : {"Label2", "Label3", "Label6"})
        QCOMPARE(f.get<Label>(name)->foreColour(), colour);
}

void TestAlarmPanel::brightnessBringsPanelForwardAfterSoundCheck_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("button");
    // Layouts of 1280 and up use Medium1280, narrower ones Medium1024.
    for (int layout : kAllLayouts)
        QTest::newRow(qPrintable(QString::number(layout))) << layout << (layout >= 1280 ? "Medium1280" : "Medium1024");
}

// After an arming with sound check, until the test player plays another
// sound, a brightness button brings the panel forward, hidden or (as after
// every arming) shown behind the clock; without it the panel stays where it
// is.
void TestAlarmPanel::brightnessBringsPanelForwardAfterSoundCheck()
{
    QFETCH(int, layout);
    QFETCH(QString, button);
    PanelFixture f(layout);
    AlarmPanel& panel = f.panel();
    // The panel starts hidden. Without a confirmed arming, the brightness click must leave it
    // hidden.
    panel.hide();
    QTest::mouseClick(find(f.window, button), Qt::LeftButton);
    QVERIFY(!panel.isVisible());
    // Confirmed, then the test sound played: the Testwav click cancels the effect, so the
    // brightness click leaves the panel hidden.
    panel.alarm().setArmingConfirmed(true);
    // Testwav starts disabled, so it is enabled by hand for the click to reach it.
    f.get("Testwav")->setEnabled(true);
    f.click("Testwav");
    QTest::mouseClick(find(f.window, button), Qt::LeftButton);
    QVERIFY(!panel.isVisible());
    // Confirmed again with no sound played after it: this time the brightness click shows the
    // panel.
    panel.alarm().setArmingConfirmed(true);
    QTest::mouseClick(find(f.window, button), Qt::LeftButton);
    QVERIFY(panel.isVisible());
    // Window activation arrives asynchronously, so QTRY_COMPARE waits for it instead of checking
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), &panel);

    // Shown, behind the clock window that has come forward.
    f.window->raise();
    f.window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f.window.data());
    QTest::mouseClick(find(f.window, button), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), &panel);
}

TOCSINET_TEST_MAIN(TestAlarmPanel)
#include "test_alarm_panel.moc"
