/*
 * Finds the ring's and the snooze's pictures and blink timers on the panel by name, once, in the
 * constructor, and switches them between the two states. showRinging starts the wake blinkers and
 * hides every snooze picture. showSnoozing does the reverse and restarts the snooze animation from
 * its first phase. The layout is held by reference, so it must outlive this object.
 */
#include "alarm/ring_pictures.h"

#include "alarm/layouts.h"
#include "alarm/names.h"
#include "platform/timer.h"
#include "ui/form.h"

namespace tocsinet {

namespace names = panel_names;

namespace {

// The controls of these names (the small cans' with the layout's suffix).
template <class T, std::size_t N>
std::array<T*, N> found(const Form& panel, const AlarmLayout& layout, const std::array<const char*, N>& names)
{
    std::array<T*, N> controls{};
    // Every name goes through withCanSuffix before the lookup, so one template serves every group
    // of pictures and timers.
    for (std::size_t i = 0; i < N; ++i)
        controls[i] = panel.require<T>(withCanSuffix(layout, names[i]));
    return controls;
}

} // namespace

RingPictures::RingPictures(Form& panel, const AlarmLayout& layout)
    : QObject(&panel), m_layout(layout), m_sleepIcons(found<QWidget>(panel, layout, names::kSleepIcons)),
      m_sleepyFaces(found<QWidget>(panel, layout, names::kSleepyFaces)),
      m_cans(found<QWidget>(panel, layout, names::kCans)),
      m_smallCans(found<QWidget>(panel, layout, names::kSmallCans)),
      m_clocks(found<QWidget>(panel, layout, names::kClocks)), m_awakeFace(panel.require(names::kAwakeFace)),
      m_awakeFace2(panel.require(names::kAwakeFace2)), m_recycle(panel.require(layout.recycleName)),
      m_wakeBlink(found<Timer>(panel, layout, names::kWakeBlink)),
      m_snoozeBlink(found<Timer>(panel, layout, names::kSnoozeBlink))
{
}

void RingPictures::showRinging(bool wakePictures)
{
    runAll(m_wakeBlink, true);
    runAll(m_snoozeBlink, false);
    showAll(m_sleepIcons, false);
    showAll(m_sleepyFaces, false);
    showAll(m_cans, false);
    showAll(m_smallCans, false);
    if (wakePictures)
        m_awakeFace->show();
    showAll(m_clocks, wakePictures);
    m_recycle->hide();
}

void RingPictures::showSnoozing(bool recycle)
{
    m_sleepIcons[3]->show();
    m_sleepyFaces[0]->show();
    // The animation's first phase, and in the narrow panels its second.
    m_snoozeBlink[0]->start();
    // Phase two runs only where snoozeStartsTwoPhases is set. Phases three and four are stopped,
    // so an earlier snooze's animation cannot resume partway through.
    m_snoozeBlink[1]->setEnabled(m_layout.behaviour.snoozeStartsTwoPhases);
    m_snoozeBlink[2]->stop();
    m_snoozeBlink[3]->stop();
    runAll(m_wakeBlink, false);
    m_awakeFace->hide();
    m_awakeFace2->hide();
    showAll(m_clocks, false);
    for (int can = 0; can < 4; ++can) {
        m_cans[can]->show();
        m_smallCans[can]->show();
    }
    if (recycle)
        m_recycle->show();
}

void RingPictures::hideRecycle()
{
    m_recycle->hide();
}

} // namespace tocsinet
