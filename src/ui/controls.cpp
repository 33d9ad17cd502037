/*
 * Implements the form controls: borderless shapes, picture boxes, labels, one-line and multi-line
 * text boxes, push buttons, and the check box and option template. The text-bearing controls keep
 * their whole text, call refit() as their text or area changes, and paint shownText() through
 * drawFittedText. Their colours are set by applyColours or applyTextColours. Boxes, labels and
 * text boxes draw the focus ring only when the keyboard moved the focus there, while buttons,
 * check boxes and options mark any focus. SVG pictures share one renderer per resource, and each
 * Box keeps its own rendered image.
 */
#include "ui/controls.h"

#include "ui/accessible.h"
#include "ui/colours.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>

#include <type_traits>

#include <utility>

namespace tocsinet {
namespace {

// One renderer per picture, shared by every box that shows it and owned by
// the application, which deletes them when it goes.
QSvgRenderer* rendererFor(const QString& resource)
{
    // A resource seen for the first time inserts a null pointer, and a QPointer turns null once
    // its renderer is deleted, so either case makes a fresh renderer.
    static QHash<QString, QPointer<QSvgRenderer>> cache;
    QPointer<QSvgRenderer>& renderer = cache[resource];
    if (!renderer)
        renderer = new QSvgRenderer(resource, QCoreApplication::instance());
    return renderer;
}

// Timers set the same colours again and again (the power readout is hidden
// every 4 seconds): an unchanged palette costs no repaint.
void setPaletteIfChanged(QWidget* widget, const QPalette& palette)
{
    if (!(palette == widget->palette()))
        widget->setPalette(palette);
}

// Labels, check boxes and options: their text on their background (none
// where the back colour is invalid); a disabled one keeps its background and
// dims its text. The window behind counts as black.
void applyColours(QWidget* widget, const QColor& fore, const QColor& back)
{
    QPalette palette = widget->palette();
    // An invalid back puts transparent in the palette and, below, turns auto-fill off.
    const QColor fill = back.isValid() ? back : QColor(Qt::transparent);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, fore);
        palette.setColor(group, QPalette::Window, fill);
    }
    // Only the disabled group's text is dimmed, against the back colour, or black where that is
    // invalid.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dimmedText(fore, back));
    setPaletteIfChanged(widget, palette);
    widget->setAutoFillBackground(back.isValid());
}

// Text boxes: their text on their background (none where the back colour is
// invalid); a disabled box keeps its background and dims its text. Window
// text is the colour of the border.
void applyTextColours(QWidget* widget, const QColor& fore, const QColor& back)
{
    QPalette palette = widget->palette();
    const QColor fill = back.isValid() ? back : QColor(Qt::transparent);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, fore);
        palette.setColor(group, QPalette::Base, fill);
        palette.setColor(group, QPalette::Window, fill);
        palette.setColor(group, QPalette::WindowText, edgeColour());
    }
    // Only the disabled group's text is dimmed; the border grey set above stays in every group.
    palette.setColor(QPalette::Disabled, QPalette::Text, dimmedText(fore, back));
    setPaletteIfChanged(widget, palette);
}

// Paints a control's text in its area: one line placed as the fit measures
// it, wrapped lines by QPainter.
void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, TextFlow flow,
                    const QString& text)
{
    // A single line is drawn with its baseline at the origin and no clip; wrapped text is laid out
    // inside the area.
    if (flow == TextFlow::OneLine)
        painter.drawText(oneLineOrigin(text, painter.fontMetrics(), area, alignment), text);
    else
        painter.drawText(area, int(alignment) | Qt::TextWordWrap, text);
}

} // namespace

Shape::Shape(QWidget* parent, Outline outline) : QWidget(parent), m_outline(outline)
{
    // Mouse events pass through a shape to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setFillColour(const QColor& colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    updateOpacity();
    update();
}

void Shape::setBorder(const QColor& colour, int width)
{
    if (colour == m_border && width == m_borderWidth)
        return;
    m_border = colour;
    m_borderWidth = width;
    updateOpacity();
    update();
}

void Shape::updateOpacity()
{
    const bool outlined = m_border.isValid() && m_borderWidth > 0;
    // Opaque painting is declared only for a borderless rectangle with a fully opaque fill, the
    // one case where paintEvent covers every pixel; any other shape must let what lies behind show
    // through.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_outline == Outline::Rectangle && !outlined && m_fill.isValid() && m_fill.alpha() == 255);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool outlined = m_border.isValid() && m_borderWidth > 0;
    // The pen is centred on the outline, so half its width comes off each side to keep the border
    // inside: a 4-pixel border insets by 2.
    const qreal inset = outlined ? m_borderWidth / 2.0 : 0.0;
    QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_outline == Outline::Circle) {
        // A circle is drawn in the largest square centred in the area.
        const qreal side = qMin(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    // A borderless rectangle is a plain fill of the whole widget, or nothing at all when the fill
    // is invalid.
    if (m_outline == Outline::Rectangle && !outlined) {
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        return;
    }
    // Antialiasing is on only for outlines other than a rectangle, so rectangle edges stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, m_outline != Outline::Rectangle);
    painter.setPen(outlined ? QPen(m_border, m_borderWidth) : Qt::NoPen);
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_outline == Outline::Rectangle)
        painter.drawRect(area);
    else
        painter.drawEllipse(area);
}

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
    // An empty resource clears the picture. The old image is dropped either way, so the next paint
    // renders afresh.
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
        // Example: a box of 100×50 at ratio 1.5 renders into a 150×75 image, and the ratio set on
        // that image draws it back at 100×50.
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (m_rendered.size() != pixels || m_rendered.devicePixelRatio() != ratio) {
            m_rendered = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_rendered.setDevicePixelRatio(ratio);
            m_rendered.fill(Qt::transparent);
            QPainter picture(&m_rendered);
            // The painter on the image scales by its ratio, so the picture is rendered into the
            // widget's logical rectangle.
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
    // std::exchange reads and clears the flag in one step, so the release after a double click is
    // skipped whatever its button.
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    // Only a left release inside the box clicks.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Box::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt follows the double click with one more release, which this flag silences.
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
    // Repaints so the focus ring can appear.
    update();
    emit gotFocus();
}

void Box::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

Label::Label(QWidget* parent) : Fitted(parent) {}

void Label::setText(const QString& text)
{
    // An unchanged text neither resets the label nor refits it.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    refit();
}

void Label::setColours(const QColor& fore, const QColor& back)
{
    applyColours(this, fore, back);
}

QRect Label::textArea() const
{
    // QLabel's margin is taken off every side of the frame's contents rectangle.
    const int inset = margin();
    return contentsRect().adjusted(inset, inset, -inset, -inset);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is drawn first, then the text in the label's current palette group, so a disabled
    // label uses the dimmed colour that applyColours stored.
    drawFrame(&painter);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    drawFittedText(painter, textArea(), alignment(), textFlow(), shownText());
    if (showsKeyboardFocus(this))
        drawFocusRing(painter, rect());
}

QColor Label::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

QColor Label::backColour() const
{
    // Without auto-fill the label has no background of its own, reported as an invalid colour,
    // just as applyColours was given.
    return autoFillBackground() ? palette().color(QPalette::Active, QPalette::Window) : QColor();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // clicked() is emitted before QLabel handles the release itself.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

TextBox::TextBox(QWidget* parent) : Fitted(parent)
{
    // The line edit's own frame is off; paintEvent draws the single border when setBorder asks for
    // it.
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, [this] { refit(); });
    // The parent's size decides how much of the box shows, so the box watches the parent's resizes
    // to refit.
    if (parent)
        parent->installEventFilter(this);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        refit();
    // Every event then goes on to Fitted's filter.
    return Fitted::eventFilter(watched, event);
}

void TextBox::setBorder(bool border)
{
    m_border = border;
    refit();
}

// The line the box writes on: inside its border and the part its window
// cuts off, less a pixel at either end.
QRect TextBox::textArea() const
{
    return rect().marginsRemoved(textMargins()).adjusted(1, 0, -1, 0);
}

void TextBox::refit()
{
    const int edge = m_border ? 1 : 0;
    QMargins margins(edge, edge, edge, edge);
    if (const QWidget* parent = parentWidget()) {
        // The part of the box inside its parent, in the box's coordinates; each side cut off adds
        // to that side's margin. Example: a 50-wide box at x = 80 in a 100-wide parent shows x 0
        // to 19, so its right margin grows by 30.
        const QRect shown = rect() & parent->rect().translated(-pos());
        // A box lying wholly outside its parent keeps only the border margin.
        if (!shown.isEmpty())
            margins += QMargins(shown.left(), shown.top(), width() - 1 - shown.right(), height() - 1 - shown.bottom());
    }
    // The margins are set only when they differ, so a refit that changes nothing leaves them
    // alone.
    if (margins != textMargins())
        setTextMargins(margins);
    Fitted::refit();
}

// While it has the focus the line edit draws itself, cursor and all;
// otherwise the box draws its fitted text.
void TextBox::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
    } else {
        QPainter painter(this);
        // Base holds the fill that applyTextColours sets.
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Text));
        drawFittedText(painter, textArea(), alignment(), TextFlow::OneLine, shownText());
    }
    // A second painter draws the border and the ring over whichever text was painted.
    if (m_border || showsKeyboardFocus(this)) {
        QPainter painter(this);
        painter.setPen(edgeColour());
        if (m_border)
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (showsKeyboardFocus(this))
            drawFocusRing(painter, rect());
    }
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Repaints so the fitted text replaces the line edit's own drawing.
    update();
}

void TextBox::setColours(const QColor& fore, const QColor& back)
{
    applyTextColours(this, fore, back);
}

QColor TextBox::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TextBox::backColour() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Any left release clicks, inside the box or not, after the line edit has handled it; unlike
    // Box, the release that ends a double click clicks too.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    update();
    emit gotFocus();
}

TextArea::TextArea(QWidget* parent) : Fitted(parent)
{
    // Only plain text is taken, and with both scroll bars off the box never scrolls.
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A word too long for a line stands out rather than breaking, so that
    // the fit sees it.
    setWordWrapMode(QTextOption::WordWrap);
    // A one-pixel document margin, which textArea takes off again.
    document()->setDocumentMargin(1);
    // What the user types is the text.
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Skipped while display() writes the text, and when the text equals what is held, so only
        // changes made by the user reach edited().
        if (m_showing || toPlainText() == m_text)
            return;
        m_text = toPlainText();
        refit();
        emit edited();
    });
}

void TextArea::setText(const QString& text)
{
    QString lines = text;
    // CRLF pairs become single line feeds, so the text compares equal to what the edit holds.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Both must match to skip, because in a read-only box display() writes shownText(), which can
    // differ from m_text.
    if (lines == m_text && lines == toPlainText())
        return;
    m_text = lines;
    display(lines);
    refit();
}

// A text being edited is shown whole.
QString TextArea::shownText() const
{
    return isReadOnly() ? Fitted::shownText() : toPlainText();
}

void TextArea::shownTextChanged()
{
    // An editable box already holds its whole text, so only a read-only one rewrites what it
    // shows.
    if (isReadOnly())
        display(Fitted::shownText());
}

void TextArea::display(const QString& text)
{
    if (text == toPlainText())
        return;
    // m_showing tells the textChanged handler that this change is not the user's edit.
    m_showing = true;
    setPlainText(text);
    // setPlainText replaces the blocks and their formats, so the alignment is applied again.
    setTextAlignment(m_alignment);
    m_showing = false;
}

// Inside the border and the document's margin.
QRect TextArea::textArea() const
{
    const int margin = int(document()->documentMargin());
    // The viewport lies inside the frame, so the border is already left out.
    return viewport()->geometry().adjusted(margin, margin, -margin, -margin);
}

void TextArea::setBorder(bool border)
{
    setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // A frame change moves the viewport, and with it textArea.
    refit();
}

void TextArea::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // The default option covers blocks made later, and merging into every current block covers
    // those already there.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void TextArea::setColours(const QColor& fore, const QColor& back)
{
    applyTextColours(this, fore, back);
}

QColor TextArea::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TextArea::backColour() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TextArea::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// Reached with the keyboard, an editable box has its text selected, as a
// one-line box does: what is typed replaces it.
void TextArea::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Only Tab and Backtab select the text; a click keeps the caret where it lands, and a
    // read-only box selects nothing.
    if (!isReadOnly() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        selectAll();
    // The viewport is what paints, so that is what gets updated for the ring.
    viewport()->update();
}

void TextArea::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

void TextArea::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (showsKeyboardFocus(this)) {
        // The ring is drawn on the viewport after the edit's own paint, around the viewport's
        // whole rectangle.
        QPainter painter(viewport());
        drawFocusRing(painter, viewport()->rect());
    }
}

Button::Button(QWidget* parent) : Fitted(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The face covers the whole rectangle, so no background clear is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Button::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    refit();
}

void Button::setFaceColour(const QColor& colour)
{
    // Returns only when a face has already been recorded and the colour is unchanged, so the first
    // call always records one.
    if (colour == m_face && m_previousFace.isValid())
        return;
    // On the first call both faces take the new colour; on later calls the old face becomes the
    // previous one.
    m_previousFace = m_previousFace.isValid() ? m_face : colour;
    m_face = colour;
    update();
}

QColor Button::textColour() const
{
    // Dark or light is judged on both faces, which are the same until a second face is set.
    const QColor text = readableTextOn({m_face, m_previousFace.isValid() ? m_previousFace : m_face});
    // A disabled caption moves toward the face but keeps a contrast of 3, or its own contrast
    // where that is lower.
    return isEnabled() ? text : dimmedText(text, m_face);
}

QRect Button::textArea() const
{
    return rect().adjusted(3, 2, -3, -2);
}

void Button::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void Button::click()
{
    if (isEnabled())
        emit clicked();
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_face);
    if (!m_flat) {
        const QColor light = m_face.lighter(170), dark = m_face.darker(250);
        // A pressed button swaps the bevel colours.
        const QColor topLeft = m_down ? dark : light, bottomRight = m_down ? light : dark;
        painter.setPen(topLeft);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    }
    QRect textArea = this->textArea();
    if (m_down)
        textArea.translate(1, 1);
    painter.setFont(font());
    painter.setPen(textColour());
    drawFittedText(painter, textArea, Qt::AlignCenter, TextFlow::Wrapped, shownText());
    // Any focus shows the dotted ring in the caption colour.
    if (hasFocus()) {
        QPen pen(textColour(), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(area.adjusted(3, 3, -4, -4));
    }
}

void Button::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    update();
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    // A release ends a press only if the press began on this button.
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    update();
    // Released outside the button, nothing is emitted.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    emit keyPressed(event->key());
    // Space presses the face down; its auto-repeats go on to QWidget.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_down = true;
        update();
        return;
    }
    // Enter clicks at once, on every press, repeats included.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
    // Space clicks on release, and only if its press was seen here.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_down) {
        m_down = false;
        update();
        click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Button::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void Button::focusOutEvent(QFocusEvent* event)
{
    // Leaving the button ends a press without a click.
    m_down = false;
    QWidget::focusOutEvent(event);
    update();
}

void Button::changeEvent(QEvent* event)
{
    // Repaints so the caption takes its enabled or dimmed colour.
    if (event->type() == QEvent::EnabledChange)
        update();
    Fitted::changeEvent(event);
}

template <class Base>
void Choice<Base>::setColours(const QColor& fore, const QColor& back)
{
    applyColours(this, fore, back);
}

template <class Base>
QColor Choice<Base>::foreColour() const
{
    return this->palette().color(QPalette::Active, QPalette::WindowText);
}

template <class Base>
QColor Choice<Base>::backColour() const
{
    return this->autoFillBackground() ? this->palette().color(QPalette::Active, QPalette::Window) : QColor();
}

// The box or circle is as high as the layout's font, or the control where
// that is lower, and stands at the left, centred from top to bottom.
template <class Base>
QRect Choice<Base>::markArea() const
{
    // Example: a control 10 high with a 13-pixel font gets a 10-pixel mark at the top; the side is
    // never below 1.
    const int side = qMax(1, qMin(this->height(), fontPixels(this->layoutFont())));
    return QRect(0, (this->height() - side) / 2, side, side);
}

template <class Base>
QRect Choice<Base>::textArea() const
{
    const QRect mark = markArea();
    // The gap is a third of the mark and at least 2: a 10-pixel mark leaves 3, so the text starts
    // at x = 13.
    const int gap = qMax(2, mark.width() / 3);
    return this->rect().adjusted(mark.right() + 1 + gap, 0, 0, 0).marginsRemoved(m_margins);
}

template <class Base>
void Choice<Base>::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = this->palette().color(QPalette::WindowText);
    const QRect mark = markArea();
    const bool round = std::is_same_v<Base, QRadioButton>;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen so the antialiased line stays inside the mark.
    const QRectF outline = QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5);
    if (round)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
    if (this->isChecked()) {
        // The inner area is the middle half of the mark.
        const QRectF inner = QRectF(mark).adjusted(mark.width() * 0.25, mark.height() * 0.25, -mark.width() * 0.25,
                                                   -mark.height() * 0.25);
        if (round) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(inner);
        } else {
            // The tick stroke is a seventh of the mark's width and at least 1; its points are the
            // left middle, 40% along the bottom, and the top right.
            painter.setPen(QPen(ink, qMax(1.0, mark.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF tick[] = {{inner.left(), inner.center().y()},
                                    {inner.left() + inner.width() * 0.4, inner.bottom()},
                                    {inner.right(), inner.top()}};
            painter.drawPolyline(tick, 3);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(this->font());
    painter.setPen(ink);
    const QRect text = textArea();
    drawFittedText(painter, text, Qt::AlignLeft, TextFlow::OneLine, this->shownText());
    // Any focus outlines the text area.
    if (this->hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(text.adjusted(0, 0, -1, -1));
    }
}

// The member templates are defined in this file, so these two instantiations are what other files
// link against.
template class Choice<QCheckBox>;
template class Choice<QRadioButton>;

// Buttons fill with the button colour by default: these take the window's
// roles, which setColours sets.
CheckBox::CheckBox(QWidget* parent) : Choice(parent)
{
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

Option::Option(QWidget* parent) : Choice(parent)
{
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

} // namespace tocsinet
