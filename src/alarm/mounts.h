#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tocsinet {

// One mounted file system: where it is mounted and its type ("ext4",
// "nfs4", "fuse.sshfs", ...).
struct Mount {
    QString root;
    QByteArray type;
};

// The mounts of this process as the kernel lists them, read without touching
// any of their file systems, so that one that does not answer (a network
// share whose server went away, a hung FUSE file system) holds nothing up.
class MountTable {
public:
    MountTable() = default;
    // /proc/self/mountinfo; empty where it cannot be read.
    static MountTable ofThisProcess();
    // A mountinfo text; lines not of its form are left out.
    static MountTable parse(const QByteArray& mountinfo);

    const QList<Mount>& mounts() const { return m_mounts; }
    // The mount whose file system holds `path` (absolute and clean): the one
    // on the longest root above it, the last one mounted where several share
    // a root. None (an empty root) when the table is empty.
    Mount mountOf(const QString& path) const;
    // Whether `path` is the root of a mount that may not answer.
    bool isRootThatMayHang(const QString& path) const;

private:
    QList<Mount> m_mounts;
};

// File systems whose calls may wait without end: network file systems, FUSE
// file systems (each answered by a program of its own) and automount points,
// which mount one of those when first touched.
bool mayHang(const QByteArray& type);

// Whether `path` is `folder` or lies below it.
bool isUnder(const QString& path, const QString& folder);

} // namespace tocsinet
