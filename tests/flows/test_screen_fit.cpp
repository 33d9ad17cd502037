#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "layout_rows.h"
#include "startup/welcome_window.h"
#include "test_main.h"
#include "test_rig.h"

#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// The program as the user starts it: the welcome window on a screen of a
// given size, then "Start Alarm Clock" left to choose the layout.
struct Started {
    Rig rig;
    Program program{rig.platform};
    ClockWindow* clock = nullptr;

    Started(QSize screen, qreal ratio)
    {
        rig.probe.screen = screen;
        rig.probe.pixelRatio = ratio;
        WelcomeWindow* welcome = program.start();
        QTest::mouseClick(find(welcome, "Command1"), Qt::LeftButton);
        for (int width : kAllLayouts) {
            if (ClockWindow* opened = program.clockWindow(width))
                clock = opened;
        }
        if (!clock)
            qFatal("no clock window opened");
    }
};

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 128 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void stageAndPanel_data();
    void stageAndPanel();
};

void TestScreenFit::stageAndPanel_data()
{
    QTest::addColumn<QSize>("screen"); // device-independent pixels
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QRect>("stage");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<int>("stopAlarmPixels"); // the clock window's font
    QTest::addColumn<int>("liveTimePixels");  // the panel's font
    // On the drawn screens every number holds as the tables give it.
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.0 << 1024 << QRect(0, 0, 1024, 768)
                              << QRect(122, 393, 783, 241) << 18 << 32;
    QTest::newRow("1600x1200") << QSize(1600, 1200) << 1.0 << 1600 << QRect(0, 0, 1600, 1200)
                               << QRect(333, 500, 819, 301) << 24 << 32;
    // Laptop screens: the layout that fits, at full size or a little larger.
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.0 << 1024 << QRect(171, 0, 1024, 768)
                              << QRect(293, 393, 783, 241) << 18 << 32;
    QTest::newRow("1280x800") << QSize(1280, 800) << 1.0 << 1024 << QRect(106, 0, 1067, 800)
                              << QRect(233, 409, 816, 251) << 19 << 33;
    QTest::newRow("1440x900") << QSize(1440, 900) << 1.0 << 1024 << QRect(120, 0, 1200, 900)
                              << QRect(263, 461, 918, 282) << 21 << 38;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 1400 << QRect(240, 0, 1440, 1080)
                               << QRect(550, 514, 842, 311) << 25 << 33;
    // Larger screens: scaled up to use the screen.
    QTest::newRow("2560x1440") << QSize(2560, 1440) << 1.0 << 1600 << QRect(320, 0, 1920, 1440)
                               << QRect(720, 600, 982, 361) << 29 << 38;
    // A 3840 x 2160 screen at device pixel ratio 2 counts as 1920 x 1080.
    QTest::newRow("3840x2160 at 2") << QSize(1920, 1080) << 2.0 << 1400 << QRect(240, 0, 1440, 1080)
                                    << QRect(550, 514, 842, 311) << 25 << 33;
}

// The layout's drawn screen becomes one stage, scaled and centred; the panel
// takes the same factor and offset; the AM/PM marker stays with the digits,
// and what lies left of the stage is clipped.
void TestScreenFit::stageAndPanel()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, ratio);
    QFETCH(int, layout);
    QFETCH(QRect, stage);
    QFETCH(QRect, panel);
    QFETCH(int, stopAlarmPixels);
    QFETCH(int, liveTimePixels);
    Started s(screen, ratio);
    ClockWindow& clock = *s.clock;
    QCOMPARE(clock.layout().width, layout);
    QCOMPARE(clock.geometry(), QRect(QPoint(0, 0), screen));
    QCOMPARE(clock.stage()->geometry(), stage);
    QCOMPARE(clock.panel().geometry(), panel);
    QCOMPARE(find(&clock, "StopAlarm")->font().pixelSize(), stopAlarmPixels);
    QCOMPARE(find(&clock.panel(), "lblTime")->font().pixelSize(), liveTimePixels);

    s.rig.time.advance(1000);
    const QImage shot = clock.grab().toImage();
    QWidget* marker = find(&clock, "Label1");
    const QRect label(marker->mapTo(&clock, QPoint(0, 0)), marker->size());
    QVERIFY(label.left() < stage.left()); // it starts left of the drawn screen
    int red = 0;
    for (int y = qMax(label.top(), 0); y <= label.bottom(); ++y) {
        for (int x = 0; x < stage.left(); ++x)
            QVERIFY2(isBlack(shot.pixel(x, y)), qPrintable(QStringLiteral("lit at %1,%2").arg(x).arg(y)));
        for (int x = stage.left(); x <= label.right(); ++x)
            red += isRed(shot.pixel(x, y));
    }
    QVERIFY(red > 20); // the marker, on the stage beside the digits
}

TOCSINET_TEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
