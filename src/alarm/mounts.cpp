/*
 * Reads this process's mounts from /proc/self/mountinfo into a MountTable, turning the escaped
 * mount points back into paths. parse keeps each well-formed line's mount point and type; mountOf
 * picks the longest root above a path, a later line winning a tie; isRootThatMayHang joins that
 * with mayHang.
 */
#include "alarm/mounts.h"

#include <QFile>

namespace tocsinet {
namespace {

// A mount point as mountinfo writes it: blank, tab, line feed and backslash
// as three octal digits after a backslash ("\040").
QString unescaped(const QByteArray& field)
{
    auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The bound check makes sure all three digits exist; "\040" gives 0*64 + 4*8 + 0 = 32, a
        // blank.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2])
            && isOctal(field[i + 3])) {
            bytes += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
            continue;
        }
        bytes += field[i];
    }
    return QFile::decodeName(bytes);
}

} // namespace

bool isUnder(const QString& path, const QString& folder)
{
    // The added slash keeps "/mnt/ab" from counting as below "/mnt/a"; "/" holds every path.
    return path == folder || folder == QLatin1String("/") || path.startsWith(folder + QLatin1Char('/'));
}

MountTable MountTable::ofThisProcess()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return parse(table.readAll());
}

// Each line: id, parent id, device, root within the file system, mount
// point, options, optional fields, "-", type, source, super options.
MountTable MountTable::parse(const QByteArray& mountinfo)
{
    MountTable table;
    for (const QByteArray& line : mountinfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The search starts past the six fixed fields; the type is the field right after "-".
        const qsizetype separator = fields.indexOf("-", 6);
        // This also drops the empty piece after the final line feed.
        if (fields.size() < 7 || separator < 0 || separator + 1 >= fields.size() || !fields[4].startsWith('/'))
            continue;
        table.m_mounts.append(Mount{unescaped(fields[4]), fields[separator + 1]});
    }
    return table;
}

Mount MountTable::mountOf(const QString& path) const
{
    Mount best;
    for (const Mount& mount : m_mounts) {
        // With ">=", a later mount on the same root replaces an earlier one.
        if (isUnder(path, mount.root) && mount.root.size() >= best.root.size())
            best = mount;
    }
    return best;
}

bool MountTable::isRootThatMayHang(const QString& path) const
{
    const Mount mount = mountOf(path);
    // Only the mount's own root counts, not paths below it.
    return mount.root == path && mayHang(mount.type);
}

bool mayHang(const QByteArray& type)
{
    static const QList<QByteArray> network = {
        "nfs",  "nfs4", "cifs", "smb3",      "smbfs",  "9p",   "ceph",     "afs",
        "coda", "ncpfs", "lustre", "glusterfs", "davfs", "autofs", "orangefs",
    };
    return type == "fuse" || type == "fuseblk" || type.startsWith("fuse.") || network.contains(type);
}

} // namespace tocsinet
