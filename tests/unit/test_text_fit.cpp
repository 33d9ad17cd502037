#include "ui/fonts.h"
#include "test_main.h"
#include "ui/text_fit.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

using namespace tocsinet;

Q_DECLARE_METATYPE(TextFlow)

namespace {

QFont sansPixels(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The ink of one line drawn as the controls draw it, in an area placed in
// the middle of a larger picture: the ink's bounds, in the area's pixels.
QRect inkOf(const QString& text, const QFont& font, QSize area)
{
    const QPoint margin(40, 40);
    QImage image(area + QSize(80, 80), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect place(margin, area);
    painter.drawText(oneLineOrigin(text, painter.fontMetrics(), place, Qt::AlignHCenter), text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(-margin);
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void oneLineInkLiesWhereMeasured_data();
    void oneLineInkLiesWhereMeasured();
    void shrinksInSteps_data();
    void shrinksInSteps();
    void leavesOutTheMiddle_data();
    void leavesOutTheMiddle();
};

void TestTextFit::oneLineInkLiesWhereMeasured_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::newRow("EXIT") << "EXIT" << sansPixels(23);
    QTest::newRow("descenders") << "Jiggly pop" << sansPixels(13);
    QTest::newRow("bold italic") << "Sound Card NOT Found" << sansPixels(13, true, true);
    QTest::newRow("small") << "With Sound Check " << sansPixels(7);
}

// At the smallest area in which the measure says a line fits, its ink lies
// inside that area; one pixel less either way, it does not fit.
void TestTextFit::oneLineInkLiesWhereMeasured()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    int width = 1, height = 1;
    while (!textFits(text, font, {width, 200}, TextFlow::OneLine))
        ++width;
    while (!textFits(text, font, {width, height}, TextFlow::OneLine))
        ++height;
    const QRect ink = inkOf(text, font, {width, height});
    QVERIFY2(QRect(0, 0, width, height).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height()).arg(width).arg(height)));
    QVERIFY(!textFits(text, font, {width - 1, height}, TextFlow::OneLine));
    QVERIFY(!textFits(text, font, {width, height - 1}, TextFlow::OneLine));
}

void TestTextFit::shrinksInSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<TextFlow>("flow");
    QTest::newRow("fits as it is") << "Snooze" << 16 << QSize(100, 30) << TextFlow::OneLine;
    QTest::newRow("one line, a little too wide") << "Sound Card NOT Found" << 13 << QSize(140, 22) << TextFlow::OneLine;
    QTest::newRow("wrapped, two lines too tall")
        << "Seconds until Automatic Snooze comes on" << 11 << QSize(83, 41) << TextFlow::Wrapped;
    QTest::newRow("document") << "Show Alarm   Alarm is Activated" << 16 << QSize(124, 38) << TextFlow::Document;
    // The empty line after a closing line break shows nothing.
    QTest::newRow("document ending in a line break") << "Start\n" << 48 << QSize(270, 71) << TextFlow::Document;
}

// The font is the largest, one pixel at a time from the layout's down to
// 70 % of it, at which the whole text fits.
void TestTextFit::shrinksInSteps()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(QSize, area);
    QFETCH(TextFlow, flow);
    const QFont layout = sansPixels(pixels);
    const FittedText fit = fitText(text, layout, area, flow);
    QVERIFY(fit.fits);
    QCOMPARE(fit.shown, text);
    const int chosen = fontPixels(fit.font);
    QVERIFY(chosen <= pixels && chosen >= smallestFontPixels(layout));
    QVERIFY(textFits(text, fit.font, area, flow));
    if (chosen < pixels)
        QVERIFY(!textFits(text, sansPixels(chosen + 1), area, flow));
}

void TestTextFit::leavesOutTheMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<TextFlow>("flow");
    QTest::newRow("file name") << "A sound with a rather long name of its own.wav" << QSize(90, 16) << TextFlow::OneLine;
    QTest::newRow("layout label") << "1024 Form" << QSize(31, 14) << TextFlow::Wrapped;
    QTest::newRow("document") << "The time you entered was not valid. A valid Time would be 5:15 am ." << QSize(80, 30)
                              << TextFlow::Document;
}

// Where not even 70 % of the font fits, the text keeps its beginning and
// end, as much of them as fits, around an ellipsis.
void TestTextFit::leavesOutTheMiddle()
{
    QFETCH(QString, text);
    QFETCH(QSize, area);
    QFETCH(TextFlow, flow);
    const QFont layout = sansPixels(11);
    const FittedText fit = fitText(text, layout, area, flow);
    QVERIFY(!fit.fits);
    QCOMPARE(fontPixels(fit.font), smallestFontPixels(layout));
    QVERIFY(textFits(fit.shown, fit.font, area, flow));
    const qsizetype mark = fit.shown.indexOf(kEllipsis);
    QVERIFY(mark > 0);
    const QString head = fit.shown.left(mark), tail = fit.shown.mid(mark + 1);
    QVERIFY(text.startsWith(head) && text.endsWith(tail));
    QVERIFY(qAbs(head.size() - tail.size()) <= 1);
    // One character more of the text would not fit.
    const QString longer = text.left(head.size() + 1) + kEllipsis + tail;
    QVERIFY(!textFits(longer, fit.font, area, flow));
}

TOCSINET_TEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
