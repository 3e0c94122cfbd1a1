#pragma once
// The board's effect templates ("FX_..."), rows of the shared effect table in the plain look of
// its kinds: a burst of sparkles, a ring, a spray of shards, or a streak for pieces that fly to
// the goals. Some carry a named part the caller fills ("Block", "Rope", "Pocketball"), or draw
// the layer that stays behind while the real one is hidden.
#include <string_view>
#include <vector>

namespace game {

enum class EffectPool { Game, Collect };

struct EffectEntry {
    std::string_view name;
    EffectPool pool;
};

// Every board effect with the pool it is spawned from.
const std::vector<EffectEntry>& BoardEffectList();
void RegisterBoardEffects();

} // namespace game
