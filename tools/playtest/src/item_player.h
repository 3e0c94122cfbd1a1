#pragma once
// With --items the bot also plays what a player buys: start boosters picked before the level,
// and the in-game items, armed through their buttons and aimed with a touch.
#include <cstdint>
#include <functional>

namespace playtest {

class ItemPlayer {
public:
    // Before the scene loads: the player owns a few of every item, and a seed's choice of start
    // boosters is picked.
    void Prepare(std::uint64_t seed);
    // At a rest: every few rests the next unlocked item is armed and aimed. `step` runs a frame.
    // True when an item was armed and aimed.
    bool Use(std::uint64_t& trace, const std::function<void()>& step);
    // Items gone from the player's stock so far.
    int Spent() const;

private:
    int rests_ = 0;
    int next_ = 0; // the item tried next, 0 to 4
};

} // namespace playtest
