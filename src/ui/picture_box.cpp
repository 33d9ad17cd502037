#include "ui/picture_box.h"

#include "ui/accessible.h"

#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <utility>

namespace tocsinet {
namespace {

// One renderer per picture, shared by every box that shows it and owned by
// the application, which deletes them when it goes.
QSvgRenderer* rendererFor(const QString& resource)
{
    static QHash<QString, QPointer<QSvgRenderer>> cache;
    QPointer<QSvgRenderer>& renderer = cache[resource];
    if (!renderer)
        renderer = new QSvgRenderer(resource, QCoreApplication::instance());
    return renderer;
}

} // namespace

Box::Box(QWidget* parent) : QWidget(parent) {}

void Box::setBackColour(const QColor& colour)
{
    if (colour == m_back)
        return;
    m_back = colour;
    update();
}

void Box::setPicture(const QString& resource)
{
    if (resource == m_picture)
        return;
    m_picture = resource;
    m_renderer = resource.isEmpty() ? nullptr : rendererFor(resource);
    m_rendered = QImage();
    update();
}

// A new size or pixel ratio (the window moved to another screen) renders the
// picture anew; otherwise the image rendered before is drawn.
void Box::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_back.isValid())
        painter.fillRect(rect(), m_back);
    if (m_renderer && m_renderer->isValid()) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (m_rendered.size() != pixels || m_rendered.devicePixelRatio() != ratio) {
            m_rendered = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_rendered.setDevicePixelRatio(ratio);
            m_rendered.fill(Qt::transparent);
            QPainter picture(&m_rendered);
            m_renderer->render(&picture, QRectF(rect()));
        }
        painter.drawImage(QPointF(0, 0), m_rendered);
    }
    if (showsKeyboardFocus(this))
        drawFocusRing(painter, rect());
}

// A double click gives Click, DblClick: the release that ends it is no
// second Click.
void Box::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Box::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_releaseEndsDoubleClick = true;
    emit doubleClicked();
}

void Box::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void Box::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    emit gotFocus();
}

void Box::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace tocsinet
