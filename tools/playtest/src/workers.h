#pragma once
// Plays spread over worker processes, one per core: the engine keeps its state per process, so
// each worker plays its share one after another, and a crash takes only its own play with it.
#include "level_play.h"

#include <functional>
#include <vector>

namespace playtest {

struct Finished {
    PlayOptions play;
    PlayResult result;
};

struct Totals {
    std::vector<Finished> plays; // in the order of the jobs
    double cpuSeconds = 0.0;     // of every worker together
};

// `report` hears each play as it ends, in the order they end.
Totals RunPlays(const std::vector<PlayOptions>& jobs, int workers,
                const std::function<void(const Finished&)>& report);

} // namespace playtest
