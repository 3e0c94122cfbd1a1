// Turns a recipe into samples, and checks them before they are shipped.
#pragma once

#include "recipe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct Audio {
    int channels = 1;
    bool loop = false;
    std::vector<int16_t> samples; // interleaved
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    int16_t at(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(channels) + channel];
    }
};

// Largest sample allowed: -1 dBFS.
constexpr int kPeakLimit = 29204;

// Renders one id of a recipe. Throws RecipeError when the result would clip or is silent.
Audio render(const Recipe& recipe, const Variant& variant);

// Everything that makes a file unfit to ship: clipping, silence, a click at either end of a one-shot,
// or a jump where a loop joins. Empty when the file is fine.
std::vector<std::string> problems(const Audio& audio);

// Size of the jump where a loop wraps, and the largest step within 1024 samples of the join.
struct Seam {
    int jump = 0;
    int typicalStep = 0;
};
Seam loopSeam(const Audio& audio, int channel);

struct Level {
    double peakDb = -200, rmsDb = -200;
};
Level measure(const Audio& audio);

} // namespace soundgen
