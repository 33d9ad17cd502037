#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tocsinet {

// A sound server's output (a sink) as the alarm sees it: what device it is
// and how loud. Volumes are the server's linear units, 0 to kFull for the
// output's own full level (the loudest of its channels).
struct Output {
    static constexpr uint32_t kFull = 0x10000U;

    uint32_t index = 0;
    std::string name;
    // The device's own words: `device.form_factor` (internal, speaker,
    // headset, headphone, handset, ...) and `device.bus` (pci, platform, usb,
    // bluetooth, ...); empty when the server does not say.
    std::string formFactor;
    std::string bus;
    bool muted = false;
    uint32_t volume = kFull;
};

// The level no ring is played below: half the output's full level, about
// -18 dB on the server's cubic scale, loud enough to wake a sleeper in a
// quiet room from a laptop's own speakers yet short of what startles.
constexpr uint32_t kRingFloor = Output::kFull / 2;

// Muted, or below the floor: a ring would not be heard as armed.
bool isQuiet(const Output& output);

// The laptop's own speakers: a device of the machine itself (form factor
// internal or speaker, or on its own pci or platform bus when the form
// factor is not told), never a headset, headphones, USB or Bluetooth one.
bool isBuiltIn(const Output& output);

// Where the alarm rings: the default output, and the laptop's own speakers
// beside it when the default is a headset, headphones or a Bluetooth or
// USB device, so that a headset left as the default never keeps the ring
// to itself. With no default known, the built-in output, else the first.
std::vector<std::string> ringOutputs(const std::vector<Output>& outputs, const std::string& defaultName);

// What a ring changes on an output: unmuted when muted, and brought up to
// the level it had when the alarm was armed, and at least to the floor.
struct Raise {
    bool unmute = false;
    // The loudest channel's new level; none when loud enough.
    std::optional<uint32_t> volume;
    bool changes() const { return unmute || volume.has_value(); }
};
Raise raiseFor(const Output& now, std::optional<uint32_t> volumeAtArming);

// Whether what a ring set on an output still stands (the user has not
// changed its mute or level since), so that putting it back is the program's
// to do. Levels within a hundredth of full are the same: servers round.
bool stillAsSet(const Output& now, uint32_t volumeSet);

} // namespace tocsinet
