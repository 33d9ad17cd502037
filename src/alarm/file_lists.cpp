/*
 * Builds the three lists of the sound picker and the small helpers they share. DriveList offers
 * "/" and the user's mounts, remembers the last folder visited on each drive, and maps a folder to
 * the longest root that holds it. DirList reads folders through the shared FolderReader and shows
 * the parents, the folder and its sub-folders, each row keeping its full path under kPathRole.
 * FileList filters the files it is handed by a ";"-separated pattern. The reader's notResponding
 * and answered signals make the drive and folder lists rewrite their row texts, so a mount that
 * hangs is marked and unmarked without a new read.
 */
#include "alarm/file_lists.h"

#include "alarm/folder_reading.h"
#include "alarm/mounts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace tocsinet {
namespace {

// Each DirList row keeps its full path here and each FileList row its real name, since the shown
// text may carry replaced line breaks or a " (not responding)" mark.
constexpr int kPathRole = Qt::UserRole;

// File systems that hold no user files: the kernel's views, memory-backed
// scratch space, read-only package images.
bool isPseudoFileSystem(const QByteArray& type)
{
    // Matched whole and with exact case against the mount's type, so any type not listed, such as
    // another FUSE type, counts as a user file system.
    static const QList<QByteArray> pseudo = {
        "proc",     "sysfs",     "devtmpfs",   "devpts",  "tmpfs",   "ramfs",       "cgroup",
        "cgroup2",  "autofs",    "debugfs",    "tracefs", "securityfs", "pstore",   "bpf",
        "configfs", "hugetlbfs", "mqueue",     "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs",
        "fusectl",  "squashfs",  "overlay",    "fuse.portal", "fuse.gvfsd-fuse", "fuse.snapfuse",
    };
    return pseudo.contains(type);
}

// Places of the system, not of the user (removable media that the desktop
// mounts under /run/media are the user's).
bool isSystemPlace(const QString& root)
{
    // Checked before the loop because /run/media lies under /run, which the loop would count as
    // the system's.
    if (isUnder(root, QStringLiteral("/run/media")))
        return false;
    // A root that isUnder any of these places is left out of the drive list.
    for (const char* place : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib", "/var/snap"}) {
        if (isUnder(root, QString::fromLatin1(place)))
            return true;
    }
    return false;
}

// A name as one line of a list: line breaks would break the row.
QString shownName(QString name)
{
    // Each break becomes one character, so the name keeps its length: "a\r\nb" shows as four
    // characters.
    name.replace(QLatin1Char('\n'), QChar(0x21B5));
    name.replace(QLatin1Char('\r'), QChar(0x21B5));
    return name;
}

// A row's or drive's text: its name, and whether its file system answers.
QString markedText(const QString& name, bool notResponding)
{
    // Example: "/mnt/share" on a mount that does not answer reads "/mnt/share (not responding)";
    // the mark is rebuilt from the bare name each time, so it never doubles.
    return notResponding ? shownName(name) + QStringLiteral(" (not responding)") : shownName(name);
}

} // namespace

// Sets the same colours in all three colour groups, so an unfocused or disabled list stays green
// instead of falling back to the style's; autoFillBackground makes the widget paint its Window
// colour itself.
void paintGreen(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button, QPalette::AlternateBase})
            palette.setColor(group, role, QColor(0x00, 0x80, 0x00));
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, Qt::white);
        // The selected row gets its own highlight colour with white text, so it stands out from
        // the green rows.
        palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString patternOf(const QString& entry)
{
    // Example: in "Wav (*.wav)" the "(" is at 4 and the ")" at 10, so mid(5, 5) gives "*.wav";
    // "Text (" with no ")" gives an empty pattern.
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    // The search starts after the "(", so a ")" that comes before it is not taken.
    const qsizetype close = entry.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return {};
    return entry.mid(open + 1, close - open - 1).trimmed();
}

QString joinPath(const QString& folder, const QString& name)
{
    // No cleaning is done: an empty folder gives "/name", which DirList::list uses to build paths
    // under the root with single slashes.
    return folder + QLatin1Char('/') + name;
}

// --- DriveList --------------------------------------------------------------

DriveList::DriveList(QWidget* parent, const FolderReader& reader) : QComboBox(parent), m_reader(reader)
{
    paintGreen(this);
    // The popup is a separate view widget and would keep the style's colours otherwise.
    paintGreen(view());
    // Only index changes that are not blocked reach changed(); setDrives and showDriveOf block
    // them.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
    connect(&reader, &FolderReader::notResponding, this, &DriveList::markNotResponding);
    // Any answer may clear a mount's mark, so both signals run the same relabelling; the arguments
    // of answered are dropped by the connection.
    connect(&reader, &FolderReader::answered, this, &DriveList::markNotResponding);
}

QStringList DriveList::drivesOf(const MountTable& table)
{
    QStringList others;
    for (const Mount& mount : table.mounts()) {
        // Skips "/" (put first below), a root listed twice, system places and pseudo types; only
        // the mount table is read, so no file system is touched.
        if (mount.root == QLatin1String("/") || others.contains(mount.root) || isSystemPlace(mount.root)
            || isPseudoFileSystem(mount.type))
            continue;
        others << mount.root;
    }
    // Example: mounts "/mnt/Zip" and "/media/a" give "/", "/media/a", "/mnt/Zip", "/" always
    // first.
    others.sort(Qt::CaseInsensitive);
    return QStringList{QStringLiteral("/")} + others;
}

void DriveList::setDrives(const QStringList& roots)
{
    // Clearing and filling move the current index, which must not count as the user picking a
    // drive.
    const QSignalBlocker quiet(this);
    clear();
    // The bare root goes into the item data and only the text gets the mark, so drives() and
    // drive() return clean roots.
    for (const QString& root : roots)
        addItem(markedText(root, m_reader.isNotResponding(root)), root);
}

void DriveList::markNotResponding()
{
    // Rebuilds each text from its stored root, so marks come and go as the reader's list of late
    // mounts changes.
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        setItemText(i, markedText(root, m_reader.isNotResponding(root)));
    }
}

QStringList DriveList::drives() const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots << itemData(i).toString();
    return roots;
}

QString DriveList::drive() const
{
    return currentData().toString();
}

QString DriveList::driveOf(const QString& folder) const
{
    QString best;
    for (const QString& root : drives()) {
        // Longest root wins: for "/mnt/usb/sounds" with drives "/" and "/mnt/usb", "/mnt/usb" is
        // returned; empty when no listed root holds the folder.
        if (isUnder(folder, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveList::showDriveOf(const QString& folder)
{
    const QSignalBlocker quiet(this);
    // findData gives -1 for an empty or unknown root, which leaves no drive shown; blocked so this
    // does not count as the user picking a drive.
    setCurrentIndex(findData(driveOf(folder)));
}

QString DriveList::currentFolderOn(const QString& drive) const
{
    // A drive never visited gives its own root.
    return m_lastFolder.value(drive, drive);
}

void DriveList::rememberFolder(const QString& folder)
{
    // One entry per drive, overwritten on each visit to a folder on it.
    m_lastFolder.insert(driveOf(folder), folder);
}

// --- DirList ----------------------------------------------------------------

DirList::DirList(QWidget* parent, FolderReader& reader) : RowList(parent), m_reader(reader)
{
    paintGreen(this);
    connect(this, &QListWidget::itemActivated, this, &DirList::enter);
    connect(&reader, &FolderReader::notResponding, this, &DirList::markNotResponding);
    // The answer may be for the awaited folder; lateAnswer decides, then relabels.
    connect(&reader, &FolderReader::answered, this,
            [this](const QString&, const QString& folder, const FolderContents& contents) {
                lateAnswer(folder, contents);
            });
}

bool DirList::setPath(const QString& folder)
{
    // Made absolute and clean so it compares equal to the path the reader later reports, which
    // lateAnswer matches against m_awaited.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Asking for any folder drops an earlier wait, so an old folder that answers late no longer
    // moves the list.
    m_awaited.clear();
    const std::optional<FolderContents> contents = m_reader.read(clean);
    if (!contents) {
        // No answer in time: remembered for lateAnswer, while the list keeps showing the old
        // folder.
        m_awaited = clean;
        return false;
    }
    // Gone or unreadable: nothing changes and nothing is awaited.
    if (!contents->readable)
        return false;
    show(clean, *contents);
    emit changed();
    return true;
}

void DirList::refresh()
{
    // Climbs toward the root: if "/mnt/usb/old" has been deleted, it reads "/mnt/usb/old", then
    // "/mnt/usb", and shows the first readable one.
    QString folder = m_path;
    while (!folder.isEmpty()) {
        const std::optional<FolderContents> contents = m_reader.read(folder);
        // A folder that does not answer ends the climb with the list as it was.
        if (!contents)
            return;
        if (contents->readable) {
            show(folder, *contents);
            // changed() only when the list moved up to another folder; a re-read of the same
            // folder just relists it.
            if (folder != m_path)
                emit changed();
            return;
        }
        // QFileInfo("/").path() is "/" again, so without this stop the loop would not end.
        if (folder == QLatin1String("/"))
            return;
        folder = QFileInfo(folder).path();
    }
}

void DirList::enter(QListWidgetItem* item)
{
    if (!item)
        return;
    // A failure with nothing awaited means the folder is gone or unreadable, so the shown folder
    // is re-read; when it is awaited, lateAnswer moves the list later.
    if (!setPath(item->data(kPathRole).toString()) && !awaiting())
        refresh(); // it has gone or may not be read: show what is there now
}

// The awaited folder comes when it answers; the marks go with any answer.
void DirList::lateAnswer(const QString& folder, const FolderContents& contents)
{
    // Answers for other folders, or arriving after another folder was asked for, only relabel the
    // rows.
    if (folder == m_awaited) {
        m_awaited.clear();
        // An awaited folder that turns out unreadable is dropped and the list stays where it was.
        if (contents.readable) {
            show(folder, contents);
            emit changed();
            return;
        }
    }
    markNotResponding();
}

void DirList::show(const QString& folder, const FolderContents& contents)
{
    m_path = folder;
    // The files are kept for files(); this list shows folders only.
    m_subFolders = contents.folders;
    m_files = contents.files;
    list();
}

void DirList::list()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The parents from the root down, each a step further in.
    QStringList parts = m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // walked grows a part at a time; the root passes an empty base to joinPath, so "/home/a" gives
    // rows "/", "/home", "/home/a" at depths 0, 1, 2.
    QString walked = QStringLiteral("/");
    int depth = 0;
    // Each row's text carries the not-responding mark of its own path, its tooltip the whole path,
    // and kPathRole the real path that enter() reads.
    auto add = [this](const QIcon& icon, const QString& text, const QString& path, int depth) {
        auto* item = new QListWidgetItem(icon, markedText(text, m_reader.isNotResponding(path)), this);
        item->setData(kDepthRole, depth);
        item->setData(kPathRole, path);
        item->setToolTip(shownName(path));
        return item;
    };
    // current ends on the last parent row, which is the shown folder itself.
    QListWidgetItem* current = add(open, QStringLiteral("/"), walked, depth);
    for (const QString& part : parts) {
        walked = joinPath(walked == QLatin1String("/") ? QString() : walked, part);
        current = add(open, part, walked, ++depth);
    }
    // Sub-folders sit one level deeper than the shown folder and get the closed icon.
    const QString base = m_path == QLatin1String("/") ? QString() : m_path;
    for (const QString& name : m_subFolders)
        add(closed, name, joinPath(base, name), depth + 1);
    // The shown folder is selected and centred so its parents and sub-folders are both in view.
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

void DirList::markNotResponding()
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* item = this->item(row);
        const QString path = item->data(kPathRole).toString();
        // The root's file name is empty, so "/" is kept as its text; other rows take their last
        // path part, as list() named them.
        const QString name = path == QLatin1String("/") ? path : QFileInfo(path).fileName();
        item->setText(markedText(name, m_reader.isNotResponding(path)));
    }
}

// --- FileList ---------------------------------------------------------------

FileList::FileList(QWidget* parent) : RowList(parent)
{
    paintGreen(this);
    // Only a single click is wired; Enter is handled in keyPressEvent.
    connect(this, &QListWidget::itemClicked, this, &FileList::clicked);
}

void FileList::setFolder(const QString& folder, const QStringList& files)
{
    // New folder and files are listed at once with the pattern already set.
    m_path = folder;
    m_files = files;
    list();
}

void FileList::setPattern(const QString& pattern)
{
    // A new pattern relists the files already held, without reading the folder again.
    m_pattern = pattern;
    list();
}

QString FileList::fileName() const
{
    const QListWidgetItem* item = currentItem();
    // A current item that is not selected counts as none, so moving the cursor alone picks no
    // file.
    return item && item->isSelected() ? item->data(kPathRole).toString() : QString();
}

void FileList::list()
{
    clear();
    // Example: "*.wav; *.mp3" becomes "*.wav" and "*.mp3"; an empty pattern gives no filters and
    // every file is shown.
    QStringList filters = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& filter : filters)
        filter = filter.trimmed();
    for (const QString& name : m_files) {
        if (!filters.isEmpty() && !QDir::match(filters, name)) // letter case ignored
            continue;
        auto* item = new QListWidgetItem(shownName(name), this);
        // The real name is kept for fileName(), since the text may have line breaks replaced.
        item->setData(kPathRole, name);
    }
}

// Enter picks the file under the cursor, as a click does.
void FileList::keyPressEvent(QKeyEvent* event)
{
    // Selects the current row first so fileName() returns it; every other key goes to the list as
    // usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        currentItem()->setSelected(true);
        emit clicked();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace tocsinet
