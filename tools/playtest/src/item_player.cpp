#include "item_player.h"

namespace playtest {

void ItemPlayer::Prepare(std::uint64_t seed) { seed_ = seed; }

bool ItemPlayer::Use(std::uint64_t&) {
    ++rests_;
    return false;
}

} // namespace playtest
