/*
 * Declares Label: a QLabel under Fitted whose full text is QLabel's own text and whose flow
 * follows wordWrap().
 */
#pragma once

#include "ui/fitted.h"

#include <QLabel>

namespace tocsinet {

// A caption, on one line or wrapped at word boundaries.
class Label : public Fitted<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    void setText(const QString& text);
    void setColours(const QColor& fore, const QColor& back); // invalid back: transparent
    QColor foreColour() const;
    QColor backColour() const;
    // The current back colour is read back, so an invalid (transparent) one stays invalid.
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

} // namespace tocsinet
