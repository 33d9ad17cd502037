#pragma once

#include "media/output_choice.h"

#include <pulse/pulseaudio.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tocsinet {

// The sound server's outputs as it tells them, kept current by its events,
// and what a ring does to them: the output that carries the ring is
// unmuted and brought up to its level at arming (at least kRingFloor) when
// the ring starts, and put back when the alarm ends, unless the user has
// changed it meanwhile. Every call runs with the audio thread's lock held
// (PulseOutput), on one connection of the engine.
class SinkTable {
public:
    // The connection is ready: subscribe to its outputs and read them.
    void attach(pa_context* context);
    // The connection is gone: the outputs with it. What a ring changed is
    // remembered, to be put back on the next connection.
    void detach();

    const std::vector<Output>& outputs() const { return m_outputs; }
    const std::string& defaultName() const { return m_default; }
    // Told after every change of the outputs or of the default, and of
    // each output that went (its index), before that change is told.
    std::function<void()> changed;
    std::function<void(uint32_t)> removed;

    // The alarm was armed: remembers each output's level. True when the
    // default output is muted or below the floor now (unknown: false).
    bool noteArmed();
    // A ring: raises the outputs it plays on, now and as they come.
    void raiseForRing();
    // The alarm ended: puts back what the ring changed and still stands.
    void putBack();
    // Requests sent to the server and not answered yet.
    int pending() const { return m_pending; }

private:
    struct Changed {
        pa_cvolume volumeBefore;
        bool mutedBefore = false;
        bool volumeChanged = false;
        uint32_t volumeSet = 0;
    };

    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self);
    static void onSink(pa_context* context, const pa_sink_info* info, int eol, void* self);
    static void onServer(pa_context* context, const pa_server_info* info, void* self);

    void readAll();
    void store(const pa_sink_info& info);
    void tellChanged();
    void raise(const Output& output);
    void track(pa_operation* operation);
    Output* byName(const std::string& name);

    pa_context* m_context = nullptr;
    std::vector<Output> m_outputs;
    std::map<uint32_t, pa_cvolume> m_channels;
    std::string m_default;
    std::map<std::string, uint32_t> m_atArming;
    bool m_ringing = false;
    std::map<std::string, Changed> m_changed;
    int m_pending = 0;
};

} // namespace tocsinet
