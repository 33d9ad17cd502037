#include "ui/controls.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>

#include <utility>

namespace tocsinet {
namespace {

// One renderer per picture, shared by every box that shows it.
QSvgRenderer* rendererFor(const QString& resource)
{
    static QHash<QString, QSvgRenderer*> cache;
    auto it = cache.find(resource);
    if (it == cache.end())
        it = cache.insert(resource, new QSvgRenderer(resource));
    return it.value();
}

// Timers set the same colours again and again (the power readout is hidden
// every 4 seconds): an unchanged palette costs no repaint.
void setPaletteIfChanged(QWidget* widget, const QPalette& palette)
{
    if (!(palette == widget->palette()))
        widget->setPalette(palette);
}

void applyColours(QWidget* widget, QPalette::ColorRole foreRole, QPalette::ColorRole backRole, const QColor& fore,
                  const QColor& back)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, foreRole, fore);
        palette.setColor(group, backRole, back.isValid() ? back : QColor(Qt::transparent));
    }
    palette.setColor(QPalette::Disabled, backRole, back.isValid() ? back : QColor(Qt::transparent));
    palette.setColor(QPalette::Disabled, foreRole, QColor(0x80, 0x80, 0x80));
    setPaletteIfChanged(widget, palette);
    widget->setAutoFillBackground(back.isValid());
}

// Text boxes: their text on their background; a disabled box keeps its
// background and dims its text.
void applyTextColours(QWidget* widget, const QColor& fore, const QColor& back)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, fore);
        palette.setColor(group, QPalette::Base, back);
        palette.setColor(group, QPalette::Window, back);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, fore.darker(160));
    setPaletteIfChanged(widget, palette);
}

} // namespace

Shape::Shape(QWidget* parent, Outline outline) : QWidget(parent), m_outline(outline)
{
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
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_outline == Outline::Rectangle && !outlined && m_fill.isValid() && m_fill.alpha() == 255);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool outlined = m_border.isValid() && m_borderWidth > 0;
    const qreal inset = outlined ? m_borderWidth / 2.0 : 0.0;
    QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_outline == Outline::Circle) {
        const qreal side = qMin(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    if (m_outline == Outline::Rectangle && !outlined) {
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        return;
    }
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
    m_picture = resource;
    m_renderer = resource.isEmpty() ? nullptr : rendererFor(resource);
    update();
}

void Box::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_back.isValid())
        painter.fillRect(rect(), m_back);
    if (m_renderer && m_renderer->isValid())
        m_renderer->render(&painter, QRectF(rect()));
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
    emit gotFocus();
}

Label::Label(QWidget* parent) : QLabel(parent) {}

void Label::setColours(const QColor& fore, const QColor& back)
{
    applyColours(this, QPalette::WindowText, QPalette::Window, fore, back);
}

QColor Label::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

QColor Label::backColour() const
{
    return autoFillBackground() ? palette().color(QPalette::Active, QPalette::Window) : QColor();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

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
    emit gotFocus();
}

TextArea::TextArea(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
}

void TextArea::setText(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (lines == toPlainText())
        return;
    setPlainText(lines);
    setTextAlignment(m_alignment);
}

void TextArea::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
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

void TextArea::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    emit gotFocus();
}

Button::Button(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Button::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void Button::setFaceColour(const QColor& colour)
{
    if (colour == m_face)
        return;
    m_face = colour;
    update();
}

QColor Button::textColour() const
{
    return m_face.lightness() < 110 ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::black);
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
        const QColor topLeft = m_down ? dark : light, bottomRight = m_down ? light : dark;
        painter.setPen(topLeft);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    }
    QRect textArea = area.adjusted(3, 2, -3, -2);
    if (m_down)
        textArea.translate(1, 1);
    painter.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (isEnabled()) {
        painter.setPen(textColour());
        painter.drawText(textArea, flags, m_text);
    } else {
        painter.setPen(m_face.lighter(170));
        painter.drawText(textArea.translated(1, 1), flags, m_text);
        painter.setPen(m_face.darker(200));
        painter.drawText(textArea, flags, m_text);
    }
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
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    update();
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
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_down = true;
        update();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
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
    m_down = false;
    QWidget::focusOutEvent(event);
    update();
}

void Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

void CheckBox::setColours(const QColor& fore, const QColor& back)
{
    applyColours(this, QPalette::WindowText, QPalette::Window, fore, back);
}

QColor CheckBox::foreColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace tocsinet
