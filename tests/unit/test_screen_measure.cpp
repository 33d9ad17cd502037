/*
 * Tests measureScreen and outputNamed. measureScreen takes the size and pixel ratio Qt reports for
 * a screen, plus the screen's Wayland output mode and scale when there is one, and gives a logical
 * size and a device-pixel size. outputNamed picks the output for a screen name. On X11 there is no
 * output, and the pixels are Qt's size times its ratio, for example 1920×1080 at 2 gives
 * 3840×2160. On Wayland, Qt's size is either already logical or in device pixels. The rows include
 * a turned screen whose mode is landscape while Qt's size is portrait.
 */
#include "platform/wayland_outputs.h"
#include "test_main.h"

#include <QtTest>

using namespace tocsinet;

Q_DECLARE_METATYPE(tocsinet::ScreenMeasure)

class TestScreenMeasure : public QObject {
    Q_OBJECT
private slots:
    void measure_data();
    void measure();
    void outputOfScreen();
};

void TestScreenMeasure::measure_data()
{
    QTest::addColumn<QSize>("qtSize");
    QTest::addColumn<qreal>("qtRatio");
    QTest::addColumn<QSize>("mode"); // empty: no Wayland output (X11)
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("X11") << QSize(1366, 768) << 1.0 << QSize() << 1 << QSize(1366, 768) << QSize(1366, 768);
    QTest::newRow("X11 at 2") << QSize(1920, 1080) << 2.0 << QSize() << 1 << QSize(1920, 1080) << QSize(3840, 2160);
    QTest::newRow("Wayland at 1") << QSize(1024, 768) << 1.0 << QSize(1024, 768) << 1 << QSize(1024, 768)
                                  << QSize(1024, 768);
    // KWin, and mutter when it scales by fractions: Qt's size is the logical one.
    QTest::newRow("logical layout at 2") << QSize(1024, 768) << 2.0 << QSize(2048, 1536) << 2 << QSize(1024, 768)
                                         << QSize(2048, 1536);
    // 2048/1365 is about 1.5, the scale in the row name, although the output's whole-number scale
    // is 2. The size stays Qt's 1365×1024, and the pixels come from the mode.
    QTest::newRow("logical layout at 1.5") << QSize(1365, 1024) << 2.0 << QSize(2048, 1536) << 2
                                           << QSize(1365, 1024) << QSize(2048, 1536);
    // Mutter scaling by whole numbers: Qt takes the device pixels for the size.
    QTest::newRow("device-pixel layout at 2") << QSize(2048, 1536) << 2.0 << QSize(2048, 1536) << 2
                                              << QSize(1024, 768) << QSize(2048, 1536);
    // 3840×2160 divided by the scale of 3 gives the 1280×720 size, while the pixels stay
    // 3840×2160.
    QTest::newRow("device-pixel layout at 3") << QSize(3840, 2160) << 3.0 << QSize(3840, 2160) << 3
                                              << QSize(1280, 720) << QSize(3840, 2160);
    // The mode is landscape, 2048×1536, but Qt's size is portrait. So the pixels follow Qt's
    // orientation at 1536×2048, and the size is that halved, 768×1024.
    QTest::newRow("turned screen at 2") << QSize(1536, 2048) << 2.0 << QSize(2048, 1536) << 2 << QSize(768, 1024)
                                        << QSize(1536, 2048);
}

void TestScreenMeasure::measure()
{
    QFETCH(QSize, qtSize);
    QFETCH(qreal, qtRatio);
    QFETCH(QSize, mode);
    QFETCH(int, scale);
    QFETCH(QSize, size);
    QFETCH(QSize, pixels);
    // The name is left empty because measureScreen receives the output directly and does not look
    // it up by name.
    const WaylandOutput output{QString(), mode, scale};
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(measureScreen(qtSize, qtRatio, mode.isEmpty() ? nullptr : &output), (ScreenMeasure{size, pixels}));
}

// A screen is matched to the output of its name; an unnamed output counts
// only where it is the one there is.
void TestScreenMeasure::outputOfScreen()
{
    const QList<WaylandOutput> two{{QStringLiteral("eDP-1"), QSize(2880, 1800), 2},
                                   {QStringLiteral("HDMI-A-1"), QSize(1920, 1080), 1}};
    // outputNamed returns a pointer into the list, so these checks compare addresses.
    QCOMPARE(outputNamed(two, QStringLiteral("HDMI-A-1")), &two[1]);
    QCOMPARE(outputNamed(two, QStringLiteral("DP-2")), nullptr);
    const QList<WaylandOutput> unnamed{{QString(), QSize(2048, 1536), 2}};
    // A lone unnamed output matches any name, while an empty list gives null.
    QCOMPARE(outputNamed(unnamed, QStringLiteral("Meta-0")), &unnamed[0]);
    QCOMPARE(outputNamed({}, QStringLiteral("Meta-0")), nullptr);
}

TOCSINET_TEST_MAIN(TestScreenMeasure)
#include "test_screen_measure.moc"
