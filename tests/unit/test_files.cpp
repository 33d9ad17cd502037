/*
 * Tests Files::resolve and Files::canOpenForReading against two temporary folders: a working
 * folder that becomes the current directory and a sounds folder handed to Files. initTestCase
 * fills both with small files and a named pipe before any test runs, and cleanupTestCase puts the
 * old current directory back. The resolve rows write expected paths with W: and S: prefixes, which
 * are swapped for the real temporary paths at run time.
 */
#include "platform/files.h"
#include "test_main.h"

#include <QtTest>

#include <sys/stat.h>

using namespace tocsinet;

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void resolve_data();
    void resolve();
    void canOpen_data();
    void canOpen();

private:
    // m_work is made the current directory for the whole run; m_sounds is the only sound folder
    // given to Files in resolve.
    QTemporaryDir m_work, m_sounds;
    QString m_oldCwd;
};

// A failed open is recorded as a test failure and returns from touch alone, so initTestCase still
// makes the remaining files.
static void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
}

void TestFiles::initTestCase()
{
    touch(m_work.filePath("mine.wav"));
    touch(m_work.filePath("Glass.wav"));
    // ALARM.WAV and rooster.wav differ only in letter case from Alarm.wav and Rooster.wav in the
    // sounds folder, so the resolve rows can show where case is ignored and where it is not.
    touch(m_work.filePath("ALARM.WAV"));
    touch(m_work.filePath("rooster.wav"));
    touch(m_sounds.filePath("Alarm.wav"));
    touch(m_sounds.filePath("Rooster.wav"));
    touch(m_sounds.filePath("BigBen.wav"));
    touch(m_sounds.filePath("Glass.wav"));
    // The named pipe is for the canOpen row that must answer false without blocking; initTestCase
    // stops if mkfifo fails.
    QCOMPARE(::mkfifo(QFile::encodeName(m_work.filePath("pipe.wav")).constData(), 0600), 0);
    m_oldCwd = QDir::currentPath();
    // The current directory is process-wide, so bare names given to resolve are found relative to
    // m_work until cleanupTestCase restores it.
    QDir::setCurrent(m_work.path());
}

void TestFiles::cleanupTestCase()
{
    QDir::setCurrent(m_oldCwd);
}

void TestFiles::resolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the work (W:) or sounds (S:) folder
    QTest::newRow("exact in working folder") << "mine.wav" << "W:mine.wav";
    QTest::newRow("working folder first") << "Glass.wav" << "W:Glass.wav";
    QTest::newRow("installed sounds") << "BigBen.wav" << "S:BigBen.wav";
    QTest::newRow("letter case ignored") << "Bigben.wav" << "S:BigBen.wav";
    QTest::newRow("a stray name in another case is not the sound") << "Alarm.wav" << "S:Alarm.wav";
    QTest::newRow("only the sound folders ignore case") << "Rooster.wav" << "S:Rooster.wav";
    QTest::newRow("exact name in the working folder still first") << "rooster.wav" << "W:rooster.wav";
    QTest::newRow("unknown stays") << "Nothing.wav" << "Nothing.wav";
    QTest::newRow("empty stays") << "" << "";
    QTest::newRow("path untouched") << "/x/Bigben.wav" << "/x/Bigben.wav";
}

void TestFiles::resolve()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Example: "W:mine.wav" becomes the work folder path plus "/mine.wav"; rows without a prefix,
    // such as "Nothing.wav" or "", are compared exactly as written.
    expected.replace("W:", m_work.path() + "/").replace("S:", m_sounds.path() + "/");
    const Files files({m_sounds.path()});
    QCOMPARE(files.resolve(name), expected);
}

void TestFiles::canOpen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::newRow("file") << "W:mine.wav" << true;
    // The prefix already ends in a slash, so this row yields two slashes in a row, and the file
    // must still count as readable.
    QTest::newRow("doubled slash") << "W:/mine.wav" << true;
    QTest::newRow("missing") << "W:gone.wav" << false;
    QTest::newRow("folder") << "W:" << false;
    // No process ever writes to this pipe, so the call must return false here rather than wait.
    QTest::newRow("named pipe, without waiting for a writer") << "W:pipe.wav" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFiles::canOpen()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    path.replace("W:", m_work.path() + "/");
    QCOMPARE(Files().canOpenForReading(path), ok);
}

TOCSINET_TEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
