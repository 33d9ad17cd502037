/*
 * Tests barsOf, which maps a digit to a bit mask of lit bars, and displayFrameFor, which turns
 * clock text into a caption, six masks and a flag that blanks the tens-of-hours digit. The
 * expected masks are built by mask() from bar numbers 0 to 6. The row names tie bit 0 to the top
 * bar, bit 3 to the bottom bar and bit 5 to the upper-left bar. The frame tests pass each time
 * through ledTimeText first, so they cover the 12-hour text as well as its masks.
 */
#include "clock/seven_segment.h"
#include "test_main.h"
#include "ui/text_formats.h"

#include <QtTest>

using namespace tocsinet;

namespace {

BarMask mask(std::initializer_list<int> bars)
{
    BarMask m = 0;
    for (int b : bars)
        m |= BarMask(1u << b);
    return m;
}

} // namespace

class TestSevenSegment : public QObject {
    Q_OBJECT
private slots:
    void digits_data();
    void digits();
    void frames_data();
    void frames();
    void nonDigitKeepsBars();
};

void TestSevenSegment::digits_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("bars");
    QTest::newRow("0") << 0 << int(mask({0, 1, 2, 3, 4, 5}));
    QTest::newRow("1") << 1 << int(mask({1, 2}));
    QTest::newRow("2") << 2 << int(mask({0, 1, 3, 4, 6}));
    QTest::newRow("3") << 3 << int(mask({0, 1, 2, 3, 6}));
    QTest::newRow("4") << 4 << int(mask({1, 2, 5, 6}));
    QTest::newRow("5") << 5 << int(mask({0, 2, 3, 5, 6}));
    QTest::newRow("6 has its top bar") << 6 << int(mask({0, 2, 3, 4, 5, 6}));
    QTest::newRow("7 has no upper-left bar") << 7 << int(mask({0, 1, 2}));
    QTest::newRow("8") << 8 << int(mask({0, 1, 2, 3, 4, 5, 6}));
    QTest::newRow("9 has its bottom bar") << 9 << int(mask({0, 1, 2, 3, 5, 6}));
}

void TestSevenSegment::digits()
{
    QFETCH(int, digit);
    QFETCH(int, bars);
    QCOMPARE(int(barsOf(digit)), bars);
}

void TestSevenSegment::frames_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("digits"); // Seg6..Seg1
    // Midnight and noon both show 12, so the tens digit stays lit. The flag is set only where the
    // tens of hours is 0, as in 01 and 09.
    QTest::newRow("midnight") << QTime(0, 0, 0) << "12:00:00 AM" << false << "120000";
    QTest::newRow("noon") << QTime(12, 0, 0) << "12:00:00 PM" << false << "120000";
    QTest::newRow("one in the morning") << QTime(1, 0, 0) << "01:00:00 AM" << true << "010000";
    QTest::newRow("09:59:59") << QTime(9, 59, 59) << "09:59:59 AM" << true << "095959";
    QTest::newRow("10:00:00") << QTime(10, 0, 0) << "10:00:00 AM" << false << "100000";
    QTest::newRow("12:59:59 PM") << QTime(12, 59, 59) << "12:59:59 PM" << false << "125959";
    QTest::newRow("01:00:00 PM") << QTime(13, 0, 0) << "01:00:00 PM" << true << "010000";
    QTest::newRow("11:59:59 PM") << QTime(23, 59, 59) << "11:59:59 PM" << false << "115959";
}

void TestSevenSegment::frames()
{
    QFETCH(QTime, time);
    QFETCH(QString, caption);
    QFETCH(bool, masked);
    QFETCH(QString, digits);
    const DisplayFrame frame = displayFrameFor(ledTimeText(time));
    QCOMPARE(frame.caption, caption);
    // For 01:00:00 PM, the tens digit 0 still fills masks[5] with barsOf(0). Only the flag says to
    // blank it.
    QCOMPARE(frame.maskTensOfHours, masked);
    for (int seg = 0; seg < 6; ++seg)
        QCOMPARE(frame.masks[std::size_t(seg)], int(barsOf(digits.at(5 - seg).digitValue())));
}

void TestSevenSegment::nonDigitKeepsBars()
{
    // The leading '1' fills masks[5], while the 'x' is not a digit and leaves masks[4] alone.
    const DisplayFrame frame = displayFrameFor(QStringLiteral("1x:05"));
    QCOMPARE(frame.masks[5], int(barsOf(1)));
    // A mask that no digit sets holds -1.
    QCOMPARE(frame.masks[4], -1);
    QCOMPARE(frame.masks[1], -1); // the text is too short for the seconds
}

TOCSINET_TEST_GUILESS_MAIN(TestSevenSegment)
#include "test_seven_segment.moc"
