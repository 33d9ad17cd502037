#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QVarLengthArray>
#include <QWidget>

#include <memory>

namespace tocsinet {

class LedFace;
class X11Fill;

// One bar or colon dot of the LED display, found by its control name like
// any control (`Seg3(6)`, `Shape1(0)`): its place (as a control's geometry,
// in the face's parent), its colour, and whether it is lit. A dark bar shows
// the window's black.
class LedSegment : public QObject {
    Q_OBJECT
public:
    enum class Form { Bar, Dot };

    QRect geometry() const { return m_rect; }
    Form form() const { return m_form; }
    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QColor fillColour() const { return m_fill; }
    void setFillColour(const QColor& colour);
    LedFace* face() const;

private:
    friend class LedFace;
    LedSegment(LedFace* face, const QRect& rect, Form form);

    QRect m_rect;
    Form m_form;
    bool m_lit = true;
    QColor m_fill;
    bool m_onServerOnly = false; // drawn on the X server, not yet in the backing store
};

// The digits and colon dots of the clock, painted by one widget that lies
// where they do. A change of segments, made in one
// handler, repaints once after it, and only the segments that changed.
//
// On X11 a changed bar that nothing lies over is drawn as a fill-rectangle
// request of its own, past Qt's painting and its backing store: the second's
// change costs a few small requests. The bars so drawn are painted into the
// backing store when the window is exposed, before Qt copies the store to
// the screen, so an exposure always shows the current time.
class LedFace : public QWidget {
    Q_OBJECT
public:
    explicit LedFace(QWidget* parent);
    ~LedFace() override;

    // A new segment, lit, its place given in the face's parent.
    LedSegment* addSegment(const QString& name, const QRect& rect, LedSegment::Form form);

    // Changes made while a batch is open are shown when it closes; others
    // once the event loop is back (a queued call, which wakes it).
    class Batch {
    public:
        explicit Batch(LedFace& face) : m_face(face) { ++m_face.m_batches; }
        ~Batch()
        {
            if (--m_face.m_batches == 0)
                m_face.repaintChanged();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LedFace& m_face;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class LedSegment;
    void changed(LedSegment* segment);
    void repaintChanged();
    using Places = QVarLengthArray<QRect, 8>;
    Places coveredBySiblings() const;
    static bool isCovered(const Places& covered, const QRect& place);
    static bool cutEnd(QRect& bar, const QRect& overlap);
    void storeDrawnBars();
    void paintSegments(QPainter& painter, const QRegion& area) const;
    void paintSegment(QPainter& painter, const LedSegment& segment) const;

    QList<LedSegment*> m_segments;
    QList<LedSegment*> m_changed;
    int m_batches = 0;
    std::unique_ptr<X11Fill> m_x11;
    QPointer<QWindow> m_watched;
};

} // namespace tocsinet
