#pragma once
// A monkey through the whole app, from the first scene: taps on buttons and anywhere, drags, the
// back key, the network dropped and back, the window losing focus, and the app killed and
// started again on the same data, all at random from a seed.
#include "level_play.h"

#include <cstdint>
#include <string>

namespace playtest {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    double minutes = 10.0; // of game time
    float frameMs = 16.0f;
};

// Won: the run lasted; Hung: stuck, nothing on screen took a touch for a minute; a crash kills
// the worker, which reports the run as broken.
PlayResult RunMonkey(const MonkeyOptions& options);

std::string MonkeyReplayCommand(const MonkeyOptions& options);

} // namespace playtest
