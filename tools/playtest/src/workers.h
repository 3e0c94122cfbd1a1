#pragma once
// Plays spread over worker processes, one per core: the engine keeps its state per process, so
// each worker plays its share one after another, and a crash takes only its own play with it.
#include "level_play.h"

#include <functional>
#include <vector>

namespace playtest {

struct Totals {
    std::vector<PlayResult> results; // one per job, in the order of the jobs
    double cpuSeconds = 0.0;         // of every worker together
};

// Job i is `play(i)`, run in a worker; a worker that dies takes its job in hand with it, which
// then counts as broken. `report` hears each job as it ends, in the order they end.
Totals RunJobs(std::size_t count, int workers, const std::function<PlayResult(std::size_t)>& play,
               const std::function<void(std::size_t, const PlayResult&)>& report);

} // namespace playtest
