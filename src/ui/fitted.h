#pragma once

#include "ui/text_fit.h"

#include <QEvent>
#include <QFont>
#include <QString>

#include <optional>

namespace tocsinet {

// The part every text-bearing control shares: the font the form asked for
// (the layout's font) and the text as drawn. Whenever the text, the font or
// the control's size changes, the text is fitted again: a font set with
// setFont() becomes the layout's font, and font() is the font the text is
// drawn in.
template <class Base>
class Fitted : public Base, public FitsText {
public:
    using Base::Base;

    QFont layoutFont() const override { return m_layoutFont.value_or(Base::font()); }
    void setLayoutFont(const QFont& font) override
    {
        m_layoutFont = font;
        refit();
    }
    QString shownText() const override { return m_shown.value_or(fullText()); }
    void refit() override
    {
        const FittedText fit = fitText(fullText(), layoutFont(), textArea().size(), textFlow());
        m_shown = fit.shown;
        if (fit.font != Base::font()) {
            m_applying = true;
            Base::setFont(fit.font);
            m_applying = false;
        }
        shownTextChanged();
        Base::update();
    }

protected:
    // Controls that show their text otherwise than by painting it take the
    // shown text over here.
    virtual void shownTextChanged() {}
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && !m_applying) {
            m_layoutFont = Base::font();
            refit();
        }
        Base::changeEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        refit();
    }

private:
    std::optional<QFont> m_layoutFont;
    std::optional<QString> m_shown;
    bool m_applying = false;
};

} // namespace tocsinet
