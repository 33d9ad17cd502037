#pragma once

#include "ui/fitted.h"

#include <QWidget>

namespace tocsinet {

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

} // namespace tocsinet
