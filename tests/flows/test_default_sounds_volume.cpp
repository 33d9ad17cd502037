#include "alarm/default_sounds.h"
#include "alarm/volume.h"
#include "media/media_player.h"
#include "alarm_fixture.h"
#include "test_main.h"

#include <QRadioButton>
#include <QSlider>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

const QStringList kAllSounds = {"Alarm.wav", "BigBen.wav",  "Rooster.wav", "Cuckoo.wav",   "Glass.wav",
                                "AlarmBeep.wav", "Aoogah.wav", "BuzzerX.wav", "CarHornX.wav", "Rooster2.wav"};

// A click on the option's round button.
void clickOption(const PanelFixture& f, const QString& name)
{
    QWidget* option = f.get(name);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

QStringList optionNames(int layout)
{
    return {"OptionAlarm", bigBenOption(layout), "OptionRooster", "OptionCuckoo", "OptionGlass",
            "OptionAlarmBeep", "OptionAoogah", "OptionBuzzerX", "OptionCarHornX", "OptionRooster2"};
}

// The program's own sounds folder, holding the given sounds (empty files:
// the panel only opens them), which the fixture's lookup searches.
struct SoundsFolder {
    QTemporaryDir dir;

    SoundsFolder(PanelFixture& f, const QStringList& sounds)
    {
        for (const QString& sound : sounds) {
            QFile file(dir.filePath(sound));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(sound));
        }
        f.rig.files = Files({dir.path()});
    }
    QString file(const QString& name) const { return dir.filePath(name); }
};

const RecordingAudio::Voice* voicePlaying(const Rig& rig, const QString& path)
{
    for (const RecordingAudio::Voice* voice : rig.audio.voices) {
        if (voice->path == path && voice->playing)
            return voice;
    }
    return nullptr;
}

} // namespace

class TestDefaultSoundsVolume : public QObject {
    Q_OBJECT
private slots:
    void row_data();
    void row();
    void namesAndPlaces_data();
    void namesAndPlaces();
    void missingSoundFails();
    void soundFromTheSoundsFolder();
    void test2ThenBigBen();
    void volumeTable_data();
    void volumeTable();
    void playersFollowingTheSlider_data();
    void playersFollowingTheSlider();
};

void TestDefaultSoundsVolume::row_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("testFile");
    QTest::newRow("1") << "OptionAlarm" << "Alarm.wav" << "Test1" << "Alarm.wav";
    QTest::newRow("2") << "OptionBigben" << "BigBen.wav" << "Test2" << "Bigben.wav";
    QTest::newRow("3") << "OptionRooster" << "Rooster.wav" << "Test3" << "Rooster.wav";
    QTest::newRow("4") << "OptionCuckoo" << "Cuckoo.wav" << "Test4" << "Cuckoo.wav";
    QTest::newRow("5") << "OptionGlass" << "Glass.wav" << "Test5" << "Glass.wav";
    QTest::newRow("6") << "OptionAlarmBeep" << "AlarmBeep.wav" << "Test6" << "Alarmbeep.wav";
    QTest::newRow("7") << "OptionAoogah" << "Aoogah.wav" << "Test7" << "Aoogah.wav";
    QTest::newRow("8") << "OptionBuzzerX" << "BuzzerX.wav" << "Test8" << "BuzzerX.wav";
    QTest::newRow("9") << "OptionCarHornX" << "CarHornX.wav" << "Test9" << "CarhornX.wav";
    QTest::newRow("10") << "OptionRooster2" << "Rooster2.wav" << "Test10" << "Rooster2.wav";
}

// Each row: its Test button writes its own spelling into the path box and
// plays it, leaving Label3; its option chooses the sound and moves on.
void TestDefaultSoundsVolume::row()
{
    QFETCH(QString, option);
    QFETCH(QString, file);
    QFETCH(QString, test);
    QFETCH(QString, testFile);
    WorkDir work;
    PanelFixture f(1024);
    const SoundsFolder sounds(f, kAllSounds);
    AlarmPanel& panel = f.panel();
    f.pick(DialogAnswer::Yes);

    auto* radio = f.get<QRadioButton>(option);
    QCOMPARE(radio->text(), file);
    QCOMPARE(radio->palette().color(QPalette::Window), kGreen);
    QCOMPARE(radio->palette().color(QPalette::WindowText), QColor(Qt::white));
    auto* testButton = f.get<Button>(test);
    QCOMPARE(testButton->text(), QStringLiteral("Test"));
    QCOMPARE(testButton->faceColour(), kGreen);
    QVERIFY(radio->isVisible() && testButton->isVisible());

    f.click(test);
    QCOMPARE(f.get<TextBox>("txtPath")->text(), testFile);
    QCOMPARE(panel.player(3)->fileName(), testFile);
    // The Test buttons' own spellings ("Bigben.wav") find the sound whatever
    // its letter case in the program's sounds folder.
    QVERIFY(voicePlaying(f.rig, sounds.file(file)));
    QCOMPARE(f.get<Label>("Label3")->text(), QStringLiteral("Wav File is NOT set"));
    QVERIFY(f.get("OptionAlarm")->isVisible()); // the list stays

    // One group of ten, apart from the hidden "Snooze" option.
    f.get<QRadioButton>("snoozebtn")->setChecked(true);
    f.get<QRadioButton>(option == "OptionAlarm" ? "OptionGlass" : "OptionAlarm")->setChecked(true);
    clickOption(f, option);
    QVERIFY(radio->isChecked());
    int checked = 0;
    for (const QString& name : optionNames(1024))
        checked += f.get<QRadioButton>(name)->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
    QVERIFY(f.get<QRadioButton>("snoozebtn")->isChecked());
    for (const QString& name : optionNames(1024))
        QVERIFY2(f.get(name)->isHidden(), qPrintable(name));
    for (int other = 1; other <= 10; ++other)
        QVERIFY(f.get(QStringLiteral("Test%1").arg(other))->isHidden());
    QVERIFY(f.get("Label8")->isHidden());
    QCOMPARE(f.get<TextBox>("txtPath")->text(), file);
    auto* label3 = f.get<Label>("Label3");
    QCOMPARE(label3->text(), QStringLiteral("Wav File is SET"));
    QCOMPARE(label3->foreColour(), kRed);
    QCOMPARE(label3->layoutFont().pixelSize(), panel.twips().fontPixels(18));
    QCOMPARE(panel.player(2)->fileName(), QStringLiteral("wavfileset2.wav"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("Alarm Clock")); // no FileView caption here
    QCOMPARE(panel.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(f.get("Testwav")->isEnabled());
    QVERIFY(f.get("Command3")->isEnabled());
    QVERIFY(f.get("Text2")->isEnabled() && f.get("Text1")->isEnabled());
    QCOMPARE(f.get<TextArea>("Text2")->text(), QStringLiteral("Click Here to Enter Alarm Time"));
    QVERIFY(f.get("txtPath")->isVisible());
    QVERIFY(f.get("Righthand3")->isHidden() && f.get("Righthand4")->isHidden());
    QCOMPARE(f.rig.probe.beeps, 0);
    // On to the time: its box blinks, the file list and the pick button do
    // not.
    QCOMPARE(f.blinking(kTimeBlink + kListBlink + kPickBlink), kTimeBlink);
}

void TestDefaultSoundsVolume::namesAndPlaces_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("bigBen");
    for (int layout : kAllLayouts)
        QTest::newRow(qPrintable(QString::number(layout))) << layout << (layout <= 1024 ? "OptionBigben" : "OptionBigBen");
}

// The options and Test buttons go down in rows of 240 twips from the first
// row of the layout; row 2's option is spelled per layout, one control.
void TestDefaultSoundsVolume::namesAndPlaces()
{
    QFETCH(int, layout);
    QFETCH(QString, bigBen);
    PanelFixture f(layout);
    AlarmPanel& panel = f.panel();
    const AlarmLayout& l = *alarmLayout(layout);
    // One Big Ben option, of the layout's spelling.
    QVERIFY(find<Option>(&panel, bigBen));
    QVERIFY(!findOptional(&panel, bigBen == "OptionBigben" ? "OptionBigBen" : "OptionBigben"));
    for (int row = 0; row < 10; ++row) {
        const int top = l.firstOption.top + 240 * row;
        QWidget* option = f.get(optionNames(layout)[row]);
        QCOMPARE(option->geometry().top(), panel.twips().rect({0, top, 1, 1}).top());
        QCOMPARE(option->geometry().right(), panel.twips().rect(l.firstOption).right());
        QCOMPARE(f.get(QStringLiteral("Test%1").arg(row + 1))->geometry(),
                 panel.twips().rect({l.firstTest.left, l.firstTest.top + 240 * row, l.firstTest.width,
                                     l.firstTest.height}));
    }
    if (layout == 1024) {
        QCOMPARE(f.get("OptionAoogah")->geometry(), panel.twips().rect({75, 690 + 6 * 240, 2160, 240}));
        QCOMPARE(f.get<Label>("Label8")->text(), QStringLiteral("Default Wav Files"));
        QCOMPARE(f.get<TextBox>("Pickone")->text(), QStringLiteral("Pick One!"));
        QCOMPARE(f.get<TextBox>("Pickone")->foreColour(), kRed);
        QCOMPARE(f.get("Pickone")->geometry(), panel.twips().rect({3960, 1680, 1695, 285}));
        // The path box lies over the prompt.
        const QObjectList children = panel.children();
        QVERIFY(children.indexOf(f.get("Pickone")) < children.indexOf(f.get("txtPath")));
    }
}

// Without the file: the list goes, a beep, the caption says so; the chosen
// sound and Label3 stay as they were.
void TestDefaultSoundsVolume::missingSoundFails()
{
    WorkDir work;
    PanelFixture f(1280);
    QStringList allButRooster = kAllSounds;
    allButRooster.removeAll("Rooster.wav");
    const SoundsFolder sounds(f, allButRooster);
    f.pick(DialogAnswer::Yes);
    clickOption(f, "OptionRooster");
    QCOMPARE(f.rig.probe.beeps, 1);
    QCOMPARE(f.panel().windowTitle(), QStringLiteral("FileView [Invalid file]"));
    QCOMPARE(f.panel().cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QString());
    QCOMPARE(f.get<Label>("Label3")->text(), QStringLiteral("Wav File is NOT set"));
    QVERIFY(f.get("OptionGlass")->isHidden() && f.get("Test3")->isHidden());
    QVERIFY(f.get("cmdChange")->isHidden());
    QVERIFY(!f.get("Command3")->isEnabled());
    QVERIFY(f.get("Testwav")->isEnabled());
    // Nothing points at the alarm-time box.
    QVERIFY(f.changing(kTimeBlink).isEmpty());
    // "Test Wav Sound" gives the test player the empty chosen sound.
    f.click("Testwav");
    QCOMPARE(f.panel().player(3)->fileName(), QString());
}

// A sound missing in the working directory is found in the installed sounds
// folder; the chosen sound stays the bare name.
void TestDefaultSoundsVolume::soundFromTheSoundsFolder()
{
    WorkDir work;
    QTemporaryDir sounds;
    QFile rooster(sounds.filePath("Rooster.wav"));
    QVERIFY(rooster.open(QIODevice::WriteOnly));
    rooster.close();
    PanelFixture f(640);
    f.rig.files = Files({sounds.path()});
    f.pick(DialogAnswer::Yes);
    clickOption(f, "OptionRooster");
    QCOMPARE(f.rig.probe.beeps, 0);
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QStringLiteral("Rooster.wav"));
    auto* label3 = f.get<Label>("Label3");
    QCOMPARE(label3->text(), QStringLiteral("Wav File is SET"));
    // 18 points are too wide for the narrow panel's label: the whole text shows.
    QVERIFY(QFontMetrics(label3->font()).horizontalAdvance(label3->text()) <= label3->width());
    QVERIFY(label3->font().pixelSize() > f.panel().twips().fontPixels(14));
    f.click("Testwav");
    QVERIFY(voicePlaying(f.rig, sounds.filePath("Rooster.wav")));
}

void TestDefaultSoundsVolume::test2ThenBigBen()
{
    WorkDir work;
    PanelFixture f(1400);
    const SoundsFolder sounds(f, {"BigBen.wav"});
    f.pick(DialogAnswer::Yes);
    f.click("Test2");
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QStringLiteral("Bigben.wav"));
    QVERIFY(voicePlaying(f.rig, sounds.file("BigBen.wav")));
    clickOption(f, "OptionBigBen");
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QStringLiteral("BigBen.wav"));
}

void TestDefaultSoundsVolume::volumeTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("volume");
    const int volumes[] = {-2000, -900, -800, -700, -600, -500, -400, -300, -200, -100, -10};
    for (int position = 0; position <= 10; ++position)
        QTest::newRow(qPrintable(QString::number(position))) << position << volumes[position];
}

void TestDefaultSoundsVolume::volumeTable()
{
    QFETCH(int, position);
    QFETCH(int, volume);
    QCOMPARE(volumeForPosition(position), volume);
    PanelFixture f(1024);
    auto* slider = f.get<QSlider>("Slider1");
    slider->setValue(position == 8 ? 0 : 8);
    slider->setValue(position);
    for (int player = 1; player <= 3; ++player)
        QCOMPARE(f.panel().player(player)->volume(), volume);
}

void TestDefaultSoundsVolume::playersFollowingTheSlider_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("all");
    for (int layout : kAllLayouts)
        QTest::newRow(qPrintable(QString::number(layout))) << layout << (layout == 1024);
}

// The alarm player follows the slider from start-up on; in the 1024 panel the
// confirmation and test players too; the chord player never.
void TestDefaultSoundsVolume::playersFollowingTheSlider()
{
    QFETCH(int, layout);
    QFETCH(bool, all);
    PanelFixture f(layout);
    AlarmPanel& panel = f.panel();
    QCOMPARE(panel.player(1)->volume(), -200);
    const int others = all ? -200 : -600;
    QCOMPARE(panel.player(2)->volume(), others);
    QCOMPARE(panel.player(3)->volume(), others);
    QCOMPARE(panel.player(4)->volume(), -600);

    auto* slider = f.get<QSlider>("Slider1");
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 10);
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(slider->value(), 7);
    QTest::keyClick(slider, Qt::Key_PageDown);
    QCOMPARE(slider->value(), 2);
    QCOMPARE(panel.player(1)->volume(), -800);
    QCOMPARE(panel.player(2)->volume(), all ? -800 : -600);
    QCOMPARE(panel.player(3)->volume(), all ? -800 : -600);
    QCOMPARE(panel.player(4)->volume(), -600);
}

TOCSINET_TEST_MAIN(TestDefaultSoundsVolume)
#include "test_default_sounds_volume.moc"
