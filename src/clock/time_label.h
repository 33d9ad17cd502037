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

private:
    QRect changedArea(const QString& before, const QString& after) const;

    QString m_text;
    QColor m_fore{Qt::white};
};

} // namespace tocsinet
