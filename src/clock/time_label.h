#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tocsinet {

// The clock's time text `Label1`: the whole time, "hh:mm:ss AM", centred in
// black, in a label that lies almost entirely beyond the window's left edge,
// so that only its right end, the AM/PM marker, is seen. A new text repaints
// only the characters that changed, and only where they can be seen: the
// seconds change every second out of sight, and nothing is painted.
class TimeLabel : public QWidget {
    Q_OBJECT
public:
    explicit TimeLabel(QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor foreColour() const { return m_fore; }
    void setForeColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect changedArea(const QString& before, const QString& after);
    void layOut();

    QString m_text;
    QColor m_fore{Qt::white};
    // Where each character of the text is drawn, from its left to its right
    // ink edge, as long as the text keeps its layout: its length, and its
    // characters other than digits, the font's digits being of one width.
    QList<QPair<int, int>> m_ink;
    QString m_layoutKey; // the text with every digit as '0'; empty: not laid out
    bool m_equalDigits = false;
};

} // namespace tocsinet
