// The kernel's mount table as the drive list and the folder reads see it:
// mount points with the kernel's octal escapes, types after the separator
// whatever the optional fields before it, the mount that holds a path (the
// longest root, the last mounted on a shared root), and which types may hang.

#include "alarm/mounts.h"
#include "test_main.h"

using namespace tocsinet;

namespace {

// As /proc/self/mountinfo writes it: optional fields ("shared:1",
// "master:2") before the "-", blanks and backslashes as octal escapes.
const QByteArray kMountInfo = "22 1 253:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
                              "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
                              "40 22 8:17 / /media/ann/My\\040Stick rw,nosuid shared:30 master:2 - vfat /dev/sdb1 rw\n"
                              "41 22 0:50 / /home/ann/nas rw shared:31 - nfs4 server:/export rw,vers=4.2\n"
                              "42 41 0:51 / /home/ann/nas/inner rw - ext4 /dev/sdc1 rw\n"
                              "43 22 0:52 / /home/ann/sshfs rw,nosuid,nodev - fuse.sshfs ann@host: rw\n"
                              "44 22 0:53 / /mnt/back\\134slash rw - ext4 /dev/sdd1 rw\n"
                              "45 22 0:54 / /mnt/shadowed rw - ext4 /dev/sde1 rw\n"
                              "46 45 0:55 / /mnt/shadowed rw - cifs //server/share rw\n"
                              "no mount at all\n";

} // namespace

class TestMounts : public QObject {
    Q_OBJECT
private slots:
    void parsesTheKernelsTable();
    void mountOf_data();
    void mountOf();
    void mayHang_data();
    void mayHang();
    void thisProcessHasItsRoot();
};

void TestMounts::parsesTheKernelsTable()
{
    // Ten lines go in but nine mounts come out: the last line, with no fields to read, is dropped
    // rather than failing the parse.
    const MountTable table = MountTable::parse(kMountInfo);
    QStringList roots;
    for (const Mount& mount : table.mounts())
        roots << mount.root + QLatin1Char(' ') + QString::fromLatin1(mount.type);
    // \040 comes back as a blank and \134 as a backslash; each type is the field after the "-"
    // whether one or two optional fields precede it; both mounts on /mnt/shadowed are kept, in
    // table order.
    QCOMPARE(roots, QStringList({"/ ext4", "/proc proc", "/media/ann/My Stick vfat", "/home/ann/nas nfs4",
                                 "/home/ann/nas/inner ext4", "/home/ann/sshfs fuse.sshfs", "/mnt/back\\slash ext4",
                                 "/mnt/shadowed ext4", "/mnt/shadowed cifs"}));
}

void TestMounts::mountOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("rootThatMayHang");
    QTest::newRow("the root") << "/" << "/" << false;
    QTest::newRow("a file on the root") << "/home/ann/a.wav" << "/" << false;
    // /home/ann/nasty starts with the characters of /home/ann/nas but is not under it, so a root
    // must match up to a slash.
    QTest::newRow("a name that only begins like a mount") << "/home/ann/nasty" << "/" << false;
    QTest::newRow("a share's root") << "/home/ann/nas" << "/home/ann/nas" << true;
    // The path is on the nfs4 mount, yet isRootThatMayHang is false: it holds for the mount's root
    // path itself, not for paths inside it.
    QTest::newRow("inside the share") << "/home/ann/nas/music/a.wav" << "/home/ann/nas" << false;
    // Two roots contain this path, / and /home/ann/nas/inner's parents; the longest, the ext4
    // disk, wins, so it may not hang even inside the share.
    QTest::newRow("a disk mounted inside the share") << "/home/ann/nas/inner/x" << "/home/ann/nas/inner" << false;
    QTest::newRow("a FUSE file system") << "/home/ann/sshfs" << "/home/ann/sshfs" << true;
    QTest::newRow("a blank in the name") << "/media/ann/My Stick/a.wav" << "/media/ann/My Stick" << false;
    // ext4 was mounted on /mnt/shadowed first and cifs on top of it; the later cifs mount is
    // taken, so the root may hang.
    QTest::newRow("the last mounted on a shared root") << "/mnt/shadowed" << "/mnt/shadowed" << true;
}

void TestMounts::mountOf()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
    QFETCH(bool, rootThatMayHang);
    const MountTable table = MountTable::parse(kMountInfo);
    QCOMPARE(table.mountOf(path).root, root);
    QCOMPARE(table.isRootThatMayHang(path), rootThatMayHang);
}

void TestMounts::mayHang_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("hangs");
    // Network file systems, FUSE with or without a subtype after the dot, and autofs are expected
    // to possibly hang.
    for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "9p", "fuse", "fuseblk", "fuse.sshfs", "fuse.rclone",
                             "autofs", "ceph", "glusterfs"})
        QTest::newRow(type) << QByteArray(type) << true;
    // fusectl begins with "fuse" but is expected not to hang, so a prefix match on "fuse" alone
    // would fail this row.
    for (const char* type : {"ext4", "btrfs", "xfs", "vfat", "exfat", "ntfs3", "iso9660", "tmpfs", "fusectl"})
        QTest::newRow(type) << QByteArray(type) << false;
}

void TestMounts::mayHang()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, hangs);
    QCOMPARE(tocsinet::mayHang(type), hangs);
}

void TestMounts::thisProcessHasItsRoot()
{
    // Reads the running process's own table, so this test needs /proc mounted where it runs.
    const MountTable table = MountTable::ofThisProcess();
    QVERIFY(!table.mounts().isEmpty());
    QCOMPARE(table.mountOf(QStringLiteral("/proc/self")).type, QByteArray("proc"));
    // Any path, even "/", falls under some mount with a type.
    QVERIFY(!table.mountOf(QStringLiteral("/")).type.isEmpty());
}

TOCSINET_TEST_GUILESS_MAIN(TestMounts)
#include "test_mounts.moc"
