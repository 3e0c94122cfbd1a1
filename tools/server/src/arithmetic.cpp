/*
 * Works out the coins for a cleared level and for the success popup, and takes episode codes and
 * item ids apart into their digits. The functions keep no state and trust no table to be complete:
 * a value that is absent or not an integer counts as 0.
 */
#include "arithmetic.h"

#include <algorithm>
#include <cmath>

namespace srv {

namespace {
int AtOr(const Json& list, size_t index, int fallback) {
    if (!list.is_array() || index >= list.size() || !list[index].is_number_integer()) return fallback;
    return list[index].get<int>();
}
} // namespace

int ClearCoins(const Json& coinTable, int movesLeft, const std::vector<int>& specialsLeft, int difficulty) {
    const Json empty = Json::array();
    const Json& basicList = coinTable.contains("basicClearCoin") ? coinTable["basicClearCoin"] : empty;
    const Json& moveList =
        coinTable.contains("remainMoveValueList") ? coinTable["remainMoveValueList"] : empty;
    const Json& specialList =
        coinTable.contains("remainSpecialBlocks") ? coinTable["remainSpecialBlocks"] : empty;

    // A negative difficulty is caught before the cast, which would turn it into a huge index.
    int basic = difficulty < 0 ? 0 : AtOr(basicList, static_cast<size_t>(difficulty), 0);
    long long moveBonus = 0;
    if (movesLeft > 0 && moveList.is_array() && !moveList.empty()) {
        // More moves than the list covers take its last entry: with 10 entries, 14 moves left pay
        // 14 times entry 9.
        size_t index = std::min(static_cast<size_t>(movesLeft), moveList.size() - 1);
        moveBonus = static_cast<long long>(movesLeft) * AtOr(moveList, index, 0);
    }
    long long specialBonus = 0;
    for (size_t k = 0; k < specialsLeft.size(); ++k) {
        specialBonus += static_cast<long long>(specialsLeft[k]) * AtOr(specialList, k, 0);
    }
    // With a basic of 101 the bonus stops at 50, so the clear pays 151 at most.
    long long bonus = std::min<long long>(moveBonus + specialBonus, basic >> 1);
    return basic + static_cast<int>(std::max<long long>(bonus, 0));
}

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int ExtraCoins(double adRate, int earnedCoins, bool viewAd, bool useCash) {
    if (viewAd) return RoundHalfEven((adRate - 1.0) * earnedCoins);
    if (useCash) return earnedCoins;
    return 0;
}

bool IsCareerCode(int code) {
    // The two digits before the last one: 10011 gives 1001 - 1000 = 1.
    int number = code / 10 - (code / 10000) * 1000;
    return code >= 10011 && code < 20000 && number >= 1 && code % 10 >= 1;
}

bool IsSpecialCode(int code) { return code >= 20011 && code / 10 >= 2001 && code % 10 >= 1; }

std::optional<SlotChoice> DecodeItemId(int itemId) {
    if (itemId <= 0) return std::nullopt;
    int design = itemId % 10 - 1;
    // For 10011023 the design is 2, the slot id 1001102, the slot number 2 (index 1) and the code
    // 10011.
    int slotId = itemId / 10;
    int slotNumber = slotId % 100;
    int code = slotId / 100;
    if (design < 0 || slotNumber < 1) return std::nullopt;
    if (!IsCareerCode(code) && !IsSpecialCode(code)) return std::nullopt;
    return SlotChoice{code, slotId, slotNumber - 1, design};
}

} // namespace srv
