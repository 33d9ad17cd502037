/*
 * Builds and holds the windows of one run: the welcome window, one clock window per layout width
 * kept in a map, and the About window pointer handed to each panel. The welcome window gets
 * openClock as its way to open clocks; each clock window gets a maker that builds its alarm panel,
 * ties it to the clock and hands it to the night watch. The night watch's wakeUnavailable becomes
 * an information dialog here.
 */
#include "app/program.h"

#include "about/about_window.h"
#include "alarm/alarm_panel.h"
#include "clock/clock_window.h"
#include "startup/welcome_window.h"

namespace tocsinet {

Program::Program(Platform& platform) : m_platform(platform)
{
    QObject::connect(&m_night, &NightWatch::wakeUnavailable, &m_night, [this](WakeSupport why) {
        // The dialog shows only when the platform has a wake service and its tellOnce agrees for
        // this reason.
        if (m_platform.wake && m_platform.wake->tellOnce(why))
            m_platform.dialogs.show(nullptr, QStringLiteral("Tocsinet"), wakeAdvice(why), DialogIcon::Information,
                                    DialogButtons::Ok);
    });
}

Program::~Program()
{
    // A clock window takes its panel with it.
    for (auto& [width, clock] : m_clocks)
        delete clock;
    delete m_welcome;
    delete m_about;
}

WelcomeWindow* Program::start()
{
    if (!m_welcome)
        m_welcome = new WelcomeWindow(m_platform, [this](int width) { return openClock(width); });
    m_welcome->show();
    return m_welcome;
}

ClockWindow* Program::openClock(int layoutWidth)
{
    const ClockLayout* layout = clockLayout(layoutWidth);
    // An unknown width returns before any map entry is made.
    if (!layout)
        return nullptr;
    // A new width gets an empty entry here; a closed clock window deletes itself on close, leaving
    // its pointer null, so the next call makes a fresh one.
    QPointer<ClockWindow>& window = m_clocks[layoutWidth];
    if (!window) {
        window = new ClockWindow(m_platform, *layout, m_welcome.data(), [this](ClockWindow& clock) -> Form* {
            auto* panel = new AlarmPanel(m_platform, *alarmLayout(clock.layout().width), clock, m_about);
            clock.follow(panel->alarm());
            QObject::connect(&clock, &ClockWindow::brightnessChosen, panel, &AlarmPanel::showInBrightness);
            m_night.follow(*panel, clock);
            return panel;
        });
        m_night.follow(*window);
    }
    window->showOnWholeScreen();
    return window;
}

WelcomeWindow* Program::welcome() const
{
    return m_welcome;
}

AboutWindow* Program::aboutWindow() const
{
    return m_about;
}

ClockWindow* Program::clockWindow(int layoutWidth) const
{
    const auto it = m_clocks.find(layoutWidth);
    // Uses find rather than the map's operator[] so that a lookup adds no entry.
    return it == m_clocks.end() ? nullptr : it->second.data();
}

} // namespace tocsinet
