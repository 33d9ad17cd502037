#pragma once

#include <QObject>
#include <QString>

namespace tocsinet {

struct AlarmLayout;
class Form;
class TextArea;
class Timer;

// The alarm-time box (`Text2`) with its blinker and the hands pointing at
// it: a click empties it for a new time, a key types into it.
class TimeEntry : public QObject {
    Q_OBJECT
public:
    TimeEntry(Form& panel, const AlarmLayout& layout);

    // The text exactly as typed, a line break counting as CR LF.
    QString typed() const;
    // A text Set Alarm cannot take: the user is told, and types again.
    void refuse();

signals:
    // A click emptied the box; a key was typed into it.
    void boxClicked();
    void keyTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clickBox();
    void keyInBox();
    void stopBlinking();

    Form& m_panel;
    const AlarmLayout& m_layout;
    TextArea* m_box;   // Text2
    Timer* m_blinkA;   // Timer9, Timer10
    Timer* m_blinkB;
    QWidget* m_handA;  // Lefthand1, Lefthand2
    QWidget* m_handB;
    QWidget* m_topHandA = nullptr; // Handlefttop1, Handlefttop2, where the layout has them
    QWidget* m_topHandB = nullptr;
};

} // namespace tocsinet
