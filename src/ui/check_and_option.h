#pragma once

#include "ui/fitted.h"

#include <QCheckBox>
#include <QRadioButton>

namespace tocsinet {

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
