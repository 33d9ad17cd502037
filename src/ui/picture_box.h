#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QSvgRenderer;

namespace tocsinet {

// A borderless box with a background colour and an optional picture
// (an SVG of the resources); it reports clicks. The picture is rendered once
// for the box's size and pixel ratio and drawn from that image afterwards:
// the blinking pictures of the snooze screen are shown and hidden five times
// a second.
class Box : public QWidget {
    Q_OBJECT
public:
    explicit Box(QWidget* parent);

    QColor backColour() const { return m_back; }
    void setBackColour(const QColor& colour); // invalid: transparent
    QString picture() const { return m_picture; }
    void setPicture(const QString& resource);
    // The picture as last drawn, at the box's size in device pixels (null
    // before the first paint).
    QImage renderedPicture() const { return m_rendered; }

signals:
    void clicked();
    void doubleClicked();
    void mouseMoved(); // only with mouse tracking on
    void gotFocus();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor m_back;
    QString m_picture;
    QSvgRenderer* m_renderer = nullptr;
    QImage m_rendered;
    bool m_releaseEndsDoubleClick = false;
};

} // namespace tocsinet
