#include "alarm/file_lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStorageInfo>
#include <QStyle>

namespace tocsinet {
namespace {

constexpr int kPathRole = Qt::UserRole;

// The entries of a folder that can be reached by the names shown: a name
// whose bytes are no valid UTF-8 comes back with replacement characters and
// names no file, so it is left out rather than offered and then not found.
QStringList reachableEntries(const QDir& dir, const QStringList& filters, QDir::Filters kinds)
{
    QStringList names = dir.entryList(filters, kinds, QDir::Name | QDir::IgnoreCase);
    names.removeIf([&dir](const QString& name) { return !QFileInfo::exists(dir.filePath(name)); });
    return names;
}

// File systems that hold no user files: the kernel's views, memory-backed
// scratch space, read-only package images.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QList<QByteArray> pseudo = {
        "proc",     "sysfs",     "devtmpfs",   "devpts",  "tmpfs",   "ramfs",       "cgroup",
        "cgroup2",  "autofs",    "debugfs",    "tracefs", "securityfs", "pstore",   "bpf",
        "configfs", "hugetlbfs", "mqueue",     "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs",
        "fusectl",  "squashfs",  "overlay",    "fuse.portal", "fuse.gvfsd-fuse", "fuse.snapfuse",
    };
    return pseudo.contains(type);
}

bool isUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Places of the system, not of the user (removable media that the desktop
// mounts under /run/media are the user's).
bool isSystemPlace(const QString& root)
{
    if (isUnder(root, QStringLiteral("/run/media")))
        return false;
    for (const char* place : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib", "/var/snap"}) {
        if (isUnder(root, QString::fromLatin1(place)))
            return true;
    }
    return false;
}

// A name as one line of a list: line breaks would break the row.
QString shownName(QString name)
{
    name.replace(QLatin1Char('\n'), QChar(0x21B5));
    name.replace(QLatin1Char('\r'), QChar(0x21B5));
    return name;
}

bool canList(const QString& folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

void paintGreen(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button, QPalette::AlternateBase})
            palette.setColor(group, role, QColor(0x00, 0x80, 0x00));
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString patternOf(const QString& entry)
{
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    const qsizetype close = entry.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return {};
    return entry.mid(open + 1, close - open - 1).trimmed();
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// --- DriveList --------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    paintGreen(this);
    paintGreen(view());
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QStringList DriveList::mountedDrives()
{
    QStringList roots{QStringLiteral("/")};
    QStringList others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        if (root == QLatin1String("/") || others.contains(root) || isSystemPlace(root)
            || isPseudoFileSystem(volume.fileSystemType()))
            continue;
        others << root;
    }
    others.sort(Qt::CaseInsensitive);
    return roots + others;
}

void DriveList::setDrives(const QStringList& roots)
{
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& root : roots)
        addItem(shownName(root), root);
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
        const bool holds = root == QLatin1String("/") || isUnder(folder, root);
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveList::showDriveOf(const QString& folder)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(driveOf(folder)));
}

QString DriveList::currentFolderOn(const QString& drive) const
{
    return m_lastFolder.value(drive, drive);
}

void DriveList::rememberFolder(const QString& folder)
{
    m_lastFolder.insert(driveOf(folder), folder);
}

// --- DirList ----------------------------------------------------------------

DirList::DirList(QWidget* parent) : RowList(parent)
{
    paintGreen(this);
    connect(this, &QListWidget::itemActivated, this, &DirList::enter);
}

bool DirList::setPath(const QString& folder)
{
    if (!canList(folder))
        return false;
    m_path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    list();
    emit changed();
    return true;
}

void DirList::refresh()
{
    if (canList(m_path)) {
        list();
        return;
    }
    QString folder = m_path;
    while (folder != QLatin1String("/") && !canList(folder))
        folder = QFileInfo(folder).path();
    setPath(folder);
}

void DirList::enter(QListWidgetItem* item)
{
    if (!item)
        return;
    if (!setPath(item->data(kPathRole).toString()))
        list(); // it has gone or may not be read: show what is there now
}

void DirList::list()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The parents from the root down, each a step further in.
    QStringList parts = m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString walked = QStringLiteral("/");
    int depth = 0;
    auto add = [this](const QIcon& icon, const QString& text, const QString& path, int depth) {
        auto* item = new QListWidgetItem(icon, shownName(text), this);
        item->setData(kDepthRole, depth);
        item->setData(kPathRole, path);
        item->setToolTip(shownName(path));
        return item;
    };
    QListWidgetItem* current = add(open, QStringLiteral("/"), walked, depth);
    for (const QString& part : parts) {
        walked = joinPath(walked == QLatin1String("/") ? QString() : walked, part);
        current = add(open, part, walked, ++depth);
    }
    const QStringList subFolders = reachableEntries(QDir(m_path), {}, QDir::Dirs | QDir::NoDotAndDotDot);
    const QString base = m_path == QLatin1String("/") ? QString() : m_path;
    for (const QString& name : subFolders)
        add(closed, name, joinPath(base, name), depth + 1);
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

// --- FileList ---------------------------------------------------------------

FileList::FileList(QWidget* parent) : RowList(parent)
{
    paintGreen(this);
    connect(this, &QListWidget::itemClicked, this, &FileList::clicked);
}

void FileList::setPath(const QString& folder)
{
    m_path = folder;
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    refresh();
}

QString FileList::fileName() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->data(kPathRole).toString() : QString();
}

void FileList::refresh()
{
    clear();
    QStringList filters = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& filter : filters)
        filter = filter.trimmed();
    // Name filters ignore letter case unless asked not to.
    const QStringList names = reachableEntries(QDir(m_path), filters, QDir::Files);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(shownName(name), this);
        item->setData(kPathRole, name);
    }
}

// Enter picks the file under the cursor, as a click does.
void FileList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        currentItem()->setSelected(true);
        emit clicked();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace tocsinet
