/*
 * Reads each Wayland output's current mode, scale and name over a short-lived connection of its
 * own. It binds every wl_output the registry lists and collects its events into a list node, then
 * copies the results after two round trips. measureScreen then turns Qt's reported size and ratio
 * into device-independent size and device pixels, using the entry that outputNamed picks.
 */
#include "platform/wayland_outputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>

namespace tocsinet {
namespace {

// What one bound output has said so far; kept at a fixed address (a
// std::list node) while the compositor's events arrive for it.
struct Bound {
    WaylandOutput said;
    wl_output* proxy = nullptr;
};

using Reading = std::list<Bound>;

WaylandOutput& outputOf(void* data)
{
    return static_cast<Bound*>(data)->said;
}

void onGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}

void onMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        outputOf(data).mode = QSize(width, height);
}

void onDone(void*, wl_output*) {}

void onScale(void* data, wl_output*, int32_t factor)
{
    outputOf(data).scale = factor;
}

void onName(void* data, wl_output*, const char* name)
{
    outputOf(data).name = QString::fromUtf8(name);
}

void onDescription(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {onGeometry, onMode, onDone, onScale, onName, onDescription};

void onGlobal(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, wl_output_interface.name) != 0)
        return;
    // emplace_back on a std::list leaves earlier nodes in place, so each listener's data pointer
    // stays valid.
    Bound& bound = static_cast<Reading*>(data)->emplace_back();
    // Asking no higher than the version that brings the name event keeps the compositor from
    // sending events this listener table has no slot for.
    const uint32_t asked = std::min<uint32_t>(version, WL_OUTPUT_NAME_SINCE_VERSION);
    bound.proxy = static_cast<wl_output*>(wl_registry_bind(registry, id, &wl_output_interface, asked));
    wl_output_add_listener(bound.proxy, &kOutputListener, &bound);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

QSize portraitLike(QSize size, QSize like)
{
    // Example: mode 1920x1080 against Qt's portrait 1080x1920 is turned into 1080x1920.
    return (size.width() > size.height()) == (like.width() > like.height()) ? size : size.transposed();
}

} // namespace

QList<WaylandOutput> readWaylandOutputs()
{
    std::unique_ptr<wl_display, void (*)(wl_display*)> display(wl_display_connect(nullptr), wl_display_disconnect);
    if (!display)
        return {};
    Reading reading;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &reading);
    // The first round brings the globals, the second what each output says.
    const bool answered = wl_display_roundtrip(display.get()) >= 0 && wl_display_roundtrip(display.get()) >= 0;
    QList<WaylandOutput> outputs;
    // After a failed round trip nothing is returned, but every bound proxy is still destroyed.
    for (const Bound& bound : reading) {
        if (answered)
            outputs.append(bound.said);
        wl_output_destroy(bound.proxy);
    }
    wl_registry_destroy(registry);
    return outputs;
}

ScreenMeasure measureScreen(QSize qtSize, qreal qtRatio, const WaylandOutput* output)
{
    // Without a usable output, device pixels are Qt's size times its ratio: 1280x800 at 1.5 gives
    // 1920x1200.
    if (!output || output->mode.isEmpty() || output->scale < 1)
        return {qtSize, QSize(qRound(qtSize.width() * qtRatio), qRound(qtSize.height() * qtRatio))};
    const QSize pixels = portraitLike(output->mode, qtSize);
    // When Qt reports raw pixels while the output scales by more than 1, the size is divided down:
    // 2560x1600 at scale 2 gives 1280x800.
    if (output->scale > 1 && qtSize == pixels)
        return {QSize(pixels.width() / output->scale, pixels.height() / output->scale), pixels};
    return {qtSize, pixels};
}

const WaylandOutput* outputNamed(const QList<WaylandOutput>& outputs, const QString& name)
{
    for (const WaylandOutput& output : outputs) {
        if (!output.name.isEmpty() && output.name == name)
            return &output;
    }
    // With no name match, a lone output is taken as the one; with several, none is chosen.
    return outputs.size() == 1 ? &outputs.first() : nullptr;
}

} // namespace tocsinet
