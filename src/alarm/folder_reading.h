#pragma once

#include "alarm/mounts.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace tocsinet {

// What a folder holds, as the file lists show it: its sub-folders and its
// files, each sorted by name with letter case ignored, hidden ones left out.
struct FolderContents {
    bool readable = false; // false: gone, no folder, or may not be read
    QStringList folders;
    QStringList files;
};

// Reads `folder` on the calling thread. Of a mount that may hang it touches
// nothing but the folder itself: a sub-folder that is the root of such a
// mount is listed as a folder without a look at it, and a link into such a
// mount is left out (that mount is in the drive list). A name whose bytes are
// no UTF-8 would be shown with replacement characters and then name no file:
// it is left out too.
FolderContents readFolder(const QString& folder, const MountTable& mounts);

// One read of a folder on a thread of its own, which holds it as long as it
// runs: a read that never ends costs that one thread, and nothing waits for
// it but waitFor(), for a limited time.
class FolderRead {
public:
    explicit FolderRead(const QString& folder) : m_folder(folder) {}

    QString folder() const { return m_folder; }
    // The contents, once the read has ended.
    std::optional<FolderContents> contents() const;
    // The contents, when the read ends within `limit`.
    std::optional<FolderContents> waitFor(std::chrono::milliseconds limit) const;
    void finish(FolderContents contents);

private:
    const QString m_folder;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_ended;
    std::optional<FolderContents> m_contents;
};

// The file lists' reads: a folder's file system that does not answer (an
// unreachable network share, a hung FUSE mount) holds up the interface thread
// for kAnswerTime at most, once; the clock ticks and the alarm rings
// meanwhile and after. Its mount then counts as not responding until that
// read ends; reads of other folders on it give no answer at once, and start
// no thread.
class FolderReader : public QObject {
    Q_OBJECT
public:
    explicit FolderReader(QObject* parent = nullptr);
    ~FolderReader() override;

    // Long enough for a slow local disk, short enough that a tick of the
    // clock comes late once at most.
    static constexpr std::chrono::milliseconds kAnswerTime{500};

    // The contents of `folder` (absolute and clean), or none when its file
    // system does not answer in time.
    std::optional<FolderContents> read(const QString& folder);
    // Whether the mount that holds `path` has a read that has not ended.
    bool isNotResponding(const QString& path) const;

signals:
    // A read on the mount at `root` did not end in time.
    void notResponding(const QString& root);
    // The late read of `folder`, on the mount at `root`, has ended: the mount
    // answers again.
    void answered(const QString& root, const QString& folder, const tocsinet::FolderContents& contents);

private:
    // Whom a reading thread tells that it ended: this reader while it lives.
    struct Listener {
        std::mutex mutex;
        FolderReader* reader = nullptr;
    };

    void ended(const std::shared_ptr<FolderRead>& read, const QString& root);

    std::shared_ptr<Listener> m_listener;
    MountTable m_mounts; // as of the last read
    QHash<QString, std::shared_ptr<FolderRead>> m_late; // by mount root
};

} // namespace tocsinet
