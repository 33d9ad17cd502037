/*
 * Checks how the clock picks one of its drawn layouts, first from a width alone and then from a
 * whole screen size, and how fitStage scales and centres the chosen design on the screen.
 * leadingNumber is checked on its own, since it reads the number at the start of typed text such
 * as a resolution. The stage test also maps the design's full rectangle in twips through the
 * stage's on-screen and local mappings. The last two tests hold the program's layout list and
 * tables to the six widths spelled out in kDrawnWidths.
 */
#include "clock/layouts.h"
#include "test_main.h"
#include "ui/text_formats.h"
#include "ui/twips.h"

#include <QtTest>

using namespace tocsinet;

class TestLayoutChoice : public QObject {
    Q_OBJECT
private slots:
    void byWidth_data();
    void byWidth();
    void byScreen_data();
    void byScreen();
    void leadingNumbers_data();
    void leadingNumbers();
    void stage_data();
    void stage();
    void exactOnTheDrawnScreen();
    void everyLayoutHasATable_data();
    void everyLayoutHasATable();
    void theProgramsLayoutsAreTheDrawnOnes();
};

void TestLayoutChoice::byWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("layout");
    // A width takes the smallest drawn layout at least that wide (1152 to 1280, 801 to 1024, 641
    // to 800), except that widths up to 1440 still take 1400, as the 1440 and 1441 rows show; any
    // width past 1440, however large, takes 1600.
    QTest::newRow("1366 laptop") << 1366.0 << 1400;
    QTest::newRow("1152") << 1152.0 << 1280;
    QTest::newRow("1440") << 1440.0 << 1400;
    QTest::newRow("1441") << 1441.0 << 1600;
    QTest::newRow("1680") << 1680.0 << 1600;
    QTest::newRow("1280") << 1280.0 << 1280;
    QTest::newRow("1024") << 1024.0 << 1024;
    QTest::newRow("801") << 801.0 << 1024;
    QTest::newRow("800") << 800.0 << 800;
    QTest::newRow("641") << 641.0 << 800;
    QTest::newRow("640") << 640.0 << 640;
    // Under 640, zero and negative widths get 0, meaning no layout.
    QTest::newRow("600") << 600.0 << 0;
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("negative") << -5000.0 << 0;
    QTest::newRow("huge") << 1e30 << 1600;
}

void TestLayoutChoice::byWidth()
{
    QFETCH(double, width);
    QFETCH(int, layout);
    QCOMPARE(layoutForWidth(width), layout);
}

void TestLayoutChoice::byScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("layout");
    // The drawn screens choose their own layouts.
    QTest::newRow("640x480") << QSize(640, 480) << 640;
    QTest::newRow("800x600") << QSize(800, 600) << 800;
    QTest::newRow("1024x768") << QSize(1024, 768) << 1024;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 1280;
    QTest::newRow("1400x1050") << QSize(1400, 1050) << 1400;
    QTest::newRow("1600x1200") << QSize(1600, 1200) << 1600;
    // Too short for the width's layout: the largest drawn screen that fits.
    QTest::newRow("1366x768") << QSize(1366, 768) << 1024;
    QTest::newRow("1280x800") << QSize(1280, 800) << 1024;
    QTest::newRow("1440x900") << QSize(1440, 900) << 1024;
    QTest::newRow("1152x864") << QSize(1152, 864) << 1024;
    // 1080 is at least 1050 but under 1200, so the 1400x1050 screen is the largest that fits,
    // though the width would give 1600.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1400;
    QTest::newRow("1680x1050") << QSize(1680, 1050) << 1400;
    QTest::newRow("1024x600") << QSize(1024, 600) << 800;
    QTest::newRow("800x480") << QSize(800, 480) << 640;
    // Tall enough: the width's layout, even where it is wider than the screen.
    QTest::newRow("1500x1200") << QSize(1500, 1200) << 1600;
    QTest::newRow("1920x1200") << QSize(1920, 1200) << 1600;
    QTest::newRow("2560x1440") << QSize(2560, 1440) << 1600;
    QTest::newRow("1024x1280 upright") << QSize(1024, 1280) << 1024;
    // No drawn screen fits: the smallest; narrower than 640: none.
    QTest::newRow("1024x400") << QSize(1024, 400) << 640;
    QTest::newRow("600x800") << QSize(600, 800) << 0;
    QTest::newRow("empty") << QSize(0, 0) << 0;
}

void TestLayoutChoice::byScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, layout);
    QCOMPARE(layoutForScreen(screen), layout);
}

void TestLayoutChoice::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("resolution") << "1366 x 768" << 1366.0;
    QTest::newRow("leading blanks") << "   800x600" << 800.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "wide" << 0.0;
    QTest::newRow("negative") << "-1024 x 768" << -1024.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("plus") << "+9 min" << 9.0;
    // Twenty nines parse as a double and QCOMPARE compares doubles fuzzily, so 1e20 matches.
    QTest::newRow("huge") << "99999999999999999999" << 1e20;
    QTest::newRow("point first") << ".5" << 0.5;
}

void TestLayoutChoice::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(leadingNumber(text), number);
}

void TestLayoutChoice::stage_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("drawn screen") << QSize(1024, 768) << QSize(1024, 768) << 1.0 << QRect(0, 0, 1024, 768);
    // Scale 1 since height matches exactly; the spare width is split evenly: (1366 - 1024) / 2 =
    // 171.
    QTest::newRow("wider, as tall") << QSize(1366, 768) << QSize(1024, 768) << 1.0 << QRect(171, 0, 1024, 768);
    // The scale is the smaller of 2560/1600 = 1.6 and 1440/1200 = 1.2; at 1.2 the design is
    // 1920x1440, centred at (2560 - 1920) / 2 = 320.
    QTest::newRow("up, height bound") << QSize(2560, 1440) << QSize(1600, 1200) << 1.2 << QRect(320, 0, 1920, 1440);
    QTest::newRow("up, width bound") << QSize(1600, 1600) << QSize(800, 600) << 2.0 << QRect(0, 200, 1600, 1200);
    // 768/1050 shrinks 1400x1050 to 1024x768, so it centres exactly like the 1024 design at x =
    // 171.
    QTest::newRow("down") << QSize(1366, 768) << QSize(1400, 1050) << 768.0 / 1050.0 << QRect(171, 0, 1024, 768);
    // Width binds: 1152/1280 = 0.9, height 1024 × 0.9 = 921.6 rounded to 922, centred at (1024 -
    // 922) / 2 = 51.
    QTest::newRow("narrower") << QSize(1152, 1024) << QSize(1280, 1024) << 0.9 << QRect(0, 51, 1152, 922);
}

void TestLayoutChoice::stage()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, design);
    QFETCH(double, scale);
    QFETCH(QRect, rect);
    const Stage stage = fitStage(screen, design);
    QCOMPARE(stage.scale, scale);
    QCOMPARE(stage.rect, rect);
    // The drawn screen in twips covers the stage exactly.
    const TwipsRect drawn{0, 0, design.width() * kTwipsPerPixel, design.height() * kTwipsPerPixel};
    QCOMPARE(stage.onScreen().rect(drawn), rect);
    QCOMPARE(stage.local().rect(drawn), QRect(QPoint(0, 0), rect.size()));
}

void TestLayoutChoice::exactOnTheDrawnScreen()
{
    const Stage exact = fitStage({1024, 768}, {1024, 768});
    // At scale 1 every figure divides by 15: 1740/15 = 116, 1320/15 = 88, 2220/15 = 148, 300/15 =
    // 20; the font size 13.5 gives 13.5 × 4/3 = 18 pixels.
    QCOMPARE(exact.local().rect({1740, 1320, 2220, 300}), QRect(116, 88, 148, 20));
    QCOMPARE(exact.local().fontPixels(13.5), 18);
}

// The six layouts the program is drawn for, spelled here on their own: the
// other tests go through the program's list, which this holds to them.
const QList<int> kDrawnWidths = {640, 800, 1024, 1280, 1400, 1600};

void TestLayoutChoice::everyLayoutHasATable_data()
{
    QTest::addColumn<int>("width");
    // Each row is named by its width as text, such as "1024".
    for (int width : kDrawnWidths)
        QTest::newRow(qPrintable(QString::number(width))) << width;
}

void TestLayoutChoice::everyLayoutHasATable()
{
    QFETCH(int, width);
    const ClockLayout* layout = clockLayout(width);
    QVERIFY(layout);
    QCOMPARE(layout->width, width);
    // A table's design screen is as wide as the layout's number, which fitStage relies on when
    // given that design.
    QCOMPARE(layout->designScreen.width(), width);
}

void TestLayoutChoice::theProgramsLayoutsAreTheDrawnOnes()
{
    QCOMPARE(layoutWidths(), kDrawnWidths);
    // 1366 is a width that layoutForWidth maps elsewhere but that has no table, so clockLayout
    // answers null for it.
    QVERIFY(!clockLayout(1366));
}

TOCSINET_TEST_GUILESS_MAIN(TestLayoutChoice)
#include "test_layout_choice.moc"
