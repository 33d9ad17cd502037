/*
 * Builds and drives the choice of the alarm sound. The constructor fetches the pick button, status
 * label, blink timers and hands from the panel, creates the drive, folder and file lists and the
 * pattern combo, places them by the layout and wires their signals. A click on the pick button
 * asks the default-sounds question and emits one of two signals; a file clicked in the list emits
 * fileChosen with its full path. The drive and folder lists share one FolderReader, and the drive
 * list is moved to follow the folder list's path after each folder change or late answer.
 */
#include "alarm/sound_picker.h"

#include "alarm/colours.h"
#include "alarm/file_lists.h"
#include "alarm/folder_reading.h"
#include "alarm/layouts.h"
#include "alarm/names.h"
#include "platform/timer.h"
#include "ui/form.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QPointer>

#include <functional>

namespace tocsinet {

namespace names = panel_names;

namespace {

// Watches the path box's focus. Its GotFocus empties the chosen sound, so
// only a focus the user gives it counts: a click, Tab or a shortcut. Focus
// that comes back with the window or from its context menu, or that lands on
// it because the control holding it was hidden, is no GotFocus.
class PathFocus : public QObject {
public:
    // Parented to the path box, so it goes with it; m_last records the widget each focus change
    // lands on, for eventFilter to ask whether that holder is still visible.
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
        // A Tab or shortcut arrival counts only if the last focus holder is still visible; a mouse
        // arrival always counts, and any other reason (window activation, popup) never does.
        const bool handedOnByHiding = m_last && !m_last->isVisible();
        if (reason == Qt::MouseFocusReason || (moved && !handedOnByHiding))
            m_gotFocus();
        // Always false, so the path box still receives its FocusIn.
        return false;
    }

private:
    std::function<void()> m_gotFocus;
    QPointer<QWidget> m_last;
};

} // namespace

QString defaultSoundsQuestion()
{
    return QStringLiteral("         DO YOU WANT TO USE THE DEFAULT ALARM SOUNDS ? \r\n\r\n"
                          "( Pick no if you want to use a different wav file on your Harddrive.)");
}

SoundPicker::SoundPicker(Form& panel, const AlarmLayout& layout, TextBox& path)
    : QObject(&panel), m_panel(panel), m_layout(layout), m_path(path),
      m_pick(panel.require<Button>(names::kPick)), m_status(panel.require<Label>(names::kSoundStatus)),
      m_pickBlink{panel.require<Timer>(names::kPickBlink[0]), panel.require<Timer>(names::kPickBlink[1])},
      m_listBlink{panel.require<Timer>(names::kListBlink[0]), panel.require<Timer>(names::kListBlink[1])},
      m_pickHands{panel.require(names::kPickHands[0]), panel.require(names::kPickHands[1])},
      m_listHands{panel.require(names::kListHands[0]), panel.require(names::kListHands[1])}
{
    // Parented to the picker and shared by the drive and folder lists, whose answers arrive
    // through its answered signal.
    m_reader = new FolderReader(this);
    m_drives = new DriveList(&panel, *m_reader);
    m_drives->setObjectName(QString::fromLatin1(names::kDrives));
    panel.place(m_drives, layout.driveList);
    m_folders = new DirList(&panel, *m_reader);
    m_folders->setObjectName(QString::fromLatin1(names::kFolders));
    panel.place(m_folders, layout.dirList);
    m_files = new FileList(&panel);
    m_files->setObjectName(QString::fromLatin1(names::kFiles));
    panel.place(m_files, layout.fileList);
    m_pattern = new QComboBox(&panel);
    m_pattern->setObjectName(QString::fromLatin1(names::kPattern));
    m_pattern->setEditable(true);
    m_pattern->setInsertPolicy(QComboBox::NoInsert);
    paintGreen(m_pattern);
    paintGreen(m_pattern->view());
    panel.place(m_pattern, layout.patternCombo);
    // The lists start hidden.
    hideLists();

    // All three lists start at the working directory (or when it answers).
    m_drives->setDrives(DriveList::drivesOf());
    // Falls back to the root only when the working directory is refused outright; if its answer is
    // still pending, the late answer decides instead.
    if (!m_folders->setPath(QDir::currentPath()) && !m_folders->awaiting())
        m_folders->setPath(QStringLiteral("/"));
    m_drives->showDriveOf(m_folders->path());
    m_files->setFolder(m_folders->path(), m_folders->files());
    // Start-up: the pattern box's only entry, selected.
    m_pattern->addItem(QStringLiteral("Wav (*.wav)"));
    m_pattern->setCurrentIndex(0);
    // patternOf takes the text between the brackets, so "Wav (*.wav)" gives the file list "*.wav".
    m_files->setPattern(patternOf(m_pattern->currentText()));

    connect(m_pick, &Button::clicked, this, &SoundPicker::pickClicked);
    connect(m_drives, &DriveList::changed, this, &SoundPicker::driveChanged);
    connect(m_folders, &DirList::changed, this, &SoundPicker::folderChanged);
    connect(m_reader, &FolderReader::answered, this, &SoundPicker::lateAnswer);
    connect(m_pattern, &QComboBox::currentIndexChanged, this, &SoundPicker::patternChanged);
    // Both a chosen entry and typed text lead to patternChanged, which ignores an unchanged or
    // empty pattern.
    connect(m_pattern, &QComboBox::editTextChanged, this, &SoundPicker::patternChanged);
    connect(m_files, &FileList::clicked, this, &SoundPicker::fileClicked);
    connect(&m_path, &TextBox::clicked, this, &SoundPicker::pathClicked);
    // Owned by the path box, this helper empties the chosen sound whenever the user, not the
    // program, moves focus into the box.
    new PathFocus(&m_path, [this] { m_path.clear(); });
}

void SoundPicker::showLists()
{
    // Re-read before showing, so files added or removed while the lists were hidden appear.
    m_folders->refresh();
    m_files->setFolder(m_folders->path(), m_folders->files());
    for (QWidget* list : lists())
        list->show();
}

void SoundPicker::hideLists()
{
    for (QWidget* list : lists())
        list->hide();
}

void SoundPicker::hideListsQuietly()
{
    for (QWidget* list : lists())
        hideQuietly(list);
}

std::array<QWidget*, 4> SoundPicker::lists() const
{
    return {m_drives, m_folders, m_files, m_pattern};
}

bool SoundPicker::testFile(const QString& file)
{
    // The busy pointer stays on when the file opens; take turns it off, and only the failing path
    // clears it here.
    m_panel.setBusy(true);
    if (m_panel.platform().files.canOpenForReading(file))
        return true;
    m_panel.platform().probe.beep();
    m_panel.setBusy(false);
    m_panel.setWindowTitle(QStringLiteral("FileView [Invalid file]"));
    return false;
}

void SoundPicker::take(const QString& sound, double points)
{
    m_path.setText(sound);
    m_panel.setBusy(false);
    showSoundSet(points);
    runPickBlinker(false);
    m_pick->setFaceColour(QColor::fromRgb(kGreen));
    // The lists are hidden quietly before the path box is shown, so a list holding the keyboard
    // cannot pass it to the path box, whose focus would empty the sound just set.
    hideListsQuietly();
    m_path.show();
    stopListBlinker();
    showPathChosen();
}

void SoundPicker::chooseAgain(bool reopenLists)
{
    m_pick->setFaceColour(QColor::fromRgb(kGreen));
    // With reopenLists the user goes straight back to the lists; otherwise the lists go and the
    // pick button is shown blinking to start the choice over.
    if (reopenLists) {
        showLists();
        showPathForChoosing();
    } else {
        hideListsQuietly();
        stopListBlinker();
        showPathForChoosing();
        m_pick->show();
        runPickBlinker(true);
    }
    showSoundNotSet("Wav File is NOT Set");
}

void SoundPicker::putAway()
{
    hideLists();
    m_pick->hide();
    showPathChosen();
}

void SoundPicker::lock()
{
    m_pick->setEnabled(false);
    hideLists();
    m_path.show();
    showPathChosen();
}

void SoundPicker::showPathChosen()
{
    m_path.setColours(QColor::fromRgb(kRed), Qt::black);
    m_path.setBorder(false);
}

void SoundPicker::showPathForChoosing()
{
    m_path.setColours(Qt::white, QColor::fromRgb(kGreen));
    m_path.setBorder(false);
    m_path.show();
}

void SoundPicker::showSoundSet(double points)
{
    m_status->setText(QStringLiteral("Wav File is SET"));
    m_status->setForeColour(QColor::fromRgb(kRed));
    m_panel.setFontOf(m_status, sans(points, m_status->layoutFont().bold(), false));
}

void SoundPicker::showSoundNotSet(const char* text)
{
    m_status->setText(QString::fromLatin1(text));
    m_status->setForeColour(QColor::fromRgb(kCyan));
}

void SoundPicker::colourStatus(const QColor& colour)
{
    m_status->setForeColour(colour);
}

void SoundPicker::runPickBlinker(bool run)
{
    runAll(m_pickBlink, run);
}

void SoundPicker::showPickHands(bool shown)
{
    showAll(m_pickHands, shown);
}

void SoundPicker::stopListBlinker()
{
    showAll(m_listHands, false);
    runAll(m_listBlink, false);
}

void SoundPicker::showListHands()
{
    showAll(m_listHands, true);
}

// "Pick Wav File Path": the default sounds or the file lists.
void SoundPicker::pickClicked()
{
    showSoundNotSet("Wav File is NOT set");
    // Both go quietly before the modal question, so neither hands focus on while it is open.
    hideQuietly(&m_path);
    hideQuietly(m_pick);
    // The layout decides whether the list blinker already runs during the question; once it is
    // answered it runs either way.
    if (m_layout.behaviour.fileBlinkerBeforeQuestion)
        runAll(m_listBlink, true);
    showPickHands(false);
    showAll(m_listHands, false);
    runPickBlinker(false);

    // The question runs a nested event loop; the guard stops the method touching the picker if it
    // was destroyed meanwhile.
    QPointer<SoundPicker> alive(this);
    const DialogAnswer answer = m_panel.platform().dialogs.show(&m_panel, QStringLiteral("Tocsinet"),
                                                                defaultSoundsQuestion(), DialogIcon::None,
                                                                DialogButtons::YesNo);
    if (!alive)
        return;
    runAll(m_listBlink, true);
    if (answer == DialogAnswer::Yes)
        emit defaultSoundsWanted();
    else
        emit ownFileWanted();
}

// A new drive moves the folder list to the folder last used there; a drive
// that cannot be entered (no medium, no permission) is quietly undone. One
// that does not answer stays chosen, marked as not responding, until its
// answer moves the folder list there or says it cannot be entered.
void SoundPicker::driveChanged()
{
    const QString drive = m_drives->drive();
    const QString folder = m_drives->currentFolderOn(drive);
    // Example: drive "D:" remembered at "D:/music". If that folder is refused and no answer is
    // pending, the drive's own root is tried, but only when it differs from the folder; a pending
    // answer at either step leaves the drive chosen. When both are refused, the drive list is put
    // back on the folder list's drive.
    if (m_folders->setPath(folder) || m_folders->awaiting()
        || (folder != drive && (m_folders->setPath(drive) || m_folders->awaiting())))
        return;
    m_drives->showDriveOf(m_folders->path());
}

void SoundPicker::folderChanged()
{
    const QString folder = m_folders->path();
    // Stored per drive, so driveChanged can return to this folder the next time the drive is
    // chosen.
    m_drives->rememberFolder(folder);
    m_drives->showDriveOf(folder);
    m_files->setFolder(folder, m_folders->files());
}

// A late answer that did not move the folder list leaves the drive list on
// the folder list's drive.
void SoundPicker::lateAnswer()
{
    // While another answer is pending the drive list is left on the drive waiting for it.
    if (!m_folders->awaiting())
        m_drives->showDriveOf(m_folders->path());
}

// The pattern between the brackets of the entry; typed text without a pair
// of brackets keeps the pattern there was.
void SoundPicker::patternChanged()
{
    // Example: "Wav (*.wav)" gives "*.wav"; typed "Wav" gives an empty pattern, so the list keeps
    // the one it had.
    const QString pattern = patternOf(m_pattern->currentText());
    if (!pattern.isEmpty() && pattern != m_files->pattern())
        m_files->setPattern(pattern);
}

void SoundPicker::fileClicked()
{
    const QString name = m_files->fileName();
    // An empty name means nothing is selected, and the click is ignored.
    if (name.isEmpty())
        return;
    const QString path = joinPath(m_files->path(), name);
    m_panel.setWindowTitle(QStringLiteral("FileView [") + path + QLatin1Char(']'));
    // Set before the emit so the pointer shows while the file is tried; testFile clears it on
    // failure and take after success.
    m_panel.setBusy(true);
    emit fileChosen(path);
}

void SoundPicker::pathClicked()
{
    // Also covers a click in a box that already holds focus, which PathFocus does not see as a new
    // FocusIn.
    m_path.clear();
    showSoundNotSet("Wav file is NOT Set");
}

} // namespace tocsinet
