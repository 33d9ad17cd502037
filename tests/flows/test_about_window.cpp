#include "about/about_window.h"
#include "controls.h"
#include "platform/timer.h"
#include "test_main.h"
#include "test_rig.h"

#include <QSlider>
#include <QtTest>

#include <cmath>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

constexpr int kTick = 35;

struct About {
    Rig rig;
    QPointer<AboutWindow> window;

    explicit About(QSize screen = {1024, 768})
    {
        rig.probe.screen = screen;
        window = new AboutWindow(rig.platform);
        window->show();
    }
    ~About() { delete window; }

    template <class T = QWidget>
    T* get(const char* name) const
    {
        return find<T>(window.data(), QString::fromLatin1(name));
    }
    QSlider* slider() const { return get<QSlider>("Scrollspeed"); }
    QWidget* text1() const { return get("Text1"); }
    // Text1's top in pixels for a top in twips.
    static int pixels(int twips) { return int(std::lround(twips / 15.0)); }
};

bool isDescriptionColour(QRgb pixel)
{
    // #80FFFF, or blended into the black by anti-aliasing
    return qBlue(pixel) > 96 && qGreen(pixel) > 96 && qRed(pixel) < qBlue(pixel) - 40;
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void loadTexts_data();
    void loadTexts();
    void onePassOfTheText();
    void sliderMovedByHand_data();
    void sliderMovedByHand();
    void closes_data();
    void closes();
    void openAgain();
    void textScrollsInsidePicture1();
};

void TestAboutWindow::loadTexts_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("resolution");
    QTest::newRow("1280x1024") << QSize(1280, 1024) << " 1280x 1024";
    QTest::newRow("1024x768") << QSize(1024, 768) << " 1024x 768";
}

void TestAboutWindow::loadTexts()
{
    QFETCH(QSize, screen);
    QFETCH(QString, resolution);
    About a(screen);
    QCOMPARE(a.window->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(a.window->windowTitle(), QStringLiteral("About Tocsinet"));
    QCOMPARE(a.get<TextBox>("restxt")->text(), resolution);
    QCOMPARE(a.get<Label>("lblTitle")->text(), QStringLiteral("  Tocsinet "));
    QCOMPARE(a.get<Label>("lblVersion")->text(), QStringLiteral(" Author:   Quorvane"));
    QCOMPARE(a.get<Label>("Label2")->text(), QStringLiteral("Screen Resolution :"));
    QCOMPARE(a.get<Button>("cmdOK")->text(), QStringLiteral("E X I T"));

    QCOMPARE(a.window->size(), QSize(585, 355));
    QCOMPARE(a.window->pos(), QPoint((screen.width() - 585) / 2, (screen.height() - 355) / 2));
    QVERIFY(a.window->isWindow());
    QVERIFY(!a.window->isModal());
    QVERIFY(a.window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(a.window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    const QStringList lines = a.get<TextArea>("Text1")->text().split('\n');
    QCOMPARE(lines.size(), 25); // 24 lines, the last one ended too
    QCOMPARE(lines.first(), QStringLiteral("This alarm clock was made for "));
    QCOMPARE(lines.at(5), QStringLiteral("\"Always On\".  "));
    QCOMPARE(lines.at(23), QStringLiteral("alarmclocks should have."));
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(a.text1()->parentWidget(), a.get("Picture1"));
    QVERIFY(a.get<TextArea>("Text1")->isReadOnly());

    QCOMPARE(a.slider()->maximum(), 10);
    QCOMPARE(a.slider()->minimum(), -11340);
    QCOMPARE(a.slider()->value(), 10);
    // The description scrolls from the start, a step every 35 ms.
    a.rig.time.advance(2 * kTick);
    QCOMPARE(a.slider()->value(), -10);
    QVERIFY(a.text1()->isVisible());
}

// The text appears at the top after the first tick and climbs 10 twips a
// tick; when its bottom has left the box it starts again from the top.
void TestAboutWindow::onePassOfTheText()
{
    About a;
    a.rig.time.advance(kTick - 1);
    QVERIFY(a.text1()->isHidden());
    QCOMPARE(a.slider()->value(), 10);

    for (int tick = 1; tick <= 1136; ++tick) {
        a.rig.time.advance(tick == 1 ? 1 : kTick);
        const int expected = tick < 1135 ? 10 - 10 * tick : tick == 1135 ? 10 : 0;
        QCOMPARE(a.slider()->value(), expected);
        QCOMPARE(a.text1()->y(), About::pixels(expected));
        QVERIFY(a.text1()->isVisible());
    }
    QCOMPARE(a.text1()->x(), 41); // 615 twips into Picture1
}

void TestAboutWindow::sliderMovedByHand_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("next");
    QTest::newRow("middle") << -5000 << -5010;
    QTest::newRow("top") << 10 << 0;
    QTest::newRow("last step") << -11320 << -11330;
    QTest::newRow("out of sight") << -11321 << 10;
    QTest::newRow("minimum") << -11340 << 10;
}

// Moving the slider changes its value only; the next tick goes on from there.
void TestAboutWindow::sliderMovedByHand()
{
    QFETCH(int, moved);
    QFETCH(int, next);
    About a;
    a.rig.time.advance(3 * kTick);
    const int top = a.text1()->y();
    QCOMPARE(top, About::pixels(-20));

    a.slider()->setValue(moved);
    a.rig.time.advance(kTick - 1);
    QCOMPARE(a.text1()->y(), top);
    a.rig.time.advance(1);
    QCOMPARE(a.slider()->value(), next);
    QCOMPARE(a.text1()->y(), About::pixels(next));
}

void TestAboutWindow::closes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::newRow("click E X I T") << "cmdOK" << 0;
    for (const char* target : {"frmAbout", "cmdOK", "restxt", "Text1", "Scrollspeed"}) {
        QTest::addRow("Enter on %s", target) << target << int(Qt::Key_Return);
        QTest::addRow("Esc on %s", target) << target << int(Qt::Key_Escape);
    }
    QTest::newRow("keypad Enter") << "frmAbout" << int(Qt::Key_Enter);
}

// "E X I T", Enter and Esc close the window, which stops the scrolling and
// deletes the window with its timer.
void TestAboutWindow::closes()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    About a;
    a.rig.time.advance(2 * kTick);
    QPointer<Timer> timer1 = a.get<Timer>("Timer1");
    QWidget* widget = target == "frmAbout" ? a.window.data() : a.get(target.toLatin1().constData());
    QVERIFY(widget->isVisible());

    if (key == 0)
        QTest::mouseClick(widget, Qt::LeftButton);
    else
        QTest::keyClick(widget, Qt::Key(key));

    QVERIFY(!a.window->isVisible());
    // The scrolling stopped at once.
    const int value = a.slider()->value();
    const int top = a.text1()->y();
    a.rig.time.advance(10 * kTick);
    QCOMPARE(a.slider()->value(), value);
    QCOMPARE(a.text1()->y(), top);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(a.window.isNull());
    QVERIFY(timer1.isNull());
}

// Opening the open window brings it forward and lets it scroll on (its
// Activate enables the timer again); after closing, a new one starts at the
// top.
void TestAboutWindow::openAgain()
{
    Rig rig;
    QPointer<AboutWindow> about;
    AboutWindow* first = AboutWindow::open(rig.platform, about);
    QCOMPARE(about.data(), first);
    QVERIFY(first->isVisible());
    rig.time.advance(10 * kTick);
    auto* slider = find<QSlider>(first, "Scrollspeed");
    QCOMPARE(slider->value(), -90);

    // Stopped (as closing stops it), the text stands.
    find<Timer>(first, "Timer1")->setEnabled(false);
    rig.time.advance(kTick);
    QCOMPARE(slider->value(), -90);
    QCOMPARE(AboutWindow::open(rig.platform, about), first);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(first, &activate);
    QCOMPARE(slider->value(), -90);
    rig.time.advance(kTick);
    QCOMPARE(slider->value(), -100);

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(about.isNull());
    AboutWindow* second = AboutWindow::open(rig.platform, about);
    QCOMPARE(about.data(), second);
    QCOMPARE(find<QSlider>(second, "Scrollspeed")->value(), 10);
    QVERIFY(find<QWidget>(second, "Text1")->isHidden());
    delete second;
}

// Picture1 clips the description: none of it shows in the black band between
// Picture1 and the white outline above it, while the box itself shows text.
void TestAboutWindow::textScrollsInsidePicture1()
{
    About a;
    a.rig.time.advance(40 * kTick);
    QCOMPARE(a.slider()->value(), -390);
    const QImage shot = a.window->grab().toImage();
    const QRect box = a.get("Picture1")->geometry();

    int inside = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            inside += isDescriptionColour(shot.pixel(x, y));
    }
    QVERIFY2(inside > 500, qPrintable(QString::number(inside)));

    const int outlineTop = 1005 / 15;
    for (int y = outlineTop + 1; y < box.top(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            QVERIFY2(!isDescriptionColour(shot.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    QCOMPARE(QColor(shot.pixel(1380 / 15, 150)), QColor(Qt::white)); // Shape1's left edge
}

TOCSINET_TEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
