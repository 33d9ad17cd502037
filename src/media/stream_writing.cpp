/*
 * Feeds a voice's samples into a PulseAudio stream in whole frames, and takes streams down with
 * their callbacks cleared first.
 */
#include "media/stream_writing.h"

namespace tocsinet {

bool writeSamples(pa_stream* stream, VoiceStream& source, size_t bytes)
{
    const size_t frame = size_t(source.bytesPerFrame());
    while (frame > 0 && bytes >= frame) {
        void* data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data)
            return false;
        // Trimmed to whole frames: with 8-byte frames, a 1001-byte buffer carries 1000.
        size -= size % frame;
        const qint64 got = size > 0 ? source.read(static_cast<char*>(data), qint64(size)) : 0;
        if (got <= 0) {
            // Nothing was read (the sound's end): the buffer goes back unwritten, and true is
            // returned because the stream itself did not fail.
            pa_stream_cancel_write(stream);
            return true;
        }
        if (pa_stream_write(stream, data, size_t(got), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return false;
        bytes -= size_t(got);
    }
    return true;
}

void dropStream(pa_stream* stream)
{
    // Cleared before the disconnect, so no callback reaches a stream that is being let go.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

} // namespace tocsinet
