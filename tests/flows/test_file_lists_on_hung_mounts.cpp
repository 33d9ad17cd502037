// The file lists beside file systems that do not answer: a real FUSE file
// system whose every call waits (tests/support/hung_fs.py), as an
// unreachable network share does, mounted in the working folder before the
// panel opens. The panel opens and lists that folder without touching the
// mount; entering it or choosing its drive says "not responding" there
// instead of freezing, costs one waiting thread per mount however often it
// is tried, and an armed alarm rings meanwhile; when the mount answers, the
// marks go and an awaited folder is entered.

#include "alarm/file_lists.h"
#include "alarm/folder_reading.h"
#include "alarm_fixture.h"
#include "hung_mount.h"
#include "test_main.h"

#include <QComboBox>
#include <QDir>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QListWidgetItem* rowOf(const QListWidget* list, const QString& path)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == path)
            return list->item(row);
    }
    return nullptr;
}

QStringList driveTexts(const QComboBox* drives)
{
    QStringList texts;
    for (int i = 0; i < drives->count(); ++i)
        texts << drives->itemText(i);
    return texts;
}

// The threads of this process: a read that waits holds one.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A working folder with a sound, a hung mount "stuck" in it and a link into
// that mount; the panel opened there, its lists shown.
struct HungFixture {
    WorkDir work;
    HungMount stuck{work.file(QStringLiteral("stuck"))};
    std::unique_ptr<AlarmFixture> f;
    QString root = QDir(work.path()).canonicalPath();

    HungFixture()
    {
        work.touch(QStringLiteral("mine.wav"));
        QFile::link(stuck.path() + QStringLiteral("/inside"), work.file(QStringLiteral("into the mount")));
        if (!stuck.isMounted())
            return;
        f = std::make_unique<AlarmFixture>(1024);
        f->pick(DialogAnswer::No);
    }
    DirList* folders() const { return f->get<DirList>("DirList"); }
    FileList* files() const { return f->get<FileList>("FileList"); }
    DriveList* drives() const { return f->get<DriveList>("DriveList"); }
    QString mount() const { return root + QStringLiteral("/stuck"); }
};

} // namespace

class TestFileListsOnHungMounts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TOCSINET_REQUIRE_HUNG_MOUNT(); }
    void opensBesideAHungMount();
    void enteringItSaysNotResponding();
    void choosingItsDriveSaysNotResponding();
};

// Listing the working folder and the drives touches nothing on the mount.
void TestFileListsOnHungMounts::opensBesideAHungMount()
{
    HungFixture h;
    QVERIFY(h.stuck.isMounted());
    QVERIFY(!h.f->get("DirList")->isHidden());
    QCOMPARE(h.folders()->path(), h.root);
    // The mount is a folder here; the link into it is left out.
    QVERIFY(rowOf(h.folders(), h.mount()));
    QVERIFY(!rowOf(h.folders(), h.root + QStringLiteral("/into the mount")));
    QCOMPARE(h.files()->count(), 1);
    QCOMPARE(h.files()->item(0)->text(), QStringLiteral("mine.wav"));
    QVERIFY(DriveList::drivesOf().contains(h.mount()));
    QVERIFY(h.drives()->drives().contains(h.mount()));
    QVERIFY(!driveTexts(h.drives()).join(u'|').contains(QLatin1String("not responding")));
}

void TestFileListsOnHungMounts::enteringItSaysNotResponding()
{
    HungFixture h;
    QVERIFY(h.stuck.isMounted());
    emit h.folders()->itemActivated(rowOf(h.folders(), h.mount()));
    QCOMPARE(h.folders()->path(), h.root);
    QCOMPARE(rowOf(h.folders(), h.mount())->text(), QStringLiteral("stuck (not responding)"));
    QVERIFY(driveTexts(h.drives()).contains(h.mount() + QStringLiteral(" (not responding)")));
    QCOMPARE(h.files()->item(0)->text(), QStringLiteral("mine.wav"));

    // Tried again, it answers at once, with no new thread waiting.
    const int threads = threadCount();
    emit h.folders()->itemActivated(rowOf(h.folders(), h.mount()));
    QCOMPARE(threadCount(), threads);
    QCOMPARE(h.folders()->path(), h.root);

    // The alarm rings meanwhile.
    QVERIFY(h.f->arm(QStringLiteral("7:00 am")));
    QVERIFY(h.f->ringsNextAt(QTime(7, 0)));

    // It answers: the folder awaited is entered, the marks go.
    h.stuck.release();
    QTRY_COMPARE(h.folders()->path(), h.mount());
    QCOMPARE(h.files()->path(), h.mount());
    QCOMPARE(rows(h.files()), QStringList{QStringLiteral("late.wav")});
    QVERIFY(rows(h.folders()).contains(QStringLiteral("inside")));
    QVERIFY(!rows(h.folders()).join(u'|').contains(QLatin1String("not responding")));
    QVERIFY(!driveTexts(h.drives()).join(u'|').contains(QLatin1String("not responding")));
    QCOMPARE(h.drives()->drive(), h.mount());
}

// The drive stays chosen, marked; the folder list stays where it was until
// the drive answers, and the user may go elsewhere meanwhile.
void TestFileListsOnHungMounts::choosingItsDriveSaysNotResponding()
{
    HungFixture h;
    QVERIFY(h.stuck.isMounted());
    DriveList* drives = h.drives();
    drives->setCurrentIndex(drives->findData(h.mount()));
    QCOMPARE(drives->currentText(), h.mount() + QStringLiteral(" (not responding)"));
    QCOMPARE(h.folders()->path(), h.root);
    QCOMPARE(rowOf(h.folders(), h.mount())->text(), QStringLiteral("stuck (not responding)"));

    drives->setCurrentIndex(drives->findData(QStringLiteral("/")));
    QCOMPARE(h.folders()->path(), QStringLiteral("/"));
    QCOMPARE(h.files()->path(), QStringLiteral("/"));

    // Its answer, no longer awaited, only takes the marks away.
    h.stuck.release();
    QTRY_VERIFY(!driveTexts(drives).join(u'|').contains(QLatin1String("not responding")));
    QVERIFY(!rows(h.folders()).join(u'|').contains(QLatin1String("not responding")));
    QCOMPARE(h.folders()->path(), QStringLiteral("/"));
    QCOMPARE(drives->drive(), QStringLiteral("/"));
    // And now it is entered at once.
    drives->setCurrentIndex(drives->findData(h.mount()));
    QCOMPARE(h.folders()->path(), h.mount());
    QCOMPARE(rows(h.files()), QStringList{QStringLiteral("late.wav")});
}

TOCSINET_TEST_MAIN(TestFileListsOnHungMounts)
#include "test_file_lists_on_hung_mounts.moc"
