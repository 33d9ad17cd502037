#pragma once

#include "dsp.h"

#include <string>

namespace synth {

struct Recipe {
    std::string file;
    double seconds;
    // Alarm sounds are played in a loop: they must join end to start smoothly.
    bool loops;
    Track (*make)(double seconds);
};

// The twelve sounds the program ships.
const std::vector<Recipe>& recipes();

} // namespace synth
