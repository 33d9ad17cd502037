#include "alarm/file_lists.h"
#include "alarm/sound_picker.h"
#include "media/media_player.h"
#include "alarm_fixture.h"
#include "platform/timer.h" // the armed state is set up by its alarm check
#include "test_main.h"

#include <QComboBox>
#include <QRadioButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// Armed for 7:01 behind the choice of a sound: a state no user reaches
// (Cancel hides from the arming on), to show that Cancel disarms whatever
// the state. The choice's controls keep what the choice left them.
void armBehindTheChoice(PanelFixture& f)
{
    const std::array<Timer*, 2> timeBlink{f.get<Timer>("Timer9"), f.get<Timer>("Timer10")};
    const std::array<bool, 2> blinking{timeBlink[0]->isEnabled(), timeBlink[1]->isEnabled()};
    const bool pickEnabled = f.get("cmdChange")->isEnabled();
    f.panel().alarm().arm(QTime(7, 1));
    for (int timer = 0; timer < 2; ++timer)
        timeBlink[timer]->setEnabled(blinking[timer]);
    f.get("cmdChange")->setEnabled(pickEnabled);
    f.get("Command3")->show();
    f.get("Command3")->setEnabled(true);
}

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QStringList kFileLists = {"DriveList", "DirList", "FileList", "PatternCombo"};

QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->data(Qt::UserRole).toString();
    return names;
}

// The user clicks the file of that name in the file list; false where it is
// not listed.
bool clickFile(const PanelFixture& f, const QString& name)
{
    auto* list = f.get<FileList>("FileList");
    const int row = int(listed(list).indexOf(name));
    if (row < 0)
        return false;
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return true;
}

bool allHidden(const PanelFixture& f, const QStringList& names)
{
    for (const QString& name : names) {
        if (!f.get(name)->isHidden())
            return false;
    }
    return true;
}

bool allShown(const PanelFixture& f, const QStringList& names)
{
    for (const QString& name : names) {
        if (f.get(name)->isHidden())
            return false;
    }
    return true;
}

QString canonical(const QString& path)
{
    return QDir(path).canonicalPath();
}

} // namespace

class TestSoundPicker : public QObject {
    Q_OBJECT
private slots:
    void question_data();
    void question();
    void goodFile_data();
    void goodFile();
    void noConfirmationWithoutSoundCheck();
    void failedTestKeepsEarlierChoice_data();
    void failedTestKeepsEarlierChoice();
    void fileInTheRootFolder();
    void oddNames_data();
    void oddNames();
    void namesNotInUtf8LeftOut();
    void manyFiles();
    void pattern();
    void folders();
    void drives();
    void pathBoxClickAndFocus();
    void changeWavFile();
    void cancel_data();
    void cancel();
    void cancelWhileDefaultListShows();
};

void TestSoundPicker::question_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("yes");
    QTest::newRow("1024 yes") << 1024 << true;
    QTest::newRow("1024 no") << 1024 << false;
    QTest::newRow("640 yes") << 640 << true;
    QTest::newRow("1600 no") << 1600 << false;
}

void TestSoundPicker::question()
{
    QFETCH(int, layout);
    QFETCH(bool, yes);
    PanelFixture f(layout);
    const bool heading = layout == 1024;
    bool checkedWhileOpen = false;
    f.rig.dialogs.whileOpen = [&](const ScriptedDialogs::Box&) {
        checkedWhileOpen = true;
        QCOMPARE(f.get<Label>("Label3")->text(), QStringLiteral("Wav File is NOT set"));
        QCOMPARE(f.get<Label>("Label3")->foreColour(), kCyan);
        QVERIFY(f.get("txtPath")->isHidden());
        QVERIFY(f.get("cmdChange")->isHidden());
        QVERIFY(allHidden(f, {"Righthand", "Righthand2", "Righthand3", "Righthand4"}));
        // While the question waits (its box lets every timer tick), the
        // pick button is still; the 1024 panel starts the file-list blinker
        // before it asks.
        QCOMPARE(f.blinking(kPickBlink + kListBlink), heading ? kListBlink : QStringList());
    };
    f.pick(yes ? DialogAnswer::Yes : DialogAnswer::No);
    QVERIFY(checkedWhileOpen);

    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    const ScriptedDialogs::Box& box = f.rig.dialogs.shown.first();
    QCOMPARE(box.title, QStringLiteral("Tocsinet"));
    QCOMPARE(box.text, QStringLiteral("         DO YOU WANT TO USE THE DEFAULT ALARM SOUNDS ? \r\n\r\n"
                                      "( Pick no if you want to use a different wav file on your Harddrive.)"));
    QCOMPARE(box.icon, DialogIcon::None);
    QCOMPARE(box.buttons, DialogButtons::YesNo);

    QVERIFY(allHidden(f, {"Righthand", "Righthand2"}));
    QVERIFY(f.get("cmdChange")->isHidden());
    QCOMPARE(allShown(f, kFileLists), !yes);
    QCOMPARE(allHidden(f, kFileLists), yes);
    QCOMPARE(allShown(f, {"OptionAlarm", "OptionBigben", "OptionRooster2", "Test1", "Test2", "Test10"}), yes);
    QCOMPARE(allShown(f, {"Righthand3", "Righthand4"}), yes);
    if (heading) {
        QCOMPARE(f.get("Label8")->isVisible(), yes);
        QCOMPARE(f.get("Pickone")->isVisible(), yes);
    }
    // The file-list blinker moves the hand beside whichever list shows; the
    // pick button stays still and hidden.
    QCOMPARE(f.blinking(kPickBlink + kListBlink), kListBlink);
    QVERIFY(allHidden(f, kPickBlink));
    f.rig.time.advance(200);
    QVERIFY(f.get("Righthand3")->isVisible() != f.get("Righthand4")->isVisible());
    const QColor back = f.get("FileList")->palette().color(QPalette::Base);
    QVERIFY(back == kGreen || back == QColor(0x00, 0x40, 0x00));
}

void TestSoundPicker::goodFile_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("label3Points");
    QTest::addColumn<QString>("text2");
    QTest::newRow("640") << 640 << 14.0 << "Click Here To Enter Alarm Time";
    QTest::newRow("800") << 800 << 14.0 << "Click Here To Enter Alarm Time";
    QTest::newRow("1024") << 1024 << 14.0 << "Click Here to Enter Alarm Time";
    QTest::newRow("1280") << 1280 << 18.0 << "Click Here to Enter Alarm Time";
    QTest::newRow("1400") << 1400 << 18.0 << "Click Here to Enter Alarm Time";
    QTest::newRow("1600") << 1600 << 18.0 << "Click Here to Enter Alarm Time";
}

void TestSoundPicker::goodFile()
{
    QFETCH(int, layout);
    QFETCH(double, label3Points);
    QFETCH(QString, text2);
    WorkDir work;
    work.touch("wake up.wav");
    work.touch("ALARM.WAV"); // letter case of the pattern does not matter
    work.touch("notes.txt");
    PanelFixture f(layout);
    f.pick(DialogAnswer::No);
    QCOMPARE(listed(f.get<FileList>("FileList")), QStringList({"ALARM.WAV", "wake up.wav"}));
    QVERIFY(clickFile(f, "wake up.wav"));

    const QString path = canonical(work.path()) + "/wake up.wav";
    AlarmPanel& panel = f.panel();
    QCOMPARE(f.get<TextBox>("txtPath")->text(), path);
    QCOMPARE(panel.windowTitle(), "FileView [" + path + "]");
    QCOMPARE(panel.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(f.get("Testwav")->isEnabled());
    auto* label3 = f.get<Label>("Label3");
    QCOMPARE(label3->text(), QStringLiteral("Wav File is SET"));
    QCOMPARE(label3->foreColour(), kRed);
    QCOMPARE(label3->layoutFont().pixelSize(), panel.twips().fontPixels(label3Points));
    QVERIFY(!label3->layoutFont().italic());
    QCOMPARE(panel.player(2)->fileName(), QStringLiteral("wavfileset2.wav"));
    QCOMPARE(f.rig.probe.beeps, 0);

    // On to the time entry.
    QCOMPARE(f.get<Label>("Label1")->foreColour(), QColor(Qt::white));
    QCOMPARE(f.get<Shape>("Shape1")->borderColour(), QColor(0xC0C0C0));
    QVERIFY(f.get("Text1")->isEnabled() && f.get("Text2")->isEnabled());
    QCOMPARE(f.get<Button>("cmdChange")->faceColour(), kGreen);
    QVERIFY(allHidden(f, kFileLists + QStringList{"Righthand3", "Righthand4"}));
    auto* box = f.get<TextBox>("txtPath");
    QVERIFY(box->isVisible());
    QCOMPARE(box->foreColour(), kRed);
    QCOMPARE(box->backColour(), QColor(Qt::black));
    QVERIFY(!box->hasBorder());
    QVERIFY(f.get("Command3")->isEnabled());
    auto* entry = f.get<TextArea>("Text2");
    QCOMPARE(entry->text(), text2);
    QCOMPARE(entry->backColour(), QColor(Qt::black));
    // The alarm-time blinker starts with its dark grey state.
    f.rig.time.advance(200);
    QCOMPARE(entry->backColour(), QColor(0x404040));
    QVERIFY(f.get("Lefthand2")->isVisible() && f.get("Lefthand1")->isHidden());
    f.rig.time.advance(200);
    QCOMPARE(entry->backColour(), QColor(Qt::black));
    QVERIFY(f.get("Lefthand1")->isVisible() && f.get("Lefthand2")->isHidden());
    // It alone blinks: the pick button and the file list hold still.
    QCOMPARE(f.changing(kTimeBlink + kPickBlink + kListBlink), kTimeBlink);
    QCOMPARE(f.get<Button>("cmdChange")->faceColour(), kGreen);
}

void TestSoundPicker::noConfirmationWithoutSoundCheck()
{
    WorkDir work;
    work.touch("a.wav");
    PanelFixture f(1024);
    find<CheckBox>(f.window, "Silence1")->setChecked(false);
    f.pick(DialogAnswer::No);
    QVERIFY(clickFile(f, "a.wav"));
    QCOMPARE(f.get<TextBox>("txtPath")->text(), canonical(work.path()) + "/a.wav");
    QCOMPARE(f.panel().player(2)->fileName(), QString());
}

void TestSoundPicker::failedTestKeepsEarlierChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("vanished") << "vanished";
    QTest::newRow("now a folder") << "folder";
    QTest::newRow("now a named pipe") << "pipe";
}

// A file that cannot be opened by the time it is clicked: a beep and the
// caption say so, nothing else changes; a named pipe must not hang the clock.
void TestSoundPicker::failedTestKeepsEarlierChoice()
{
    QFETCH(QString, how);
    WorkDir work;
    work.touch("good.wav");
    work.touch("bad.wav");
    PanelFixture f(1024);
    f.pick(DialogAnswer::No);
    QVERIFY(clickFile(f, "good.wav"));
    const QString earlier = f.get<TextBox>("txtPath")->text();
    f.click("Command3"); // "Change Wav File" reopens the lists
    QVERIFY(allShown(f, kFileLists));

    QVERIFY(QFile::remove(work.file("bad.wav")));
    if (how == "folder")
        QVERIFY(QDir(work.path()).mkdir("bad.wav"));
    else if (how == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(work.file("bad.wav")).constData(), 0600), 0);
    const QString label3 = f.get<Label>("Label3")->text();
    QVERIFY(clickFile(f, "bad.wav"));

    QCOMPARE(f.rig.probe.beeps, 1);
    QCOMPARE(f.panel().windowTitle(), QStringLiteral("FileView [Invalid file]"));
    QCOMPARE(f.panel().cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.get<TextBox>("txtPath")->text(), earlier);
    QCOMPARE(f.get<Label>("Label3")->text(), label3);
    QVERIFY(allShown(f, kFileLists));
    QVERIFY(f.get("Testwav")->isEnabled());
    // Nothing points at the alarm-time box.
    QVERIFY(f.changing(kTimeBlink).isEmpty());
    // "Test Wav Sound" still plays the earlier choice.
    f.click("Testwav");
    QCOMPARE(f.panel().player(3)->fileName(), earlier);
}

// A file right in the root folder gets the path "//name", which is used as
// it is and plays.
void TestSoundPicker::fileInTheRootFolder()
{
    PanelFixture f(1024);
    f.pick(DialogAnswer::No);
    QVERIFY(f.get<DirList>("DirList")->setPath("/"));
    auto* files = f.get<FileList>("FileList");
    QCOMPARE(files->path(), QStringLiteral("/"));
    files->setPattern("*");
    QString name;
    for (const QString& candidate : listed(files)) {
        if (QFileInfo("/" + candidate).isReadable()) {
            name = candidate;
            break;
        }
    }
    if (name.isEmpty())
        QSKIP("the root folder holds no readable file");
    QVERIFY(clickFile(f, name));
    const QString path = "//" + name;
    QCOMPARE(f.get<TextBox>("txtPath")->text(), path);
    QCOMPARE(f.panel().windowTitle(), "FileView [" + path + "]");
    QCOMPARE(f.rig.probe.beeps, 0);
    f.click("Testwav");
    QCOMPARE(f.panel().player(3)->fileName(), path);
    bool played = false;
    for (const RecordingAudio::Voice* voice : f.rig.audio.voices)
        played = played || (voice->path == path && voice->playing);
    QVERIFY(played);
}

void TestSoundPicker::oddNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << "  my alarm  .wav";
    QTest::newRow("quotes") << "say \"wake\" 'up'.wav";
    QTest::newRow("non-ASCII") << QStringLiteral("Wecker Grüße ÄÖÜ 目覚まし.wav");
    QTest::newRow("newline") << "two\nlines.wav";
    QTest::newRow("leading dash") << "-rf.wav";
    QTest::newRow("shell") << "$(rm -rf x);`x`|&.wav";
}

// Whatever the name, the chosen sound is exactly the folder, "/" and the name.
void TestSoundPicker::oddNames()
{
    QFETCH(QString, name);
    WorkDir work;
    work.touch(name);
    PanelFixture f(1280);
    f.pick(DialogAnswer::No);
    auto* files = f.get<FileList>("FileList");
    QCOMPARE(listed(files), QStringList{name});
    QVERIFY(!files->item(0)->text().contains('\n'));
    QVERIFY(clickFile(f, name));
    const QString path = canonical(work.path()) + "/" + name;
    QCOMPARE(f.get<TextBox>("txtPath")->text(), path);
    QCOMPARE(f.rig.probe.beeps, 0);
    f.click("Testwav");
    QCOMPARE(f.panel().player(3)->fileName(), path);
}

// A name whose bytes are no UTF-8 would be shown with replacement characters
// and then name no file: it is not offered, the others are.
void TestSoundPicker::namesNotInUtf8LeftOut()
{
    WorkDir work;
    work.touch("good.wav");
    const QByteArray latin1 = QFile::encodeName(work.path()) + "/Gr\xfc\xdf" "e.wav";
    const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    const QByteArray folder = QFile::encodeName(work.path()) + "/Ordner\xe4";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    PanelFixture f(1280);
    f.pick(DialogAnswer::No);
    QCOMPARE(listed(f.get<FileList>("FileList")), QStringList{"good.wav"});
    const QStringList folders = listed(f.get<DirList>("DirList"));
    QVERIFY2(!folders.join(QString()).contains(QChar::ReplacementCharacter), qPrintable(folders.join(", ")));
}

void TestSoundPicker::manyFiles()
{
    WorkDir work;
    for (int i = 0; i < 5000; ++i)
        work.touch(QStringLiteral("sound%1.wav").arg(i, 4, 10, QLatin1Char('0')));
    work.touch("other.txt");
    PanelFixture f(1024);
    f.pick(DialogAnswer::No);
    auto* files = f.get<FileList>("FileList");
    // Read slower than the lists wait (under the sanitizers, on a busy
    // machine), the folder is shown when its read ends.
    QTRY_COMPARE(files->count(), 5000);
    QCOMPARE(listed(files).last(), QStringLiteral("sound4999.wav"));
    QVERIFY(clickFile(f, "sound4999.wav"));
    QCOMPARE(f.get<TextBox>("txtPath")->text(), canonical(work.path()) + "/sound4999.wav");
}

// The pattern is what stands between the brackets; typed text without them
// keeps the pattern there was.
void TestSoundPicker::pattern()
{
    WorkDir work;
    work.touch("a.wav");
    work.touch("b.txt");
    work.touch("c.ogg");
    PanelFixture f(800);
    f.pick(DialogAnswer::No);
    auto* combo = f.get<QComboBox>("PatternCombo");
    auto* files = f.get<FileList>("FileList");
    QCOMPARE(listed(files), QStringList{"a.wav"});
    combo->setEditText("Text (*.txt)");
    QCOMPARE(files->pattern(), QStringLiteral("*.txt"));
    QCOMPARE(listed(files), QStringList{"b.txt"});
    combo->setEditText("*.ogg");
    QCOMPARE(listed(files), QStringList{"b.txt"});
    combo->setEditText(") oops (");
    QCOMPARE(listed(files), QStringList{"b.txt"});
    combo->setEditText("Sounds (*.wav;*.ogg)");
    QCOMPARE(listed(files), QStringList({"a.wav", "c.ogg"}));
    combo->setCurrentIndex(0);
    combo->setEditText(combo->itemText(0));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(listed(files), QStringList{"a.wav"});
}

void TestSoundPicker::folders()
{
    WorkDir work;
    QDir(work.path()).mkpath("sounds/deeper");
    QDir(work.path()).mkdir("gone");
    work.touch("sounds/in sounds.wav");
    PanelFixture f(1024);
    f.pick(DialogAnswer::No);
    auto* folders = f.get<DirList>("DirList");
    auto* files = f.get<FileList>("FileList");
    const QString root = canonical(work.path());

    auto rowOf = [&](const QString& path) {
        for (int row = 0; row < folders->count(); ++row) {
            if (folders->item(row)->data(Qt::UserRole).toString() == path)
                return row;
        }
        return -1;
    };
    // The parents from "/" down, the folder, then its sub-folders.
    QCOMPARE(folders->item(0)->data(Qt::UserRole).toString(), QStringLiteral("/"));
    QVERIFY(rowOf(root) >= 0 && rowOf(root) < rowOf(root + "/gone") && rowOf(root + "/gone") < rowOf(root + "/sounds"));
    QCOMPARE(folders->currentRow(), rowOf(root));

    // A double click enters a folder; the file list follows.
    QListWidgetItem* sounds = folders->item(rowOf(root + "/sounds"));
    folders->scrollToItem(sounds);
    const QPoint at = folders->visualItemRect(sounds).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(folders->path(), root + "/sounds");
    QCOMPARE(files->path(), root + "/sounds");
    QCOMPARE(listed(files), QStringList{"in sounds.wav"});
    QVERIFY(clickFile(f, "in sounds.wav"));
    QCOMPARE(f.get<TextBox>("txtPath")->text(), root + "/sounds/in sounds.wav");

    // A folder that went away after it was listed is not entered.
    QVERIFY(folders->setPath(root));
    QVERIFY(QDir(root).rmdir("gone"));
    emit folders->itemActivated(folders->item(rowOf(root + "/gone")));
    QCOMPARE(folders->path(), root);
    QCOMPARE(files->path(), root);
    QCOMPARE(rowOf(root + "/gone"), -1);
    QVERIFY(!folders->setPath(root + "/nowhere"));
    QCOMPARE(folders->path(), root);
}

void TestSoundPicker::drives()
{
    // From a mount table as the kernel writes it (nothing on this machine is
    // touched): "/" first, then the user's volumes, a share whose file system
    // no longer answers among them, without the system's places.
    const QByteArray mountinfo = "22 1 253:1 / / rw - ext4 /dev/vda1 rw\n"
                                 "23 22 0:21 / /proc rw - proc proc rw\n"
                                 "24 22 0:22 / /run/user/1000 rw - tmpfs tmpfs rw\n"
                                 "25 22 8:17 / /run/media/ann/STICK rw - vfat /dev/sdb1 rw\n"
                                 "26 22 0:50 / /home/ann/nas rw - fuse.sshfs ann@gone: rw\n"
                                 "27 22 0:51 / /boot/efi rw - vfat /dev/vda2 rw\n"
                                 "28 22 0:52 / /home/ann/nas rw - fuse.sshfs ann@gone: rw\n";
    QCOMPARE(DriveList::drivesOf(MountTable::parse(mountinfo)),
             (QStringList{"/", "/home/ann/nas", "/run/media/ann/STICK"}));

    WorkDir work;
    const QString stick = canonical(work.path());
    QDir(stick).mkdir("music");
    PanelFixture f(1024);
    f.pick(DialogAnswer::No);
    auto* drives = f.get<DriveList>("DriveList");
    auto* folders = f.get<DirList>("DirList");
    drives->setDrives({"/", stick, "/no medium here"});
    drives->showDriveOf(folders->path());
    QCOMPARE(drives->drive(), stick);
    QVERIFY(folders->setPath(stick + "/music"));

    drives->setCurrentIndex(0);
    QCOMPARE(folders->path(), QStringLiteral("/"));
    QCOMPARE(f.get<FileList>("FileList")->path(), QStringLiteral("/"));
    drives->setCurrentIndex(1); // back where it was on that drive
    QCOMPARE(folders->path(), stick + "/music");
    drives->setCurrentIndex(2); // cannot be entered: quietly undone
    QCOMPARE(drives->drive(), stick);
    QCOMPARE(folders->path(), stick + "/music");
    QCOMPARE(f.rig.dialogs.shown.size(), 1); // only the question
}

void TestSoundPicker::pathBoxClickAndFocus()
{
    WorkDir work;
    work.touch("a.wav");
    PanelFixture f(1024);
    AlarmPanel& panel = f.panel();
    QApplication::setActiveWindow(&panel);
    f.pick(DialogAnswer::No);
    QVERIFY(clickFile(f, "a.wav"));
    const QString chosen = f.get<TextBox>("txtPath")->text();
    auto* path = f.get<TextBox>("txtPath");
    auto* label3 = f.get<Label>("Label3");
    auto* test = f.get("Testwav");

    // A control that is hidden while it holds the focus hands it on to the
    // path box (the next in line) without emptying it.
    test->setFocus();
    QVERIFY(test->hasFocus());
    test->hide();
    QVERIFY(path->hasFocus());
    QCOMPARE(path->text(), chosen);
    test->show();

    // Focus coming back with the window leaves the chosen sound.
    path->setText(chosen);
    QApplication::setActiveWindow(f.window);
    QApplication::setActiveWindow(&panel);
    QVERIFY(path->hasFocus());
    QCOMPARE(path->text(), chosen);

    // Tabbing in empties it, and Label3 still says it is set.
    test->setFocus();
    QTest::keyClick(test, Qt::Key_Tab);
    QVERIFY(path->hasFocus());
    QCOMPARE(path->text(), QString());
    QCOMPARE(label3->text(), QStringLiteral("Wav File is SET"));

    // Typed text becomes the chosen sound unchecked.
    QTest::keyClicks(path, "typed.wav");
    f.click("Testwav");
    QCOMPARE(panel.player(3)->fileName(), QStringLiteral("typed.wav"));

    // A click empties it and says so.
    path->setText(chosen);
    test->setFocus();
    QTest::mouseClick(path, Qt::LeftButton);
    QCOMPARE(path->text(), QString());
    QCOMPARE(label3->text(), QStringLiteral("Wav file is NOT Set"));
    QCOMPARE(label3->foreColour(), kCyan);
}

// 1024: "Change Wav File" disarms and reopens the file lists, keeping the
// chosen sound.
void TestSoundPicker::changeWavFile()
{
    WorkDir work;
    work.touch("a.wav");
    work.touch("b.wav");
    PanelFixture f(1024);
    f.pick(DialogAnswer::No);
    QVERIFY(clickFile(f, "a.wav"));
    const QString chosen = f.get<TextBox>("txtPath")->text();
    // Later states: armed for 7:01 or ringing.
    armBehindTheChoice(f);
    auto* command2 = f.get<Button>("Command2");
    command2->setText("WAKE UP!");
    command2->setFaceColour(Qt::red);
    command2->hide();
    command2->setEnabled(false);
    f.rig.time.advance(200); // the alarm-time blinker shows a hand

    auto* command3 = f.get<Button>("Command3");
    QCOMPARE(command3->toolTip(), QStringLiteral("Cancel the Alarm"));
    f.click("Command3");

    AlarmPanel& panel = f.panel();
    QCOMPARE(panel.player(4)->fileName(), QStringLiteral("wavchord.wav"));
    QCOMPARE(f.get<Label>("Label2")->text(), QStringLiteral("Alarm is NOT Active"));
    QCOMPARE(f.get<Label>("Label2")->foreColour(), QColor(0x00C0C0));
    QVERIFY(!f.get("Text2")->isEnabled());
    QCOMPARE(f.get<TextArea>("Text2")->text(), QStringLiteral("Click Here to Enter Alarm Time"));
    QVERIFY(command2->isVisible() && command2->isEnabled());
    QCOMPARE(command2->text(), QStringLiteral("Set Alarm"));
    QCOMPARE(command2->faceColour(), kGreen);
    QVERIFY(allShown(f, kFileLists));
    auto* path = f.get<TextBox>("txtPath");
    QVERIFY(path->isVisible());
    QCOMPARE(path->text(), chosen);
    QCOMPARE(path->foreColour(), QColor(Qt::white));
    QCOMPARE(path->backColour(), kGreen);
    QVERIFY(!path->hasBorder());
    QVERIFY(f.get("cmdChange")->isHidden()); // never shown again in this panel
    QCOMPARE(f.get<Label>("Label3")->text(), QStringLiteral("Wav File is NOT Set"));
    QCOMPARE(f.get<Label>("Label3")->foreColour(), kCyan);
    QVERIFY(f.get("Lefthand2")->isVisible()); // left as the blinker left it
    // The alarm-time blinker stopped there, and 7:01 rings nothing.
    QVERIFY(f.changing(kTimeBlink).isEmpty());
    QVERIFY(f.get("Lefthand2")->isVisible());
    QVERIFY(!f.ringsNextAt(QTime(7, 1)));
    QCOMPARE(command2->text(), QStringLiteral("Set Alarm"));

    QVERIFY(clickFile(f, "b.wav"));
    QCOMPARE(path->text(), canonical(work.path()) + "/b.wav");
    QCOMPARE(path->foreColour(), kRed);
}

void TestSoundPicker::cancel_data()
{
    QTest::addColumn<int>("layout");
    for (int layout : {640, 800, 1280, 1400, 1600})
        QTest::newRow(qPrintable(QString::number(layout))) << layout;
}

// The other panels: "Cancel" disarms and starts the choice over.
void TestSoundPicker::cancel()
{
    QFETCH(int, layout);
    WorkDir work;
    work.touch("a.wav");
    PanelFixture f(layout);
    f.pick(DialogAnswer::No);
    QVERIFY(clickFile(f, "a.wav"));
    const QString chosen = f.get<TextBox>("txtPath")->text();
    // A later state: armed for 7:01 and snoozing.
    armBehindTheChoice(f);
    auto* command2 = f.get<Button>("Command2");
    command2->setText("Snoozing");
    command2->setEnabled(true);
    command2->hide();
    QCOMPARE(f.get<Button>("Command3")->text(), QStringLiteral("Cancel"));
    f.click("Command3");

    AlarmPanel& panel = f.panel();
    QCOMPARE(panel.player(4)->fileName(), QStringLiteral("wavchord.wav"));
    QCOMPARE(f.get<Label>("Label2")->text(), QStringLiteral("Alarm is NOT Active"));
    QVERIFY(command2->isVisible() && !command2->isEnabled());
    QCOMPARE(command2->text(), QStringLiteral("Set Alarm"));
    QCOMPARE(command2->faceColour(), kGreen);
    auto* text2 = f.get<TextArea>("Text2");
    QVERIFY(!text2->isEnabled());
    QCOMPARE(text2->text(), QStringLiteral("Click Here to Enter Alarm Time"));
    QCOMPARE(text2->foreColour(), QColor(Qt::white));
    QCOMPARE(text2->layoutFont().pixelSize(), panel.twips().fontPixels(8));
    QVERIFY(!text2->layoutFont().bold() && !text2->layoutFont().italic());
    QVERIFY(allHidden(f, kFileLists + QStringList{"Righthand3", "Righthand4", "Lefthand1", "Lefthand2"}));
    auto* path = f.get<TextBox>("txtPath");
    QVERIFY(path->isVisible());
    QCOMPARE(path->text(), chosen);
    QCOMPARE(path->backColour(), kGreen);
    QCOMPARE(path->foreColour(), QColor(Qt::white));
    QVERIFY(f.get("cmdChange")->isVisible());
    QCOMPARE(f.get<Label>("Label3")->text(), QStringLiteral("Wav File is NOT Set"));
    // "Pick Wav File Path" blinks again; the file list and the alarm-time
    // box hold still, and 7:01 rings nothing.
    QCOMPARE(f.blinking(kPickBlink + kListBlink + kTimeBlink), kPickBlink);
    QVERIFY(allHidden(f, kFileLists + QStringList{"Righthand3", "Righthand4", "Lefthand1", "Lefthand2"}));
    QVERIFY(!f.ringsNextAt(QTime(7, 1)));
    QCOMPARE(command2->text(), QStringLiteral("Set Alarm"));

    // The choice starts over.
    f.pick(DialogAnswer::No);
    QCOMPARE(f.rig.dialogs.shown.size(), 2);
    QVERIFY(allShown(f, kFileLists));
}

// "Cancel" while the default sounds show hides only the first four options
// (and unselects them); the rest stay usable.
void TestSoundPicker::cancelWhileDefaultListShows()
{
    WorkDir work;
    work.touch("a.wav");
    work.touch("Glass.wav");
    PanelFixture f(640);
    f.pick(DialogAnswer::No);
    QVERIFY(clickFile(f, "a.wav"));
    f.click("Command3");
    f.pick(DialogAnswer::Yes);
    const QStringList firstFour = {"OptionAlarm", bigBenOption(640), "OptionRooster", "OptionCuckoo"};
    const QStringList others = {"OptionGlass", "OptionAlarmBeep", "OptionAoogah", "OptionBuzzerX",
                                "OptionCarHornX", "OptionRooster2"};
    f.get<QRadioButton>("OptionCuckoo")->setChecked(true);
    QVERIFY(f.get("Command3")->isEnabled());
    f.click("Command3");
    QVERIFY(allHidden(f, firstFour));
    QVERIFY(!f.get<QRadioButton>("OptionCuckoo")->isChecked());
    QVERIFY(allShown(f, others));
    for (int test = 1; test <= 10; ++test)
        QVERIFY(f.get(QStringLiteral("Test%1").arg(test))->isVisible());
    QTest::mouseClick(f.get("OptionGlass"), Qt::LeftButton, {}, QPoint(6, f.get("OptionGlass")->height() / 2));
    QCOMPARE(f.get<TextBox>("txtPath")->text(), QStringLiteral("Glass.wav"));
}

TOCSINET_TEST_MAIN(TestSoundPicker)
#include "test_sound_picker.moc"
