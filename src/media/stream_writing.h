#pragma once

#include "media/voice_stream.h"

#include <pulse/pulseaudio.h>

namespace tocsinet {

// Writes up to `bytes` of what `source` reads into `stream`, in whole frames,
// straight into the server's buffer. False when the server refused a write
// (the stream is failing; its state callback takes over).
bool writeSamples(pa_stream* stream, VoiceStream& source, size_t bytes);

// Takes `stream` off the server at once, whatever it still held, and lets
// it go; its callbacks are cleared first.
void dropStream(pa_stream* stream);

} // namespace tocsinet
