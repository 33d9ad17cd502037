#include "alarm/sound_picker.h"

#include "alarm/alarm_panel.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/file_lists.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QPointer>

#include <functional>

namespace tocsinet {
namespace {

// Watches the path box's focus. Its GotFocus empties the chosen sound, so
// only a focus the user gives it counts: a click, Tab or a shortcut. Focus
// that comes back with the window or from its context menu, or that lands on
// it because the control holding it was hidden, is no GotFocus.
class PathFocus : public QObject {
public:
    PathFocus(QWidget* path, std::function<void()> gotFocus) : QObject(path), m_gotFocus(std::move(gotFocus))
    {
        path->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { m_last = now; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                           || reason == Qt::ShortcutFocusReason;
        const bool handedOnByHiding = m_last && !m_last->isVisible();
        if (reason == Qt::MouseFocusReason || (moved && !handedOnByHiding))
            m_gotFocus();
        return false;
    }

private:
    std::function<void()> m_gotFocus;
    QPointer<QWidget> m_last;
};

// Shown again, the lists show what the disk holds now.
void showFileLists(const AlarmPanel& panel, bool visible)
{
    if (visible) {
        panel.control<DirList>("DirList")->refresh();
        panel.control<FileList>("FileList")->refresh();
        showControls(panel, {"DriveList", "DirList", "FileList", "PatternCombo"}, true);
    } else {
        hideQuietly(panel, {"DriveList", "DirList", "FileList", "PatternCombo"});
    }
}

void setLabel3(const AlarmPanel& panel, const char* text, QRgb colour)
{
    auto* label3 = panel.control<Label>("Label3");
    label3->setText(QString::fromLatin1(text));
    label3->setForeColour(QColor::fromRgb(colour));
}

// The path box in its choosing look: green, white text, no border.
void showPathForChoosing(const AlarmPanel& panel)
{
    auto* path = panel.control<TextBox>("txtPath");
    path->setColours(Qt::white, QColor::fromRgb(kGreen));
    path->setBorder(false);
    path->show();
}

} // namespace

QString defaultSoundsQuestion()
{
    return QStringLiteral("         DO YOU WANT TO USE THE DEFAULT ALARM SOUNDS ? \r\n\r\n"
                          "( Pick no if you want to use a different wav file on your Harddrive.)");
}

SoundPicker::SoundPicker(AlarmPanel& panel) : QObject(&panel), m_panel(panel)
{
    const AlarmLayout& layout = panel.layout();

    auto* drives = new DriveList(&panel);
    drives->setObjectName(QStringLiteral("DriveList"));
    panel.place(drives, layout.driveList);
    auto* folders = new DirList(&panel);
    folders->setObjectName(QStringLiteral("DirList"));
    panel.place(folders, layout.dirList);
    auto* files = new FileList(&panel);
    files->setObjectName(QStringLiteral("FileList"));
    panel.place(files, layout.fileList);
    auto* pattern = new QComboBox(&panel);
    pattern->setObjectName(QStringLiteral("PatternCombo"));
    pattern->setEditable(true);
    pattern->setInsertPolicy(QComboBox::NoInsert);
    paintGreen(pattern);
    paintGreen(pattern->view());
    panel.place(pattern, layout.patternCombo);
    for (QWidget* list : std::initializer_list<QWidget*>{drives, folders, files, pattern})
        list->hide();

    // All three lists start at the working directory.
    drives->setDrives(DriveList::mountedDrives());
    if (!folders->setPath(QDir::currentPath()))
        folders->setPath(QStringLiteral("/"));
    drives->showDriveOf(folders->path());
    files->setPath(folders->path());
    // Start-up: the pattern box's only entry, selected.
    pattern->addItem(QStringLiteral("Wav (*.wav)"));
    pattern->setCurrentIndex(0);
    files->setPattern(patternOf(pattern->currentText()));

    connect(panel.control<Button>("cmdChange"), &Button::clicked, this, &SoundPicker::pickClicked);
    connect(drives, &DriveList::changed, this, &SoundPicker::driveChanged);
    connect(folders, &DirList::changed, this, &SoundPicker::folderChanged);
    connect(pattern, &QComboBox::currentIndexChanged, this, &SoundPicker::patternChanged);
    connect(pattern, &QComboBox::editTextChanged, this, &SoundPicker::patternChanged);
    connect(files, &FileList::clicked, this, &SoundPicker::fileClicked);
    auto* path = panel.control<TextBox>("txtPath");
    connect(path, &TextBox::clicked, this, &SoundPicker::pathClicked);
    new PathFocus(path, [this] { pathGotFocus(); });
    connect(panel.control<Button>("Command3"), &Button::clicked, this, &SoundPicker::command3Clicked);
}

// "Pick Wav File Path": the default sounds or the file lists.
void SoundPicker::pickClicked()
{
    AlarmPanel& panel = m_panel;
    setLabel3(panel, "Wav File is NOT set", kCyan);
    hideQuietly(panel, {"txtPath", "cmdChange"});
    if (panel.layout().fileBlinkerBeforeQuestion)
        setTimers(panel, {"Timer11", "Timer12"}, true);
    showControls(panel, {"Righthand", "Righthand2", "Righthand3", "Righthand4"}, false);
    setTimers(panel, {"Timer5", "Timer6"}, false);

    QPointer<AlarmPanel> alive(&panel);
    const DialogAnswer answer = panel.platform().dialogs.show(&panel, QStringLiteral("Tocsinet"),
                                                              defaultSoundsQuestion(), DialogIcon::None,
                                                              DialogButtons::YesNo);
    if (!alive)
        return;
    setTimers(panel, {"Timer11", "Timer12"}, true);
    if (answer == DialogAnswer::Yes) {
        showDefaultSoundList(panel);
    } else {
        showControls(panel, {"Label8"}, false);
        showFileLists(panel, true);
    }
}

// A new drive moves the folder list to the folder last used there; a drive
// that cannot be entered (no medium, no permission) is quietly undone.
void SoundPicker::driveChanged()
{
    auto* drives = m_panel.control<DriveList>("DriveList");
    auto* folders = m_panel.control<DirList>("DirList");
    const QString drive = drives->drive();
    const QString folder = drives->currentFolderOn(drive);
    if (folders->setPath(folder) || (folder != drive && folders->setPath(drive)))
        return;
    drives->showDriveOf(folders->path());
}

void SoundPicker::folderChanged()
{
    auto* drives = m_panel.control<DriveList>("DriveList");
    const QString folder = m_panel.control<DirList>("DirList")->path();
    drives->rememberFolder(folder);
    drives->showDriveOf(folder);
    m_panel.control<FileList>("FileList")->setPath(folder);
}

// The pattern between the brackets of the entry; typed text without a pair
// of brackets keeps the pattern there was.
void SoundPicker::patternChanged()
{
    const QString pattern = patternOf(m_panel.control<QComboBox>("PatternCombo")->currentText());
    auto* files = m_panel.control<FileList>("FileList");
    if (!pattern.isEmpty() && pattern != files->pattern())
        files->setPattern(pattern);
}

void SoundPicker::fileClicked()
{
    AlarmPanel& panel = m_panel;
    auto* files = panel.control<FileList>("FileList");
    const QString name = files->fileName();
    if (name.isEmpty())
        return;
    const QString path = joinPath(files->path(), name);
    panel.setWindowTitle(QStringLiteral("FileView [") + path + QLatin1Char(']'));
    panel.setBusy(true);
    panel.control<QWidget>("Testwav")->setEnabled(true);
    if (!testSoundFile(panel, path))
        return;
    acceptSound(panel, path, panel.layout().label3ChosenPoints, QString::fromLatin1(panel.layout().text2AfterChoice));
}

void SoundPicker::pathClicked()
{
    m_panel.control<TextBox>("txtPath")->clear();
    setLabel3(m_panel, "Wav file is NOT Set", kCyan);
}

void SoundPicker::pathGotFocus()
{
    m_panel.control<TextBox>("txtPath")->clear();
}

// Back from a chosen sound to the choice: the 1024 panel reopens the file
// lists, the others start the choice over. Both disarm and keep the chosen
// sound in the path box.
void SoundPicker::command3Clicked()
{
    AlarmPanel& panel = m_panel;
    panel.player(4)->setFileName(QStringLiteral("wavchord.wav"));
    auto* label2 = panel.control<Label>("Label2");
    label2->setText(QStringLiteral("Alarm is NOT Active"));
    label2->setForeColour(QColor(0x00C0C0));
    auto* text2 = panel.control<TextArea>("Text2");
    text2->clear();
    text2->setEnabled(false);
    text2->setText(QStringLiteral("Click Here to Enter Alarm Time"));
    setTimers(panel, {"Timer2"}, false);

    auto* command2 = panel.control<Button>("Command2");
    command2->setFaceColour(QColor::fromRgb(kGreen));
    command2->setText(QStringLiteral("Set Alarm"));
    command2->show();
    auto* choose = panel.control<Button>("cmdChange");
    choose->setFaceColour(QColor::fromRgb(kGreen));
    if (panel.layout().changeVariant) {
        command2->setEnabled(true);
        showFileLists(panel, true);
        showPathForChoosing(panel);
    } else {
        // Back to "Not set", where Set Alarm waits for a sound.
        command2->setEnabled(false);
        text2->setForeColour(Qt::white);
        panel.setFontOf(text2, sans(8));
        showFileLists(panel, false);
        showControls(panel, {"Righthand3", "Righthand4"}, false);
        setTimers(panel, {"Timer11", "Timer12"}, false);
        hideFirstDefaultSounds(panel);
        showPathForChoosing(panel);
        choose->show();
        setTimers(panel, {"Timer5", "Timer6"}, true);
        showControls(panel, {"Lefthand1", "Lefthand2"}, false);
    }
    setLabel3(panel, "Wav File is NOT Set", kCyan);
    setTimers(panel, {"Timer9", "Timer10"}, false);
}

bool testSoundFile(AlarmPanel& panel, const QString& file)
{
    panel.setBusy(true);
    if (panel.platform().files.canOpenForReading(file))
        return true;
    panel.platform().probe.beep();
    panel.setBusy(false);
    panel.setWindowTitle(QStringLiteral("FileView [Invalid file]"));
    return false;
}

void acceptSound(AlarmPanel& panel, const QString& sound, double label3Points, const QString& text2)
{
    auto* path = panel.control<TextBox>("txtPath");
    path->setText(sound);
    panel.setBusy(false);
    auto* label3 = panel.control<Label>("Label3");
    setLabel3(panel, "Wav File is SET", 0xFF0000);
    panel.setFontOf(label3, sans(label3Points, label3->layoutFont().bold(), false));
    if (panel.clock().control<CheckBox>("Silence1")->isChecked())
        panel.player(2)->setFileName(QStringLiteral("wavfileset2.wav"));

    // On to the time entry.
    panel.control<Label>("Label1")->setForeColour(Qt::white);
    enableControls(panel, {"Text1", "Text2"}, true);
    setTimers(panel, {"Timer5", "Timer6"}, false);
    panel.control<Button>("cmdChange")->setFaceColour(QColor::fromRgb(kGreen));
    showFileLists(panel, false);
    path->show();
    showControls(panel, {"Righthand3", "Righthand4"}, false);
    setTimers(panel, {"Timer11", "Timer12"}, false);
    auto* text2Box = panel.control<TextArea>("Text2");
    text2Box->setText(text2);
    path->setColours(QColor(0xFF, 0, 0), Qt::black);
    path->setBorder(false);
    panel.control<QWidget>("Command3")->setEnabled(true);
    text2Box->setColours(text2Box->foreColour(), Qt::black);
    // The alarm-time blinker, dark grey first.
    setTimers(panel, {"Timer9"}, false);
    setTimers(panel, {"Timer10"}, true);
}

void hideQuietly(const AlarmPanel& panel, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        hideQuietly(panel.control<QWidget>(QString::fromLatin1(name)));
}

void hideQuietly(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == widget || widget->isAncestorOf(focus)))
        focus->clearFocus();
    widget->hide();
}

} // namespace tocsinet
