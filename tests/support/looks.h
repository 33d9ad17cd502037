#pragma once

// What the user sees of a window while virtual time goes by: whether a
// control blinks or holds still. A look is sampled every 50 ms for 1.6 s,
// which is eight ticks of the 200 ms blinkers and two rounds of the
// four-phase snooze animation.

#include "ui/controls.h"
#include "virtual_time.h"

#include <QList>
#include <QStringList>

namespace tocsinet::test {

constexpr int kLookStepMs = 50;
constexpr int kLookSpanMs = 1600;
// A blinker changes a look on every tick, the snooze animation a picture
// twice in its four phases: three changes or more within the span. A
// readout of the second changes at most twice.
constexpr int kBlinkChanges = 3;

inline QString colourText(const QColor& colour)
{
    return colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("none");
}

// How one control looks: shown or hidden, where, its colours and its text.
inline QString lookOf(const QObject* control)
{
    QStringList parts;
    const auto* widget = qobject_cast<const QWidget*>(control);
    if (!widget)
        return QStringLiteral("not a widget");
    const bool shown = widget->isVisibleTo(widget->window());
    parts << (shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
    const QRect place = widget->geometry();
    parts << QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    parts << colourText(widget->palette().color(QPalette::Base))
          << colourText(widget->palette().color(QPalette::Window));
    if (const auto* button = qobject_cast<const Button*>(control))
        parts << colourText(button->faceColour()) << colourText(button->textColour()) << button->text();
    else if (const auto* shape = qobject_cast<const Shape*>(control))
        parts << colourText(shape->fillColour()) << colourText(shape->borderColour());
    else if (const auto* box = qobject_cast<const Box*>(control))
        parts << colourText(box->backColour());
    else if (const auto* label = qobject_cast<const Label*>(control))
        parts << colourText(label->foreColour()) << colourText(label->backColour()) << label->text();
    else if (const auto* line = qobject_cast<const TextBox*>(control))
        parts << colourText(line->foreColour()) << colourText(line->backColour()) << line->text();
    else if (const auto* area = qobject_cast<const TextArea*>(control))
        parts << colourText(area->foreColour()) << colourText(area->backColour()) << area->text();
    else if (const auto* check = qobject_cast<const CheckBox*>(control))
        parts << colourText(check->foreColour()) << colourText(check->backColour()) << check->text()
              << (check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    else if (const auto* option = qobject_cast<const Option*>(control))
        parts << colourText(option->foreColour()) << colourText(option->backColour()) << option->text()
              << (option->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    return parts.join(QLatin1Char(' '));
}

// What `read` gives now and after every step of virtual time over the span.
template <class Read>
auto samplesOver(VirtualTime& time, Read read, int spanMs = kLookSpanMs)
{
    QList<decltype(read())> seen{read()};
    for (int ms = kLookStepMs; ms <= spanMs; ms += kLookStepMs) {
        time.advance(kLookStepMs);
        seen << read();
    }
    return seen;
}

template <class T>
int changesIn(const QList<T>& seen)
{
    int changes = 0;
    for (qsizetype i = 1; i < seen.size(); ++i)
        changes += seen[i] != seen[i - 1] ? 1 : 0;
    return changes;
}

// Whether what `read` gives blinks: it goes back and forth over the span.
template <class Read>
bool blinks(VirtualTime& time, Read read)
{
    return changesIn(samplesOver(time, read)) >= kBlinkChanges;
}

// Whether what `read` gives stays as it is over the span.
template <class Read>
bool holdsStill(VirtualTime& time, Read read)
{
    return changesIn(samplesOver(time, read)) == 0;
}

// How often the look of each control changes over the span, in one pass.
inline QList<int> lookChanges(VirtualTime& time, const QList<const QObject*>& controls)
{
    const auto looks = [&controls] {
        QStringList all;
        for (const QObject* control : controls)
            all << lookOf(control);
        return all;
    };
    const QList<QStringList> seen = samplesOver(time, looks);
    QList<int> changes(controls.size(), 0);
    for (qsizetype i = 1; i < seen.size(); ++i) {
        for (qsizetype c = 0; c < controls.size(); ++c)
            changes[c] += seen[i][c] != seen[i - 1][c] ? 1 : 0;
    }
    return changes;
}

} // namespace tocsinet::test
