/*
 * Keeps the clock's LED bars and dots as plain objects owned by one face widget, and repaints only
 * the segments that change. A segment's setLit or setFillColour reports to the face. The face
 * collects these changes until a Batch closes or a queued call runs. repaintChanged then sends
 * uncovered bars straight to X11Fill in window coordinates and hands every other change to Qt's
 * update. A bar drawn on the server keeps a flag until an Expose of the watched window copies it
 * into the backing store, or until a paint event covers it whole. Geometry and painting work in
 * the face parent's coordinates, shifted by the face's position.
 */
#include "clock/led_face.h"

#include "platform/x11_fill.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace tocsinet {

LedSegment::LedSegment(LedFace* face, const QRect& rect, Form form) : QObject(face), m_rect(rect), m_form(form) {}

LedFace* LedSegment::face() const
{
    // The cast holds because only addSegment makes segments, each with the face as its parent.
    return static_cast<LedFace*>(parent());
}

void LedSegment::setLit(bool lit)
{
    // Setting the same state again reports nothing, so a refresh every tenth of a second queues
    // only the bars that really change.
    if (lit == m_lit)
        return;
    m_lit = lit;
    face()->changed(this);
}

void LedSegment::setFillColour(const QColor& colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    face()->changed(this);
}

LedFace::LedFace(QWidget* parent) : QWidget(parent), m_x11(std::make_unique<X11Fill>(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LedFace::~LedFace() = default;

LedSegment* LedFace::addSegment(const QString& name, const QRect& rect, LedSegment::Form form)
{
    auto* segment = new LedSegment(this, rect, form);
    segment->setObjectName(name);
    m_segments.append(segment);
    // The face's geometry grows to the union of its segments so the widget lies over all of them.
    // The first segment sets it outright rather than uniting with the widget's earlier geometry.
    setGeometry(m_segments.size() == 1 ? rect : geometry().united(rect));
    return segment;
}

// Changes wait until the handler that makes them returns, so that a digit is
// never seen half set.
void LedFace::changed(LedSegment* segment)
{
    if (m_changed.contains(segment))
        return;
    // Only the first change outside a batch queues a repaint; later changes join the list. While a
    // Batch is open it repaints on close instead.
    if (m_changed.isEmpty() && m_batches == 0)
        QMetaObject::invokeMethod(this, &LedFace::repaintChanged, Qt::QueuedConnection);
    m_changed.append(segment);
}

void LedFace::repaintChanged()
{
    // A queued call can find the list already emptied by a Batch that closed first.
    if (m_changed.isEmpty())
        return;
    const bool direct = m_x11->isReady();
    // The face watches its top window's handle for Expose, and moves the filter when that handle
    // changes.
    if (QWindow* handle = window()->windowHandle(); direct && handle != m_watched) {
        if (m_watched)
            m_watched->removeEventFilter(this);
        m_watched = handle;
        handle->installEventFilter(this);
    }
    const Places covered = direct ? coveredBySiblings() : Places();
    const QRect onStage = parentWidget()->rect();
    const QColor background = parentWidget()->palette().color(QPalette::Window);
    std::vector<std::pair<QRect, QColor>> drawn; // in this order: dark bars first
    std::vector<std::pair<QRect, QColor>> lit;
    for (LedSegment* segment : std::as_const(m_changed)) {
        const QRect place = segment->geometry();
        // A bar goes to the server only if it lies wholly inside the parent and no later sibling
        // overlaps it; dots and all other cases are repainted through Qt in face coordinates. A
        // lit bar without a valid colour is filled with the background.
        if (direct && segment->form() == LedSegment::Form::Bar && onStage.contains(place) && !isCovered(covered, place)) {
            if (segment->isLit() && segment->fillColour().isValid())
                lit.emplace_back(place, segment->fillColour());
            else
                drawn.emplace_back(place, background);
            segment->m_onServerOnly = true;
        } else {
            update(place.translated(-pos()));
        }
    }
    m_changed.clear();
    // Bars overlap at their ends: a bar going dark leaves the ends of lit
    // bars lit.
    const std::size_t darkBars = drawn.size();
    // A lit bar that overlaps a bar going dark is handled in one of two ways. If the overlap is a
    // whole end of the dark bar, that end is trimmed off the dark fill. Otherwise the overlap is
    // redrawn in the lit bar's colour after the dark fills, or the bar is repainted through Qt if
    // something covers it. Trimming shrinks the dark rectangle, so later overlaps are tested
    // against what remains.
    for (const LedSegment* segment : std::as_const(m_segments)) {
        if (segment->form() != LedSegment::Form::Bar || !segment->isLit() || !segment->fillColour().isValid())
            continue;
        const QRect place = segment->geometry();
        for (std::size_t i = 0; i < darkBars; ++i) {
            const QRect overlap = drawn[i].first & place;
            if (overlap.isEmpty() || cutEnd(drawn[i].first, overlap))
                continue;
            if (isCovered(covered, place))
                update(place.translated(-pos()));
            else
                lit.emplace_back(overlap, segment->fillColour());
        }
    }
    // Dark fills trimmed to nothing are dropped. Lit fills go last so they land over dark ones,
    // and all fills are shifted from parent to window coordinates.
    std::erase_if(drawn, [](const auto& dark) { return dark.first.isEmpty(); });
    drawn.insert(drawn.end(), lit.begin(), lit.end());
    const QPoint toWindow = parentWidget()->mapTo(window(), QPoint(0, 0));
    for (auto& [rect, colour] : drawn)
        rect.translate(toWindow);
    m_x11->fill(drawn);
}

// Cuts an overlap off a bar when it is a whole end of it (across its whole
// width or height, at one edge); otherwise leaves the bar and says no.
bool LedFace::cutEnd(QRect& bar, const QRect& overlap)
{
    // Example: the bar spans x 0..9, y 0..1 and the overlap spans x 0..1, y 0..1. Top, bottom and
    // left all match, so the bar keeps x 2..9.
    if (overlap.top() == bar.top() && overlap.bottom() == bar.bottom()) {
        if (overlap.left() == bar.left()) {
            bar.setLeft(overlap.right() + 1);
            return true;
        }
        if (overlap.right() == bar.right()) {
            bar.setRight(overlap.left() - 1);
            return true;
        }
    }
    if (overlap.left() == bar.left() && overlap.right() == bar.right()) {
        if (overlap.top() == bar.top()) {
            bar.setTop(overlap.bottom() + 1);
            return true;
        }
        if (overlap.bottom() == bar.bottom()) {
            bar.setBottom(overlap.top() - 1);
            return true;
        }
    }
    return false;
}

// What the other controls above the face cover of it, in the coordinates of
// the face's parent.
LedFace::Places LedFace::coveredBySiblings() const
{
    Places covered;
    const QObjectList& siblings = parentWidget()->children();
    // Siblings after the face in the child list are stacked above it. Earlier siblings, separate
    // windows and hidden widgets are ignored.
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        QObject* sibling = siblings.at(i);
        if (!sibling->isWidgetType())
            continue;
        const auto* widget = static_cast<const QWidget*>(sibling);
        if (!widget->isWindow() && widget->isVisible() && widget->geometry().intersects(geometry()))
            covered.append(widget->geometry());
    }
    return covered;
}

bool LedFace::isCovered(const Places& covered, const QRect& place)
{
    return std::any_of(covered.begin(), covered.end(), [&place](const QRect& rect) { return rect.intersects(place); });
}

// Before Qt copies the backing store to an exposed window, the bars drawn
// only on the server are painted into it.
bool LedFace::eventFilter(QObject* watched, QEvent* event)
{
    // The drawn bars go into the store before the base filter and Qt handle the exposure.
    if (watched == m_watched && event->type() == QEvent::Expose)
        storeDrawnBars();
    return QWidget::eventFilter(watched, event);
}

void LedFace::storeDrawnBars()
{
    QRegion area;
    for (LedSegment* segment : std::as_const(m_segments)) {
        // Each flag is cleared as it is read, so a bar is stored at most once.
        if (std::exchange(segment->m_onServerOnly, false))
            area += segment->geometry();
    }
    if (area.isEmpty())
        return;
    QBackingStore* store = window()->backingStore();
    if (!store || store->size() != window()->size())
        return;
    // beginPaint takes the region in window coordinates, while the painter is translated so that
    // fills and segments use the parent's coordinates.
    const QPoint toWindow = parentWidget()->mapTo(window(), QPoint(0, 0));
    store->beginPaint(area.translated(toWindow));
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        painter.translate(toWindow);
        painter.setClipRegion(area);
        for (const QRect& rect : area)
            painter.fillRect(rect, parentWidget()->palette().color(QPalette::Window));
        paintSegments(painter, area);
    }
    store->endPaint();
}

void LedFace::paintEvent(QPaintEvent* event)
{
    // The paint region is moved to parent coordinates. A server-only bar that lies wholly inside
    // it is now painted by Qt and needs no storing at Expose.
    const QRegion area = event->region().translated(pos());
    for (LedSegment* segment : std::as_const(m_segments)) {
        if (segment->m_onServerOnly && (QRegion(segment->geometry()) - area).isEmpty())
            segment->m_onServerOnly = false;
    }
    QPainter painter(this);
    painter.translate(-pos());
    paintSegments(painter, area);
}

// The lit segments in an area, on a painter, both in the coordinates of the
// face's parent.
void LedFace::paintSegments(QPainter& painter, const QRegion& area) const
{
    for (const LedSegment* segment : std::as_const(m_segments)) {
        // Only lit segments are painted; a dark one is left unpainted.
        if (segment->isLit() && area.intersects(segment->geometry()))
            paintSegment(painter, *segment);
    }
}

// A bar fills its rectangle; a dot is the largest circle in it, smoothed.
void LedFace::paintSegment(QPainter& painter, const LedSegment& segment) const
{
    if (!segment.fillColour().isValid())
        return;
    const QRect rect = segment.geometry();
    if (segment.form() == LedSegment::Form::Bar) {
        painter.fillRect(rect, segment.fillColour());
        return;
    }
    const QRectF area(rect);
    // The dot is a circle as wide as the rectangle's shorter side and centred in it, so a 10 by 6
    // rectangle gives a circle 6 across.
    const qreal side = qMin(area.width(), area.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(segment.fillColour());
    painter.drawEllipse(QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side));
    painter.restore();
}

} // namespace tocsinet
