#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

class QSvgRenderer;

namespace tocsinet {

// The form controls, as Qt widgets that keep their colours the way the forms
// set them and report the events the forms handle.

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

// A borderless box with a background colour and an optional picture
// (an SVG of the resources); it reports clicks.
class Box : public QWidget {
    Q_OBJECT
public:
    explicit Box(QWidget* parent);

    QColor backColour() const { return m_back; }
    void setBackColour(const QColor& colour); // invalid: transparent
    QString picture() const { return m_picture; }
    void setPicture(const QString& resource);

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

private:
    QColor m_back;
    QString m_picture;
    QSvgRenderer* m_renderer = nullptr;
    bool m_releaseEndsDoubleClick = false;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    void setColours(const QColor& fore, const QColor& back); // invalid back: transparent
    QColor foreColour() const;
    QColor backColour() const;
    void setForeColour(const QColor& colour) { setColours(colour, backColour()); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A one-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    void setColours(const QColor& fore, const QColor& back);
    QColor foreColour() const;
    QColor backColour() const;
    void setForeColour(const QColor& colour) { setColours(colour, backColour()); }
    void setBackColour(const QColor& colour) { setColours(foreColour(), colour); }

signals:
    void clicked();
    void doubleClicked();
    void gotFocus();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// A text box of several lines, its text centred or left-aligned.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent);
    // Line ends may be CR LF or LF; the box holds LF.
    void setText(const QString& text);
    QString text() const { return toPlainText(); }
    void setTextAlignment(Qt::Alignment alignment);
    void setColours(const QColor& fore, const QColor& back);
    QColor foreColour() const;
    QColor backColour() const;
    void setForeColour(const QColor& colour) { setColours(colour, backColour()); }

signals:
    void clicked();
    void gotFocus();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// A push button with a coloured face, drawn raised or pressed, its caption
// wrapped over several lines where it is long.
class Button : public QWidget {
    Q_OBJECT
public:
    explicit Button(QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor faceColour() const { return m_face; }
    void setFaceColour(const QColor& colour);
    // The caption is dark on light faces and light on dark ones.
    QColor textColour() const;
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    // Presses the button as the user would (Click follows).
    void click();

signals:
    void clicked();
    void keyPressed(int key);
    void mouseMoved(); // only with mouse tracking on

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    QColor m_face{0xC0, 0xC0, 0xC0};
    bool m_flat = false;
    bool m_down = false;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);
    void setColours(const QColor& fore, const QColor& back);
    QColor foreColour() const;
};

} // namespace tocsinet
