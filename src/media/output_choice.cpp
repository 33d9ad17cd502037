/*
 * Decides where the alarm rings and how loud. Outputs are sorted into personal and built-in
 * devices by form factor and bus; ringOutputs picks the default output, and possibly the first
 * built-in one; raiseFor and stillAsSet compare levels against the floor and the level at arming.
 */
#include "media/output_choice.h"

#include <algorithm>
#include <cstdlib>

namespace tocsinet {
namespace {

bool isPersonal(const Output& output)
{
    static const std::vector<std::string> worn = {"headset", "headphone", "handset", "hands-free"};
    return std::find(worn.begin(), worn.end(), output.formFactor) != worn.end() || output.bus == "bluetooth"
        || output.bus == "usb";
}

} // namespace

bool isQuiet(const Output& output)
{
    return output.muted || output.volume < kRingFloor;
}

bool isBuiltIn(const Output& output)
{
    if (isPersonal(output))
        return false;
    if (output.formFactor == "internal" || output.formFactor == "speaker")
        return true;
    return output.formFactor.empty() && (output.bus == "pci" || output.bus == "platform");
}

std::vector<std::string> ringOutputs(const std::vector<Output>& outputs, const std::string& defaultName)
{
    // The first built-in output in the server's list order is used.
    const auto builtIn = std::find_if(outputs.begin(), outputs.end(), isBuiltIn);
    const auto byDefault = std::find_if(outputs.begin(), outputs.end(),
                                        [&](const Output& output) { return output.name == defaultName; });
    if (byDefault == outputs.end()) {
        if (builtIn != outputs.end())
            return {builtIn->name};
        return outputs.empty() ? std::vector<std::string>{} : std::vector<std::string>{outputs.front().name};
    }
    if (isPersonal(*byDefault) && builtIn != outputs.end())
        return {byDefault->name, builtIn->name};
    return {byDefault->name};
}

Raise raiseFor(const Output& now, std::optional<uint32_t> volumeAtArming)
{
    Raise raise;
    raise.unmute = now.muted;
    // An output armed at three quarters of full and found at a quarter is raised back to three
    // quarters; with no level from arming, it is raised to the floor, half of full.
    const uint32_t wanted = std::max(volumeAtArming.value_or(0), kRingFloor);
    if (now.volume < wanted)
        raise.volume = wanted;
    return raise;
}

bool stillAsSet(const Output& now, uint32_t volumeSet)
{
    // The tolerance is kFull / 100 = 655 units; the signed difference avoids unsigned wrap-around
    // when the level fell.
    return !now.muted && std::abs(int64_t(now.volume) - int64_t(volumeSet)) <= int64_t(Output::kFull / 100);
}

} // namespace tocsinet
