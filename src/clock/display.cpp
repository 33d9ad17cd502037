#include "clock/clock_window.h"
#include "clock/seven_segment.h"
#include "ui/text_formats.h"

namespace tocsinet {

// Ten times a second: the time text, the leading-zero mask and the bars. Only
// which bars are lit changes here; colours belong to brightness and flashing.
void ClockWindow::showTime()
{
    const QTime now = platform().clock.now().time();
    const DisplayFrame frame = displayFrameFor(ledTimeText(now));
    speakTime(now);
    const LedFace::Batch batch(*m_face);
    m_timeText->setText(frame.caption);
    m_tensMask->setVisible(frame.maskTensOfHours);
    for (std::size_t seg = 0; seg < m_bars.size(); ++seg) {
        const int mask = frame.masks[seg];
        if (mask < 0)
            continue;
        for (std::size_t bar = 0; bar < 7; ++bar) {
            if (LedSegment* segment = m_bars[seg][bar])
                segment->setLit(mask & (1 << bar));
        }
    }
}

} // namespace tocsinet
