#pragma once

#include "ui/text_fit.h"

#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <optional>

class QSvgRenderer;

namespace tocsinet {

// The form controls, as Qt widgets that keep their colours the way the forms
// set them and report the events the forms handle. Every text-bearing
// control fits its text to its place (text_fit.h) and paints its own colours:
// the toolkit's style leaves some of them out.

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

// The part every text-bearing control shares: the font the form asked for
// (the layout's font) and the text as drawn. Whenever the text, the font or
// the control's size changes, the text is fitted again: a font set with
// setFont() becomes the layout's font, and font() is the font the text is
// drawn in.
template <class Base>
class Fitted : public Base, public FitsText {
public:
    using Base::Base;

    QFont layoutFont() const override { return m_layoutFont.value_or(Base::font()); }
    void setLayoutFont(const QFont& font) override
    {
        m_layoutFont = font;
        refit();
    }
    QString shownText() const override { return m_shown.value_or(fullText()); }
    void refit() override
    {
        const FittedText fit = fitText(fullText(), layoutFont(), textArea().size(), textFlow());
        m_shown = fit.shown;
        if (fit.font != Base::font()) {
            m_applying = true;
            Base::setFont(fit.font);
            m_applying = false;
        }
        shownTextChanged();
        Base::update();
    }

protected:
    // Controls that show their text otherwise than by painting it take the
    // shown text over here.
    virtual void shownTextChanged() {}
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && !m_applying) {
            m_layoutFont = Base::font();
            refit();
        }
        Base::changeEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        refit();
    }

private:
    std::optional<QFont> m_layoutFont;
    std::optional<QString> m_shown;
    bool m_applying = false;
};

// A caption, on one line or wrapped at word boundaries.
class Label : public Fitted<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    void setText(const QString& text);
    void setColours(const QColor& fore, const QColor& back); // invalid back: transparent
    QColor foreColour() const;
    QColor backColour() const;
    void setForeColour(const QColor& colour) { setColours(colour, backColour()); }

    QString fullText() const override { return text(); }
    QRect textArea() const override;
    TextFlow textFlow() const override { return wordWrap() ? TextFlow::Wrapped : TextFlow::OneLine; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A one-line text box. Where the text has to be shortened to fit, the box
// shows the shortened text until it takes the focus. A box that its window
// cuts (placed partly beyond the window's edge) keeps its text on the part
// that shows.
class TextBox : public Fitted<QLineEdit> {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    void setColours(const QColor& fore, const QColor& back); // invalid back: transparent
    QColor foreColour() const;
    QColor backColour() const;
    void setForeColour(const QColor& colour) { setColours(colour, backColour()); }
    void setBackColour(const QColor& colour) { setColours(foreColour(), colour); }
    // A single border: a mid-grey line one pixel wide.
    void setBorder(bool border);
    bool hasBorder() const { return m_border; }

    QString fullText() const override { return text(); }
    QRect textArea() const override;
    TextFlow textFlow() const override { return TextFlow::OneLine; }
    void refit() override;
    // Its parent's size decides what of the box shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();
    void doubleClicked();
    void gotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_border = false;
};

// A text box of several lines, its text centred or left-aligned. A read-only
// one shows its text shortened where it does not fit; text() is always the
// whole text.
class TextArea : public Fitted<QTextEdit> {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent);
    // Line ends may be CR LF or LF; the box holds LF. Texts set here, and
    // clear(), are the program's: only the user's changes are edited().
    void setText(const QString& text);
    void clear() { setText(QString()); }
    QString text() const { return m_text; }
    void setTextAlignment(Qt::Alignment alignment);
    void setColours(const QColor& fore, const QColor& back); // invalid back: transparent
    QColor foreColour() const;
    QColor backColour() const;
    void setForeColour(const QColor& colour) { setColours(colour, backColour()); }
    // A single border: a mid-grey line one pixel wide.
    void setBorder(bool border);

    QString fullText() const override { return m_text; }
    QString shownText() const override;
    QRect textArea() const override;
    TextFlow textFlow() const override { return TextFlow::Document; }

signals:
    void clicked();
    // The user (a key, a paste, a screen reader) changed the text.
    void edited();

protected:
    void shownTextChanged() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void display(const QString& text);

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_showing = false;
};

// A push button with a coloured face, drawn raised or pressed, its caption
// wrapped over several lines where it is long.
class Button : public Fitted<QWidget> {
    Q_OBJECT
public:
    explicit Button(QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor faceColour() const { return m_face; }
    void setFaceColour(const QColor& colour);
    // The caption is dark or light, whichever reads better on both the face
    // and the face before it, so that a blinking button's caption holds still.
    // A disabled button's caption is dimmed.
    QColor textColour() const;
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    // Presses the button as the user would (Click follows).
    void click();

    QString fullText() const override { return m_text; }
    QRect textArea() const override;
    TextFlow textFlow() const override { return TextFlow::Wrapped; }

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
    QColor m_previousFace; // invalid until the first face is set
    bool m_flat = false;
    bool m_down = false;
};

// A check box or an option button as the forms draw it: its text and the
// box or circle in the text colour on the back colour, the mark in the text
// colour. Text margins keep the text off a part of the control that another
// control covers.
template <class Base>
class Choice : public Fitted<Base> {
public:
    using Fitted<Base>::Fitted;

    void setText(const QString& text)
    {
        Base::setText(text);
        this->refit();
    }
    void setColours(const QColor& fore, const QColor& back); // invalid back: transparent
    QColor foreColour() const;
    QColor backColour() const;
    void setTextMargins(const QMargins& margins)
    {
        m_margins = margins;
        this->refit();
    }

    QString fullText() const override { return Base::text(); }
    QRect textArea() const override;
    TextFlow textFlow() const override { return TextFlow::OneLine; }

protected:
    // Where the box or circle is drawn.
    QRect markArea() const;
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }

private:
    QMargins m_margins;
};

class CheckBox : public Choice<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);
};

// An option button: one of a group of which one is chosen.
class Option : public Choice<QRadioButton> {
    Q_OBJECT
public:
    explicit Option(QWidget* parent);
};

} // namespace tocsinet
