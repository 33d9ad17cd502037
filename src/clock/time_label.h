#pragma once

#include "ui/controls.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

namespace tocsinet {

// The clock's time text `Label1`: the whole time, "hh:mm:ss AM", centred and
// wrapped as a label draws it, on black, fitted to its place as every label
// is. It lies almost entirely beyond the left edge of the clock's stage, so
// that only its right end, the AM/PM marker, is seen. A new text repaints
// only the characters that changed, and only where they can be seen: the
// seconds change every second out of sight, and nothing is painted.
class TimeLabel : public Fitted<QWidget> {
    Q_OBJECT
public:
    explicit TimeLabel(QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor foreColour() const { return m_fore; }
    void setForeColour(const QColor& colour);

    QString fullText() const override { return m_text; }
    QString shownText() const override;
    QRect textArea() const override { return rect(); }
    TextFlow textFlow() const override { return TextFlow::Wrapped; }

protected:
    void paintEvent(QPaintEvent*) override;
    void shownTextChanged() override;

private:
    QString layoutKey(const QString& text) const;
    QRect changedArea(const QString& before, const QString& after) const;
    bool hiddenOnStage(const QRect& area) const;

    QString m_text;
    QColor m_fore{Qt::white};
    // While the text keeps its layout (its length, its first character and
    // its characters other than digits, the font's digits being of one
    // width), the fit holds and every character keeps its place: where each
    // is drawn, from its left to its right ink edge. Empty: not laid out.
    QString m_layoutKey;
    QList<QPair<int, int>> m_ink;
};

} // namespace tocsinet
