#pragma once

#include <chrono>

namespace tocsinet {

// How many sound outputs (sinks) the user's PulseAudio server (or PipeWire's
// PulseAudio service) has: 0 when no server answers within `limit`. A server
// is never spawned for the question.
int countSoundOutputs(std::chrono::milliseconds limit = std::chrono::milliseconds(1000));

} // namespace tocsinet
