#pragma once

#include "ui/fitted.h"

#include <QLineEdit>

namespace tocsinet {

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

} // namespace tocsinet
