#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace tocsinet {

struct AlarmLayout;
class Form;
class TextArea;
class Timer;

// The alarm-time box (`Text2`) with its blinker (`Timer9`, `Timer10`) and the
// hands pointing at it (`Lefthand1`, `Lefthand2`, and `Handlefttop1`,
// `Handlefttop2` where the layout has them): a click empties it for a new
// time, a key types into it. Whoever wants the box's blinker started or
// stopped asks here.
class TimeEntry : public QObject {
    Q_OBJECT
public:
    TimeEntry(Form& panel, const AlarmLayout& layout);

    // The text exactly as typed, a line break counting as CR LF.
    QString typed() const;
    // A text Set Alarm cannot take: the user is told, and types again.
    void refuse();

    TextArea* box() const { return m_box; }
    // The blinker calls the user to the box: from dark grey, or (`run`) both
    // its timers enabled as they stand, an enabled one keeping its rhythm.
    void startBlinking();
    void runBlinker(bool run);
    void stopBlinking() { runBlinker(false); }
    // The hands beside the box go; those above it (where the layout has
    // them) go on their own.
    void hideHands();
    void hideTopHands();

    // The box's looks as the rest of the panel moves on. A sound chosen: the
    // box takes a time, `prompt` in it, blinking from dark grey on black.
    void awaitTime(const QString& prompt);
    // Set Alarm armed it: the box holds still on black.
    void holdStill();
    // A click emptied the snooze minutes: the box waits, empty and still,
    // for a key there; the key gives it the keyboard.
    void awaitMinutes();
    void takeKeys();
    // Back to the choice of a sound: the box waits, with its prompt, in the
    // choosing look (`plain`: white at the small start size) or as it
    // stands.
    void awaitSound(bool plain);

signals:
    // A click emptied the box; a key was typed into it.
    void boxClicked();
    void keyTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clickBox();
    void keyInBox();

    Form& m_panel;
    const AlarmLayout& m_layout;
    TextArea* m_box;
    std::array<Timer*, 2> m_blink;
    std::array<QWidget*, 2> m_hands;
    std::array<QWidget*, 2> m_topHands{}; // where the layout has them
};

} // namespace tocsinet
