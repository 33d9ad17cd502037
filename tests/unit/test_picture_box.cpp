/*
 * Checks that a Box control draws its SVG picture just as a QSvgRenderer would draw it straight
 * onto the window, and that the box keeps and reuses its rendered copy. Each test builds a Scene,
 * grabs the window's pixels with shown(), and compares them with renderedStraight() or with an
 * earlier grab. The cache key of renderedPicture() tells whether the box rendered again. It stays
 * the same across hiding and showing, and changes after a resize or a new picture.
 */
#include "test_main.h"
#include "ui/controls.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

using namespace tocsinet;

namespace {

const QString kSleepy = QStringLiteral(":/pictures/sleep_icon2.svg");
const QString kTrashcan = QStringLiteral(":/pictures/trashcan1.svg");

// A window of one colour holding one picture box.
struct Scene {
    // The box is created with this window as its parent, so the grab of the window includes it.
    QWidget window;
    Box* box;

    Scene(const QColor& windowColour, const QString& picture, const QRect& place)
    {
        // The window is larger than every place used below. The largest place starts at (5, 40)
        // and is 150×110, so it reaches 155 across and 150 down.
        window.resize(200, 160);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, windowColour);
        window.setPalette(palette);
        // Without auto-fill the window would not paint its palette colour, and the grab would not
        // match the plain fill that renderedStraight starts from.
        window.setAutoFillBackground(true);
        box = new Box(&window);
        box->setPicture(picture);
        box->setGeometry(place);
        window.show();
    }
};

// What the window shows when the picture is rendered straight onto it.
QImage renderedStraight(const Scene& scene, const QColor& boxColour)
{
    // Builds the reference by drawing in layers: first the window colour, then the box colour if
    // it is valid (an invalid QColor means no fill), then the picture scaled into the box's
    // geometry.
    QImage image(scene.window.size(), QImage::Format_RGB32);
    image.fill(scene.window.palette().color(QPalette::Window));
    QPainter painter(&image);
    if (boxColour.isValid())
        painter.fillRect(scene.box->geometry(), boxColour);
    // The geometry is in window coordinates, so the picture lands where the box sits in the grab.
    QSvgRenderer(scene.box->picture()).render(&painter, QRectF(scene.box->geometry()));
    return image;
}

QImage shown(Scene& scene)
{
    // Converting to RGB32 gives the same format as renderedStraight, so both pixel comparison and
    // whole-image equality work directly.
    return scene.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of any colour channel between two pictures of one
// size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both images must be the same size, which the caller checks first. Alpha is not compared.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    void drawsThePictureAsRenderedStraight_data();
    void drawsThePictureAsRenderedStraight();
    void showingAgainDrawsTheRenderedPicture();
    void newSizeOrPictureRendersAnew();
};

void TestPictureBox::drawsThePictureAsRenderedStraight_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("windowColour");
    QTest::addColumn<QColor>("boxColour");
    QTest::addColumn<QRect>("place");
    // The picture is laid over transparency once and then over the window:
    // where an anti-aliased edge meets a coloured window the two roundings
    // to 8 bits leave a channel at most 2 levels from one drawing; on black
    // they give the same pixels.
    QTest::addColumn<int>("rounding"); // the largest difference allowed
    QTest::newRow("sleepy on black") << kSleepy << QColor(Qt::black) << QColor() << QRect(10, 10, 33, 33) << 0;
    QTest::newRow("sleepy on grey") << kSleepy << QColor(0x404040) << QColor() << QRect(17, 9, 48, 40) << 2;
    QTest::newRow("trash can on teal") << kTrashcan << QColor(0x00C0C0) << QColor() << QRect(30, 20, 61, 75) << 2;
    QTest::newRow("trash can on its box colour")
        << kTrashcan << QColor(Qt::black) << QColor(0x008000) << QRect(5, 40, 150, 110) << 2;
}

void TestPictureBox::drawsThePictureAsRenderedStraight()
{
    QFETCH(QString, picture);
    QFETCH(QColor, windowColour);
    QFETCH(QColor, boxColour);
    QFETCH(QRect, place);
    QFETCH(int, rounding);
    Scene scene(windowColour, picture, place);
    // The colour is passed even when it is invalid, matching renderedStraight, which then draws no
    // fill.
    scene.box->setBackColour(boxColour);
    const QImage image = shown(scene);
    const QImage straight = renderedStraight(scene, boxColour);
    QCOMPARE(image.size(), straight.size());
    const int largest = largestDifference(image, straight);
    // With a rounding of 0, as on black, any differing channel fails. On grey, a channel 2 levels
    // off still passes.
    QVERIFY2(largest <= rounding, qPrintable(QStringLiteral("a channel differs by %1").arg(largest)));
}

void TestPictureBox::showingAgainDrawsTheRenderedPicture()
{
    Scene scene(QColor(0x404040), kSleepy, QRect(20, 20, 40, 40));
    const QImage first = shown(scene);
    // The cache key identifies this rendered copy, so a later equal key means no fresh rendering
    // took place.
    const qint64 rendered = scene.box->renderedPicture().cacheKey();
    // The rendered copy is in device pixels: a 40×40 box at a ratio of 2 holds an 80×80 picture.
    QCOMPARE(scene.box->renderedPicture().size(), QSize(40, 40) * scene.box->devicePixelRatio());
    scene.box->hide();
    // Hiding must change the grab, or the comparison after showing again would prove nothing.
    QVERIFY(shown(scene) != first);
    scene.box->show();
    QCOMPARE(shown(scene), first);
    // An unchanged key shows the box drew its kept copy instead of rendering again.
    QCOMPARE(scene.box->renderedPicture().cacheKey(), rendered);
}

void TestPictureBox::newSizeOrPictureRendersAnew()
{
    Scene scene(QColor(Qt::black), kSleepy, QRect(20, 20, 40, 40));
    // This first grab makes the box render at 40×40, giving a key to compare against after the
    // resize.
    shown(scene);
    const qint64 atFirstSize = scene.box->renderedPicture().cacheKey();
    scene.box->resize(64, 52);
    // At the new 64×52 geometry, the grab must match a fresh straight rendering at that size.
    QCOMPARE(shown(scene), renderedStraight(scene, QColor()));
    QVERIFY(scene.box->renderedPicture().cacheKey() != atFirstSize);
    QCOMPARE(scene.box->renderedPicture().size(), QSize(64, 52) * scene.box->devicePixelRatio());

    const qint64 sleepy = scene.box->renderedPicture().cacheKey();
    scene.box->setPicture(kTrashcan);
    QCOMPARE(shown(scene), renderedStraight(scene, QColor()));
    QVERIFY(scene.box->renderedPicture().cacheKey() != sleepy);
}

TOCSINET_TEST_MAIN(TestPictureBox)
#include "test_picture_box.moc"
