#pragma once

#include <QObject>

#include <array>

class QWidget;

namespace tocsinet {

struct AlarmLayout;
class Form;
class Timer;

// The pictures of a ring and of a snooze, and their two animations: while
// the alarm rings, the awake faces and the small ringing clocks blink
// (`Timer3`, `Timer4`); while it snoozes, the sleeping icons, faces and trash
// cans go round in four phases (`Timer7`, `Timer8`, `Timer13`, `Timer14`).
// The recycle picture fills the automatic-snooze frame of a snooze without
// automatic snooze.
class RingPictures : public QObject {
    Q_OBJECT
public:
    RingPictures(Form& panel, const AlarmLayout& layout);

    // The ring's animation runs and the snooze's pictures go; the awake face
    // and the clocks show with `wakePictures`.
    void showRinging(bool wakePictures);
    // The snooze's animation from its first phase, and the recycle picture
    // with `recycle`.
    void showSnoozing(bool recycle);
    void hideRecycle();

private:
    const AlarmLayout& m_layout;
    std::array<QWidget*, 4> m_sleepIcons;
    std::array<QWidget*, 4> m_sleepyFaces;
    std::array<QWidget*, 4> m_cans;
    std::array<QWidget*, 4> m_smallCans;
    std::array<QWidget*, 3> m_clocks;
    QWidget* m_awakeFace;
    QWidget* m_awakeFace2;
    QWidget* m_recycle;
    std::array<Timer*, 2> m_wakeBlink;
    std::array<Timer*, 4> m_snoozeBlink;
};

} // namespace tocsinet
