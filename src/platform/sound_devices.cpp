/*
 * Counts PulseAudio sinks by running a private mainloop by hand. It connects without autospawn,
 * waits for the context to become ready, asks once for the sink list, then iterates until onSink
 * marks the question answered or failed. Every failure, including the deadline passing, returns 0.
 * The deleters release operation, context and loop in that order, the reverse of their
 * declaration.
 */
#include "platform/sound_devices.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <memory>

namespace tocsinet {
namespace {

struct Question {
    enum class State { Waiting, Answered, Failed };
    State state = State::Waiting;
    int sinks = 0;
};

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextUnref {
    void operator()(pa_context* context) const
    {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct OperationUnref {
    void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
};

// Called once per sink with eol 0, then once with eol 1 at the end, or with a negative eol on
// error; only those last two end the wait.
void onSink(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto* question = static_cast<Question*>(data);
    if (eol < 0)
        question->state = Question::State::Failed;
    else if (eol > 0)
        question->state = Question::State::Answered;
    else if (info)
        ++question->sinks;
}

} // namespace

int countSoundOutputs(std::chrono::milliseconds limit)
{
    const std::unique_ptr<pa_mainloop, MainloopFree> loop(pa_mainloop_new());
    if (!loop)
        return 0;
    const std::unique_ptr<pa_context, ContextUnref> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Tocsinet"));
    if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return 0;

    // Example: a limit of 1000 ms puts the deadline 1,000,000 µs after now.
    const pa_usec_t deadline = pa_rtclock_now() + pa_usec_t(limit.count()) * PA_USEC_PER_MSEC;
    Question question;
    std::unique_ptr<pa_operation, OperationUnref> listing;
    while (question.state == Question::State::Waiting) {
        const pa_usec_t now = pa_rtclock_now();
        if (now >= deadline)
            return 0;
        const pa_context_state_t state = pa_context_get_state(context.get());
        if (!PA_CONTEXT_IS_GOOD(state))
            return 0;
        if (state == PA_CONTEXT_READY && !listing) {
            listing.reset(pa_context_get_sink_info_list(context.get(), &onSink, &question));
            if (!listing)
                return 0;
        }
        // The poll timeout is the whole milliseconds left plus one, so 400 µs left gives 1 ms
        // rather than a zero-timeout spin.
        if (pa_mainloop_prepare(loop.get(), int((deadline - now) / PA_USEC_PER_MSEC) + 1) < 0
            || pa_mainloop_poll(loop.get()) < 0 || pa_mainloop_dispatch(loop.get()) < 0)
            return 0;
    }
    return question.state == Question::State::Answered ? question.sinks : 0;
}

} // namespace tocsinet
