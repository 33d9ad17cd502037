#pragma once

#include <QColor>
#include <QWidget>

namespace tocsinet {

// A filled rectangle, oval or circle with an optional outline.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Outline { Rectangle, Oval, Circle };
    Shape(QWidget* parent, Outline outline);

    QColor fillColour() const { return m_fill; }
    void setFillColour(const QColor& colour); // invalid: transparent inside
    QColor borderColour() const { return m_border; }
    void setBorder(const QColor& colour, int width); // invalid colour: no outline

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // A rectangle filled without outline paints all of itself: Qt then paints
    // nothing below it, and counts it as covering what lies below.
    void updateOpacity();

    Outline m_outline;
    QColor m_fill;
    QColor m_border;
    int m_borderWidth = 0;
};

} // namespace tocsinet
