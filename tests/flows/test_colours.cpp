// Colours as drawn: controls are grabbed as the screen shows them and their
// pixels read, in the states that change their colours.

#include "alarm/default_sounds.h"
#include "test_main.h"
#include "alarm_fixture.h"
#include "app/program.h"
#include "startup/welcome_window.h"
#include "ui/colours.h"

#include <QPainter>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// How far (0 to 1) a colour lies along the way from `from` to `to`, and how
// far off that way it lies (0: on it, as an anti-aliased blend of the two is).
struct Along {
    double share;
    double off;
};

Along along(QColor colour, QColor from, QColor to)
{
    const double d[3] = {double(to.red() - from.red()), double(to.green() - from.green()),
                         double(to.blue() - from.blue())};
    const double c[3] = {double(colour.red() - from.red()), double(colour.green() - from.green()),
                         double(colour.blue() - from.blue())};
    const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double share = length2 > 0 ? qBound(0.0, (c[0] * d[0] + c[1] * d[1] + c[2] * d[2]) / length2, 1.0) : 0.0;
    double off = 0;
    for (int i = 0; i < 3; ++i)
        off = qMax(off, std::abs(c[i] - share * d[i]));
    return {share, off};
}

// What a control's inside shows: its back colour and the one colour that
// stands out most from it (its text and marks).
struct Painted {
    QColor back;
    QColor ink;
    double worstOff = 0; // how far any pixel lies off the way from back to ink
};

Painted paintedColours(const QImage& image, const QColor& back)
{
    Painted painted{back, back};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast(pixel, back) > contrast(painted.ink, back))
                painted.ink = pixel;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted.worstOff = qMax(painted.worstOff, along(image.pixelColor(x, y), back, painted.ink).off);
    }
    return painted;
}

QImage grabbed(QWidget* widget, QRect part = {})
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return part.isNull() ? image : image.copy(part);
}

// A user's way to a state of the clock window and its panel, and whether
// the state was reached.
using Steps = bool (*)(AlarmFixture&);

bool start(AlarmFixture&)
{
    return true;
}
bool timeTyped(AlarmFixture& f)
{
    if (!f.chooseSound())
        return false;
    f.clickTimeBox();
    return true;
}
bool autoSnoozeDisabled(AlarmFixture&)
{
    return true;
}
// The blinkers' two timers start together and settle into alternation:
// steps of 200 ms until the face shows the colour.
bool blinkTo(AlarmFixture& f, const char* button, QRgb face)
{
    for (int step = 0; step < 4 && f.face(QString::fromLatin1(button)) != QColor::fromRgb(face); ++step)
        f.rig.time.advance(200);
    return f.face(QString::fromLatin1(button)) == QColor::fromRgb(face);
}
bool ringing(AlarmFixture& f)
{
    if (!f.arm(QStringLiteral("7:00 am")))
        return false;
    f.advanceTo(QTime(7, 0, 1));
    return f.ringing();
}
bool ringingDark(AlarmFixture& f)
{
    return ringing(f) && blinkTo(f, "Command2", 0x800000);
}
bool ringingBright(AlarmFixture& f)
{
    return ringingDark(f) && blinkTo(f, "Command2", 0xFF0000);
}
bool snoozingFirst(AlarmFixture& f)
{
    if (!ringing(f))
        return false;
    f.pressSnooze();
    return f.snoozing() && blinkTo(f, "Command2", 0x00C0C0);
}
bool snoozingSecond(AlarmFixture& f)
{
    return snoozingFirst(f) && blinkTo(f, "Command2", 0x00FFFF);
}
bool pickBlinkDark(AlarmFixture& f)
{
    f.rig.time.advance(200);
    return blinkTo(f, "cmdChange", 0x008000);
}
bool pickBlinkBright(AlarmFixture& f)
{
    return pickBlinkDark(f) && blinkTo(f, "cmdChange", 0x00C000);
}
bool armed(AlarmFixture& f)
{
    return f.arm(QStringLiteral("7:00 am"));
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestColours : public QObject {
    Q_OBJECT
private slots:
    void textsOnTheirBack_data();
    void textsOnTheirBack();
    void chosenOptionShows_data();
    void chosenOptionShows();
    void optionTextsClearOfTestButtons_data() { chosenOptionShows_data(); }
    void optionTextsClearOfTestButtons();
    void edgesShow_data();
    void edgesShow();
    void boxesOverPictures_data() { chosenOptionShows_data(); }
    void boxesOverPictures();
    void exitShowsWhole_data();
    void exitShowsWhole();
};

void TestColours::textsOnTheirBack_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text"); // invalid: dimmed, whatever it is, but readable

    const QColor red(0xFF, 0, 0), black(Qt::black), white(Qt::white), green(0x00, 0x80, 0x00);
    for (int layout : {640, 1024, 1400}) {
        const QByteArray l = QByteArray::number(layout);
        QTest::newRow(l + " With  Sound Check") << layout << Steps(start) << "clock" << "Silence1" << black << red;
        QTest::newRow(l + " With  Automatic Snooze disabled")
            << layout << Steps(autoSnoozeDisabled) << "panel" << "Snoozecheck" << green << QColor();
        QTest::newRow(l + " With  Automatic Snooze enabled")
            << layout << Steps(timeTyped) << "panel" << "Snoozecheck" << green << white;
        QTest::newRow(l + " Snoozing on #00C0C0")
            << layout << Steps(snoozingFirst) << "panel" << "Command2" << QColor(0x00, 0xC0, 0xC0) << black;
        QTest::newRow(l + " Snoozing on #00FFFF")
            << layout << Steps(snoozingSecond) << "panel" << "Command2" << QColor(0x00, 0xFF, 0xFF) << black;
        QTest::newRow(l + " WAKE UP! on #800000")
            << layout << Steps(ringingDark) << "panel" << "Command2" << QColor(0x80, 0, 0) << white;
        QTest::newRow(l + " WAKE UP! on #FF0000")
            << layout << Steps(ringingBright) << "panel" << "Command2" << red << white;
        QTest::newRow(l + " Pick Wav File Path on #008000")
            << layout << Steps(pickBlinkDark) << "panel" << "cmdChange" << green << black;
        QTest::newRow(l + " Pick Wav File Path on #00C000")
            << layout << Steps(pickBlinkBright) << "panel" << "cmdChange" << QColor(0x00, 0xC0, 0x00) << black;
        QTest::newRow(l + " Set Alarm disabled")
            << layout << Steps(start) << "panel" << "Command2" << green << QColor();
        QTest::newRow(l + " Snooze disabled")
            << layout << Steps(start) << "panel" << "Command1" << QColor(0x40, 0x40, 0x40) << QColor();
        QTest::newRow(l + " Snooze enabled")
            << layout << Steps(armed) << "panel" << "Command1" << QColor(0x40, 0x40, 0x40) << white;
        QTest::newRow(l + " Bright marked")
            << layout << Steps(start) << "clock" << (layout < 1280 ? "Bright1024(0)" : "Bright1280(0)")
            << QColor(0x80, 0x80, 0x80) << white;
    }
}

// Inside the control (its 3D edges left out) every pixel is the back
// colour, the text colour or a blend of the two, and the text reads: a
// contrast of 3 at least.
void TestColours::textsOnTheirBack()
{
    QFETCH(int, layout);
    QFETCH(Steps, steps);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    AlarmFixture f(layout);
    QVERIFY(steps(f));
    if (QTest::currentTestFailed())
        return;
    QWidget* widget = window == QLatin1String("clock") ? f.onClock(control) : f.get(control);
    QVERIFY(widget->isVisible());
    const bool button = qobject_cast<Button*>(widget) != nullptr;
    const QImage image = grabbed(widget, button ? widget->rect().adjusted(2, 2, -2, -2) : QRect());
    const Painted painted = paintedColours(image, back);
    QVERIFY2(contrast(painted.ink, back) >= 3.0,
             qPrintable(QStringLiteral("text %1 on %2").arg(painted.ink.name(), back.name())));
    QVERIFY2(painted.worstOff <= 24, qPrintable(QStringLiteral("a pixel %1 off").arg(painted.worstOff)));
    if (text.isValid())
        QVERIFY2(along(painted.ink, back, text).off <= 24 && along(painted.ink, back, text).share > 0.9,
                 qPrintable(QStringLiteral("text %1, not %2").arg(painted.ink.name(), text.name())));
}

void TestColours::chosenOptionShows_data()
{
    QTest::addColumn<int>("layout");
    for (int layout : kAllLayouts)
        QTest::addRow("%d", layout) << layout;
}

// The chosen default sound's circle holds a white dot on the green: the
// left square of the option shows more white than an option not chosen.
void TestColours::chosenOptionShows()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    f.pick(DialogAnswer::Yes);
    auto* chosen = f.get<Option>("OptionGlass");
    auto* other = f.get<Option>("OptionCuckoo");
    chosen->setChecked(true);
    const auto whiteIn = [](QWidget* option) {
        const QImage image = grabbed(option, QRect(0, 0, option->height(), option->height()));
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                white += contrast(image.pixelColor(x, y), QColor(0x00, 0x80, 0x00)) > 4.0 ? 1 : 0;
        }
        return white;
    };
    QVERIFY2(whiteIn(chosen) >= whiteIn(other) + 4,
             qPrintable(QStringLiteral("%1 white pixels chosen, %2 not").arg(whiteIn(chosen)).arg(whiteIn(other))));
    const Painted painted = paintedColours(grabbed(chosen), QColor(0x00, 0x80, 0x00));
    QVERIFY(painted.worstOff <= 24);
}

// Between an option's text and the Test button over its right end the
// green shows: no file name touches its button.
void TestColours::optionTextsClearOfTestButtons()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    f.pick(DialogAnswer::Yes);
    const QImage picture = f.panel().grab().toImage();
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        const QString name = defaultSoundOption(f.panel().layout(), row);
        const QRect option = f.get(name)->geometry();
        const QRect test = f.get(QStringLiteral("Test%1").arg(row + 1))->geometry();
        for (int y = option.top(); y <= option.bottom(); ++y)
            QVERIFY2(picture.pixelColor(test.left() - 1, y) == QColor(0x00, 0x80, 0x00),
                     qPrintable(name + QStringLiteral(" touches its Test button at y %1").arg(y)));
    }
}

void TestColours::edgesShow_data()
{
    QTest::addColumn<int>("layout"); // 0: the welcome window
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QColor>("colour"); // invalid: any colour that shows on black
    QTest::addColumn<bool>("ringing");

    for (int layout : {640, 800}) {
        const QByteArray l = QByteArray::number(layout);
        const QColor grey(0xC0, 0xC0, 0xC0);
        QTest::newRow(l + " snooze minutes frame, top") << layout << "Shape1" << "top" << grey << false;
        QTest::newRow(l + " snooze minutes frame, right") << layout << "Shape1" << "right" << grey << false;
        QTest::newRow(l + " About frame, top") << layout << "Shape2" << "top" << grey << false;
    }
    // The bottom EXIT of the 1024 layout lies a pixel over the brightness
    // buttons, and the AC line status box over its caption box's border.
    QTest::newRow("1024 Medium, bottom") << 1024 << "clock:Medium1024" << "bottom"
                                         << QColor(0x40, 0x40, 0x40).darker(250) << true;
    QTest::newRow("1024 ACLineStatus border, right") << 1024 << "clock:Text999" << "right" << QColor(0x80, 0x80, 0x80)
                                                     << false;
    // The hint's box reaches into the wide panels' WAKE UP! button.
    for (int layout : {1280, 1600})
        QTest::addRow("%d WAKE UP!, left", layout) << layout << "Command2" << "left" << QColor() << true;
    QTest::newRow("Start Clock Only, bottom face")
        << 0 << "Command33" << "above bottom" << QColor(0x00, 0x80, 0x00) << false;
    for (const char* box : {"Text2", "Text4", "Text1", "restxt", "Soundcardtxt", "BatteryPower", "Text5", "Text3",
                            "BatteryPower2"})
        QTest::newRow(QByteArray("welcome ") + box + " border") << 0 << box << "left" << QColor() << false;
}

// Lines along a control's edge show in the window's picture: no control
// that the tables place beside it lies over them, and a text box's single
// border is drawn.
void TestColours::edgesShow()
{
    QFETCH(int, layout);
    QFETCH(QString, control);
    QFETCH(QString, edge);
    QFETCH(QColor, colour);
    QFETCH(bool, ringing);
    Rig rig;
    Program program(rig.platform);
    std::unique_ptr<AlarmFixture> panel;
    QWidget* window = nullptr;
    if (layout) {
        panel = std::make_unique<AlarmFixture>(layout);
        if (ringing)
            ::ringing(*panel);
        window = &panel->panel();
    } else {
        window = program.start();
    }
    if (control.startsWith(QLatin1String("clock:"))) {
        window = panel->window;
        control = control.mid(6);
    }
    QWidget* widget = find(window, control);
    QVERIFY(widget && widget->isVisible());
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QPoint at;
    if (edge == QLatin1String("top"))
        at = {place.center().x(), place.top()};
    else if (edge == QLatin1String("right"))
        at = {place.right(), place.center().y()};
    else if (edge == QLatin1String("left"))
        at = {place.left(), place.center().y()};
    else if (edge == QLatin1String("bottom"))
        at = {place.center().x(), place.bottom()};
    else
        at = {place.center().x(), place.bottom() - 2};
    const QColor shown = window->grab().toImage().pixelColor(at);
    if (colour.isValid())
        QCOMPARE(shown.name(), colour.name());
    else
        QVERIFY2(contrast(shown, Qt::black) >= 3.0, qPrintable(shown.name()));
}


// While snoozing with the automatic snooze, the disabled seconds box shows
// its text over the trash can (in the narrow panels the can reaches over
// the box): inside the box only its text and its black show.
void TestColours::boxesOverPictures()
{
    QFETCH(int, layout);
    AlarmFixture f(layout);
    QVERIFY(f.chooseSound());
    f.clickTimeBox();
    QTest::mouseClick(f.get("Snoozecheck"), Qt::LeftButton, {}, QPoint(4, f.get("Snoozecheck")->height() / 2));
    QTest::keyClicks(f.get<TextArea>("Text2"), QStringLiteral("7:00 am"));
    f.setAlarm();
    f.advanceTo(QTime(7, 0, 1));
    f.pressSnooze();
    for (int phase = 0; phase < 4; ++phase) {
        f.rig.time.advance(200);
        auto* seconds = f.get("AutoSnoozetime");
        QVERIFY(seconds->isVisible());
        const QImage inside = f.panel().grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
            seconds->geometry().adjusted(2, 2, -2, -2));
        const Painted painted = paintedColours(inside, Qt::black);
        // The box's text is light cyan (#80FFFF, dimmed); the can is grey.
        const bool cyan = painted.ink.red() < painted.ink.green() - 40 && painted.ink.red() < painted.ink.blue() - 40;
        QVERIFY2(cyan && painted.worstOff <= 24 && contrast(painted.ink, Qt::black) >= 3.0,
                 qPrintable(QStringLiteral("phase %1: ink %2, a pixel %3 off")
                                .arg(phase)
                                .arg(painted.ink.name())
                                .arg(painted.worstOff)));
    }
}

void TestColours::exitShowsWhole_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("clockOnly");
    for (int layout : kAllLayouts) {
        QTest::addRow("%d, cover", layout) << layout << false;
        QTest::addRow("%d, clock only", layout) << layout << true;
    }
}

// The "EXIT" texts show whole (as much of them as lies on the screen) over
// the cover and the clock-only mask: wherever a text paints, the window's
// picture is the text's own.
void TestColours::exitShowsWhole()
{
    QFETCH(int, layout);
    QFETCH(bool, clockOnly);
    AlarmFixture f(layout);
    f.onClock("Picture44")->setVisible(clockOnly);
    const QImage window = f.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const char* name : {f.window->layout().exitTopName, f.window->layout().exitBottomName}) {
        QWidget* exit = f.onClock(QString::fromLatin1(name));
        const QWidget* stage = exit->parentWidget();
        const QRect place(exit->mapTo(f.window.data(), QPoint(0, 0)), exit->size());
        const QRect shown = place & QRect(stage->mapTo(f.window.data(), QPoint(0, 0)), stage->size());
        if (shown.isEmpty())
            continue;
        // The text as it paints itself on the black window.
        QImage own(exit->size(), QImage::Format_RGB32);
        own.fill(Qt::black);
        QPainter painter(&own);
        painter.drawPixmap(0, 0, exit->grab());
        painter.end();
        int ink = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const QRgb text = own.pixel(QPoint(x, y) - place.topLeft());
                if (qRed(text) == 0)
                    continue;
                ++ink;
                QVERIFY2(window.pixel(x, y) == text,
                         qPrintable(QStringLiteral("%1 hidden at %2,%3").arg(name).arg(x).arg(y)));
            }
        }
        QVERIFY(ink > 0);
    }
}

TOCSINET_TEST_MAIN(TestColours)
#include "test_colours.moc"
