#pragma once
// The saved life record of the user container. The life system owns its rules; the record is
// here because the user file and the login reply carry it.
#include "engine/io/record_fields.h"

#include <cstdint>
#include <functional>

namespace game {

struct LifeInfo {
    int life_count = 0;
    int remainTime = 0;
    std::int64_t unlimitedLifeEndDate = 0;
    std::int64_t lastUpdatedDate = 0;
    std::function<void()> onUpdateLifeCount; // not saved
    ENG_FIELDS(life_count, remainTime, unlimitedLifeEndDate, lastUpdatedDate)
};

} // namespace game
