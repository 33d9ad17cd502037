/*
 * Keeps the sound server's outputs (sinks), each one's per-channel volume and the default output,
 * up to date through a subscription: attach reads everything, events re-read one sink or the
 * server info or drop a removed sink, and each read that ends (eol) applies what a ring wants.
 * During a ring every ring output is raised once and its earlier state kept in m_changed; putBack
 * restores it unless the user changed it meanwhile. m_pending counts the operations still running,
 * so that shutdown can wait for the put-back. The changed and removed callbacks tell the owner.
 */
#include "media/sink_table.h"

#include "media/sound_log.h"

#include <algorithm>
#include <utility>

namespace tocsinet {
namespace {

std::string property(const pa_proplist* list, const char* key)
{
    // Empty when there is no list or no such key.
    const char* value = list ? pa_proplist_gets(list, key) : nullptr;
    return value ? std::string(value) : std::string();
}

int percent(uint32_t volume)
{
    // Rounded to the nearest percent: half of Output::kFull gives 50.
    return int((uint64_t(volume) * 100 + Output::kFull / 2) / Output::kFull);
}

} // namespace

void SinkTable::attach(pa_context* context)
{
    m_context = context;
    // The callback is set before subscribing, so no event is missed.
    pa_context_set_subscribe_callback(context, &SinkTable::onEvent, this);
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
    track(pa_context_subscribe(context, mask, nullptr, nullptr));
    readAll();
}

// The ring state (m_ringing, m_changed) is kept, so that the end of the first read after a
// reconnect raises or puts back as the ring wants.
void SinkTable::detach()
{
    if (m_context)
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    m_context = nullptr;
    m_outputs.clear();
    m_channels.clear();
    m_default.clear();
    m_pending = 0;
    // Listeners are told so they can follow the now empty list.
    tellChanged();
}

void SinkTable::readAll()
{
    // Cleared here and filled again by onSink as the list arrives.
    m_outputs.clear();
    m_channels.clear();
    track(pa_context_get_server_info(m_context, &SinkTable::onServer, this));
    // The full list ends with eol, which then applies what a ring wants.
    track(pa_context_get_sink_info_list(m_context, &SinkTable::onSink, this));
}

// A null operation is not counted. The reference is released at once; the count falls when the
// state leaves RUNNING, done or cancelled.
void SinkTable::track(pa_operation* operation)
{
    if (!operation)
        return;
    ++m_pending;
    pa_operation_set_state_callback(
        operation,
        [](pa_operation* op, void* self) {
            if (pa_operation_get_state(op) != PA_OPERATION_RUNNING)
                --static_cast<SinkTable*>(self)->m_pending;
        },
        this);
    pa_operation_unref(operation);
}

void SinkTable::onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self)
{
    auto* table = static_cast<SinkTable*>(self);
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // A server event can be a new default output, so the server info is read again.
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        table->track(pa_context_get_server_info(context, &SinkTable::onServer, self));
        return;
    }
    if (facility != PA_SUBSCRIPTION_EVENT_SINK)
        return;
    // The voices hear of a removal before the general change.
    if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
        auto& outputs = table->m_outputs;
        outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                                     [index](const Output& output) { return output.index == index; }),
                      outputs.end());
        table->m_channels.erase(index);
        if (table->removed)
            table->removed(index);
        table->tellChanged();
        return;
    }
    // A new or changed sink is read again on its own.
    table->track(pa_context_get_sink_info_by_index(context, index, &SinkTable::onSink, self));
}

void SinkTable::onSink(pa_context*, const pa_sink_info* info, int eol, void* self)
{
    auto* table = static_cast<SinkTable*>(self);
    if (info) {
        table->store(*info);
        return;
    }
    // An error (eol < 0) or nothing yet changes nothing.
    if (eol <= 0)
        return;
    // A list or one output read to its end.
    if (table->m_ringing) {
        // A copy is walked because raise() updates the stored entries.
        for (const Output& output : std::vector<Output>(table->m_outputs))
            table->raise(output);
    } else if (!table->m_changed.empty()) {
        // Changes left from a ring that ended while there was no connection are put back now.
        table->putBack();
    }
    table->tellChanged();
}

void SinkTable::onServer(pa_context*, const pa_server_info* info, void* self)
{
    auto* table = static_cast<SinkTable*>(self);
    if (!info)
        return;
    const std::string name = info->default_sink_name ? info->default_sink_name : "";
    // Only a change of default counts; a new default during a ring is raised.
    if (name == table->m_default)
        return;
    table->m_default = name;
    if (table->m_ringing) {
        if (const Output* output = table->byName(name))
            table->raise(*output);
    }
    table->tellChanged();
}

void SinkTable::store(const pa_sink_info& info)
{
    Output output;
    output.index = info.index;
    output.name = info.name ? info.name : "";
    output.formFactor = property(info.proplist, PA_PROP_DEVICE_FORM_FACTOR);
    output.bus = property(info.proplist, PA_PROP_DEVICE_BUS);
    output.muted = info.mute != 0;
    // The loudest channel stands for the output; all its channels are kept to restore its balance
    // later.
    output.volume = pa_cvolume_max(&info.volume);
    m_channels[info.index] = info.volume;
    auto found = std::find_if(m_outputs.begin(), m_outputs.end(),
                              [&](const Output& known) { return known.index == info.index; });
    if (found != m_outputs.end())
        *found = output;
    else
        m_outputs.push_back(output);
}

void SinkTable::tellChanged()
{
    if (changed)
        changed();
}

// The pointer is valid until m_outputs changes.
Output* SinkTable::byName(const std::string& name)
{
    auto found = std::find_if(m_outputs.begin(), m_outputs.end(),
                              [&](const Output& output) { return output.name == name; });
    return found == m_outputs.end() ? nullptr : &*found;
}

bool SinkTable::noteArmed()
{
    // Each output's volume at arming is kept by name for raiseFor(); the result says whether the
    // default output is quiet.
    m_atArming.clear();
    for (const Output& output : m_outputs)
        m_atArming[output.name] = output.volume;
    const Output* now = byName(m_default);
    return now && isQuiet(*now);
}

void SinkTable::raiseForRing()
{
    // A ring raises each output only once.
    if (m_ringing)
        return;
    m_ringing = true;
    for (const Output& output : std::vector<Output>(m_outputs))
        raise(output);
}

// Each output is raised once a ring: what the user sets during the ring
// stands.
void SinkTable::raise(const Output& output)
{
    // Only ring outputs, with a connection, not raised yet in this ring.
    const std::vector<std::string> ringing = ringOutputs(m_outputs, m_default);
    if (!m_context || m_changed.count(output.name)
        || std::find(ringing.begin(), ringing.end(), output.name) == ringing.end())
        return;
    const auto armed = m_atArming.find(output.name);
    const Raise raise = raiseFor(output, armed == m_atArming.end() ? std::nullopt
                                                                   : std::optional<uint32_t>(armed->second));
    Changed changed;
    changed.volumeBefore = m_channels[output.index];
    changed.mutedBefore = output.muted;
    changed.volumeSet = raise.volume.value_or(output.volume);
    changed.volumeChanged = raise.volume.has_value();
    // Recorded even when nothing changes, so the output is not raised again in this ring.
    m_changed[output.name] = changed;
    if (!raise.changes())
        return;
    Output* stored = byName(output.name);
    if (raise.unmute) {
        track(pa_context_set_sink_mute_by_index(m_context, output.index, 0, nullptr, nullptr));
        stored->muted = false;
    }
    if (raise.volume) {
        pa_cvolume louder = changed.volumeBefore;
        // Scaled so the loudest channel gets the new volume and the balance stays: 40% and 20%
        // raised to 80% give 80% and 40%.
        pa_cvolume_scale(&louder, *raise.volume);
        track(pa_context_set_sink_volume_by_index(m_context, output.index, &louder, nullptr, nullptr));
        // The local copies change at once, so putBack compares with what was set before the server
        // reports back.
        stored->volume = *raise.volume;
        m_channels[output.index] = louder;
    }
    qCInfo(lcSound).nospace() << "the output " << output.name.c_str() << " was raised for the ring"
                              << (raise.unmute ? ": unmuted" : "") << ", at " << percent(stored->volume) << "% (was "
                              << percent(output.volume) << "%)";
}

void SinkTable::putBack()
{
    // Without a connection m_changed is kept, and the end of the next read puts it back.
    m_ringing = false;
    if (!m_context)
        return;
    // Emptied at once, so each change is put back once; outputs that went are skipped.
    for (auto& [name, changed] : std::exchange(m_changed, {})) {
        const Output* now = byName(name);
        if (!now)
            continue;
        if (!stillAsSet(*now, changed.volumeSet)) {
            qCInfo(lcSound) << "the output" << name.c_str() << "was changed during the ring and is left as it is";
            continue;
        }
        // Nothing to do when the volume was untouched and the output was not muted before.
        if (!changed.volumeChanged && !changed.mutedBefore)
            continue;
        if (changed.volumeChanged)
            track(pa_context_set_sink_volume_by_index(m_context, now->index, &changed.volumeBefore,
                                                      nullptr, nullptr));
        // Only a mute the raise took away is restored; the raise never mutes.
        if (changed.mutedBefore)
            track(pa_context_set_sink_mute_by_index(m_context, now->index, 1, nullptr, nullptr));
        qCInfo(lcSound).nospace() << "the output " << name.c_str() << " was put back"
                                  << (changed.mutedBefore ? ": muted" : "") << ", at "
                                  << percent(pa_cvolume_max(&changed.volumeBefore)) << "%";
    }
}

} // namespace tocsinet
