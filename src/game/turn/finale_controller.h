#pragma once
// The level-clear coin step: a won level's clear coins from the server's coin table (a basic
// reward by difficulty plus a capped bonus for the moves left), stored for the success popup and
// the level-end report. The finale-complete event reaches its listener before StartFinale returns.
#include "game/framework/log.h"
#include "game/framework/signals.h"

#include <vector>

namespace game {

class FinaleController final : public EventDispatcher {
public:
    static constexpr const char* ON_COMPLETE_FINALE = "on_complete_finale";

    // One count per special kind; never counted, so four zeros after each finale.
    std::vector<int> remainSpecialBlocks;

    static FinaleController* Find();

    // Computes and stores the clear coins, announces the finale's end and returns the coins.
    int StartFinale();
    const std::vector<int>& GetRemainSpecialBlocks() const { return remainSpecialBlocks; }
    void SkipFinale() {}

private:
    TLog log_{"FinaleController"};
};

} // namespace game
