#include "alarm/folder_reading.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace tocsinet {
namespace {

// Where a link points, read from the link alone: QFileInfo::symLinkTarget()
// also asks whether the target is a folder, which would touch it.
QString linkTarget(const QString& folder, const QString& link)
{
    char target[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), target, sizeof target);
    if (size <= 0 || size == ssize_t(sizeof target))
        return {};
    return QDir::cleanPath(QDir(folder).absoluteFilePath(QFile::decodeName(QByteArray(target, size))));
}

void sortByName(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace

FolderContents readFolder(const QString& folder, const MountTable& mounts)
{
    FolderContents contents;
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return contents;
    contents.readable = true;
    // System entries too, so that the iterator itself asks nothing of an
    // entry's type beyond what the folder's own listing tells.
    QDirIterator entries(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = entries.fileName();
        if (mounts.isRootThatMayHang(path)) {
            contents.folders << name;
            continue;
        }
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink() && mayHang(mounts.mountOf(linkTarget(folder, path)).type))
            continue;
        // The folder's listing tells most entries' kind; only a link is
        // followed (a dangling one is neither folder nor file).
        if (name.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path))
            continue;
        if (entry.isDir())
            contents.folders << name;
        else if (entry.isFile())
            contents.files << name;
    }
    sortByName(contents.folders);
    sortByName(contents.files);
    return contents;
}

// --- FolderRead --------------------------------------------------------------

std::optional<FolderContents> FolderRead::contents() const
{
    const std::lock_guard lock(m_mutex);
    return m_contents;
}

std::optional<FolderContents> FolderRead::waitFor(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    m_ended.wait_for(lock, limit, [this] { return m_contents.has_value(); });
    return m_contents;
}

void FolderRead::finish(FolderContents contents)
{
    {
        const std::lock_guard lock(m_mutex);
        m_contents = std::move(contents);
    }
    m_ended.notify_all();
}

// --- FolderReader ------------------------------------------------------------

FolderReader::FolderReader(QObject* parent) : QObject(parent), m_listener(std::make_shared<Listener>())
{
    m_listener->reader = this;
}

// A thread that ends later finds nobody to tell.
FolderReader::~FolderReader()
{
    const std::lock_guard lock(m_listener->mutex);
    m_listener->reader = nullptr;
}

std::optional<FolderContents> FolderReader::read(const QString& folder)
{
    m_mounts = MountTable::ofThisProcess();
    const QString root = m_mounts.mountOf(folder).root;
    if (m_late.contains(root))
        return std::nullopt;
    auto read = std::make_shared<FolderRead>(folder);
    // The thread tells of its end through this thread's event loop, while
    // the reader lives (its listener's lock keeps it alive until then).
    auto work = [read, mounts = m_mounts, listener = m_listener, root] {
        read->finish(readFolder(read->folder(), mounts));
        const std::lock_guard lock(listener->mutex);
        if (FolderReader* reader = listener->reader)
            QMetaObject::invokeMethod(reader, [reader, read, root] { reader->ended(read, root); }, Qt::QueuedConnection);
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        return FolderContents{}; // no thread to be had: the folder is not entered
    }
    if (std::optional<FolderContents> contents = read->waitFor(kAnswerTime))
        return contents;
    m_late.insert(root, read);
    emit notResponding(root);
    return std::nullopt;
}

bool FolderReader::isNotResponding(const QString& path) const
{
    return !m_late.isEmpty() && m_late.contains(m_mounts.mountOf(path).root);
}

void FolderReader::ended(const std::shared_ptr<FolderRead>& read, const QString& root)
{
    if (m_late.value(root) != read)
        return;
    m_late.remove(root);
    emit answered(root, read->folder(), read->contents().value_or(FolderContents{}));
}

} // namespace tocsinet
