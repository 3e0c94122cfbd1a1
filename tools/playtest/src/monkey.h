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
    // For a soak against a server of its own: its base address (empty: none, every request
    // fails), a data folder kept across runs (empty: a fresh one, removed afterwards) that also
    // gets the delivery log "delivered.log", game time paced to this many times the wall clock
    // (0: as fast as it goes), so that the network's answers come in the game's own time, and no
    // touches at all (the app only starts and runs, so that its queue drains).
    std::string server;
    std::string folder;
    double speed = 0.0;
    bool idle = false;
    int slowDiskMs = 0; // added to every durable write, as a slow disk would take
};

// Won: the run lasted; Hung: stuck, nothing on screen took a touch for a minute; a crash kills
// the worker, which reports the run as broken.
PlayResult RunMonkey(const MonkeyOptions& options);

std::string MonkeyReplayCommand(const MonkeyOptions& options);

} // namespace playtest
