#pragma once
// With --items the bot also plays what a player buys: start boosters picked before the level,
// and the in-game items, armed through their buttons and aimed with a touch.
#include <cstdint>

namespace playtest {

class ItemPlayer {
public:
    // Before the scene loads: the player owns a few of every item, and the start boosters are picked.
    void Prepare(std::uint64_t seed);
    // At a rest: maybe arms an item and aims it. True when an item was used.
    bool Use(std::uint64_t& trace);

private:
    int rests_ = 0;
    std::uint64_t seed_ = 0;
};

} // namespace playtest
