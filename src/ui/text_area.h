#pragma once

#include "ui/fitted.h"

#include <QTextEdit>

namespace tocsinet {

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

} // namespace tocsinet
