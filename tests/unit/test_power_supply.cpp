/*
 * Tests readPowerSupply against folder trees written into a temporary directory, and checks the AC
 * line status and battery percent it reports. In the expected values, 1 is on AC, 0 is on battery
 * and 255 is unknown. A tree with no usable system battery, unreadable values or a capacity of 300
 * gives a percent of 255. A tree with no supply, or a folder that does not exist, counts as on AC.
 */
#include "platform/power_supply.h"
#include "test_main.h"

#include <QtTest>

using namespace tocsinet;

namespace {

// A power-supply folder tree: {"AC/type": "Mains", "AC/online": "1", ...}
void writeTree(const QString& root, const QMap<QString, QString>& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        // Each key is "folder/file", so the folder is made before the file is written.
        const QString path = root + "/" + it.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Contents are written as Latin-1 bytes, with or without a trailing newline as each row
        // gives, so both forms are read.
        file.write(it.value().toLatin1());
    }
}

} // namespace

class TestPowerSupply : public QObject {
    Q_OBJECT
private slots:
    void status_data();
    void status();
    void missingFolderIsADesktop();
};

using Tree = QMap<QString, QString>;
// Declaring the alias as a metatype lets a whole tree travel as one QTest column.
Q_DECLARE_METATYPE(Tree)

void TestPowerSupply::status_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<int>("ac");
    QTest::addColumn<int>("percent");
    QTest::newRow("on AC, battery at 85%")
        << Tree{{"AC/type", "Mains\n"}, {"AC/online", "1\n"}, {"BAT0/type", "Battery\n"}, {"BAT0/capacity", "85\n"}}
        << 1 << 85;
    QTest::newRow("on battery")
        << Tree{{"ADP1/type", "Mains"}, {"ADP1/online", "0"}, {"BAT1/type", "Battery"}, {"BAT1/capacity", "40"}}
        << 0 << 40;
    QTest::newRow("desktop with no supply") << Tree{{"README", "no supplies"}} << 1 << 255;
    QTest::newRow("garbage in both")
        << Tree{{"AC/type", "Mains"}, {"AC/online", "yes"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "lots"}}
        << 255 << 255;
    QTest::newRow("capacity out of range")
        << Tree{{"AC/type", "Mains"}, {"AC/online", "1"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "300"}}
        << 1 << 255;
    // An online USB supply gives a line status of 1 even while the mains supply is offline.
    QTest::newRow("USB-C charger online, mains off")
        << Tree{{"AC/type", "Mains"}, {"AC/online", "0"}, {"ucsi/type", "USB"}, {"ucsi/online", "1"},
                {"BAT0/type", "Battery"}, {"BAT0/capacity", "60"}}
        << 1 << 60;
    // The hid battery's scope is Device, and the expected percent is 255, so its capacity of 5 is
    // not reported.
    QTest::newRow("a mouse battery is not the laptop's")
        << Tree{{"AC/type", "Mains"}, {"AC/online", "1"}, {"hid/type", "Battery"}, {"hid/scope", "Device"},
                {"hid/capacity", "5"}}
        << 1 << 255;
    QTest::newRow("battery only, discharging")
        << Tree{{"BAT0/type", "Battery"}, {"BAT0/capacity", "12"}, {"BAT0/status", "Discharging"}} << 0 << 12;
    // The folder has no type file, so its online value of 1 is not what sets the result. The line
    // status of 1 matches the tree with no supply.
    QTest::newRow("unreadable type file") << Tree{{"AC/online", "1"}} << 1 << 255;
}

void TestPowerSupply::status()
{
    QFETCH(Tree, tree);
    QFETCH(int, ac);
    QFETCH(int, percent);
    // Each row gets its own empty temporary directory, removed when dir goes out of scope.
    QTemporaryDir dir;
    writeTree(dir.path(), tree);
    const PowerStatus s = readPowerSupply(dir.path());
    QCOMPARE(int(s.acLineStatus), ac);
    QCOMPARE(int(s.batteryLifePercent), percent);
}

void TestPowerSupply::missingFolderIsADesktop()
{
    // A folder that does not exist gives the same values as the tree with no supplies.
    const PowerStatus s = readPowerSupply("/nonexistent/power_supply");
    QCOMPARE(int(s.acLineStatus), 1);
    QCOMPARE(int(s.batteryLifePercent), 255);
}

TOCSINET_TEST_GUILESS_MAIN(TestPowerSupply)
#include "test_power_supply.moc"
